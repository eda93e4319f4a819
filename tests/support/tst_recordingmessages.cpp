/*
 * Checks the test-side message recorder: questions it was told to expect get their answers in the
 * order given, and every shown text is recorded. A question with no matching expectation, or an
 * expectation never asked, must register as a test failure. The second test turns that failure
 * into an expected one with QEXPECT_FAIL, so the run passes only when the recorder does object.
 */
#include "tests/support/recordingmessages.h"

#include <QTest>

using Answer = MessageService::Answer;

// The recorder is the safety net of every window test: a question the test
// did not say it expects must fail that test, never pass as a silent No.
class TestRecordingMessages : public QObject
{
    Q_OBJECT

private slots:
    void expectedQuestionsAreAnsweredInOrder();
    void questionsOutsideTheExpectationFail_data();
    void questionsOutsideTheExpectationFail();
};

namespace {

Answer ask(const QString &text)
{
    return MessageService::question(nullptr, text, QStringLiteral("启衡仓库"));
}

} // namespace

void TestRecordingMessages::expectedQuestionsAreAnsweredInOrder()
{
    RecordingMessages messages;
    messages.expectQuestion(Answer::Yes, QStringLiteral("请确认删除 ?"));
    // With no text given, the expectation matches whatever the next question says, as the second
    // ask below shows with a different text.
    messages.expectQuestion(Answer::Cancel);
    MessageService::information(nullptr, QStringLiteral("查无代码"));
    QCOMPARE(ask(QStringLiteral("请确认删除 ?")), Answer::Yes);
    QCOMPARE(ask(QStringLiteral("请确认是否保存 ? ")), Answer::Cancel);
    // Both expectations were used up by the two asks.
    QCOMPARE(messages.pendingQuestions(), 0);
    // texts() holds the information message as well as the questions, in the order they were
    // shown.
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("查无代码"), QStringLiteral("请确认删除 ?"),
                                           QStringLiteral("请确认是否保存 ? ")}));
}

void TestRecordingMessages::questionsOutsideTheExpectationFail_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("expectsAny");
    QTest::addColumn<QString>("asked");
    QTest::newRow("nothing expected") << QString() << false << QStringLiteral("请确认要退出该系统 ? ");
    QTest::newRow("another text") << QStringLiteral("请确认删除 ?") << false << QStringLiteral("请确认要退出该系统 ? ");
    QTest::newRow("never asked") << QStringLiteral("请确认删除 ?") << false << QString();
    QTest::newRow("any question, never asked") << QString() << true << QString();
}

void TestRecordingMessages::questionsOutsideTheExpectationFail()
{
    QFETCH(QString, expected);
    QFETCH(bool, expectsAny);
    QFETCH(QString, asked);
    {
        // The inner block destroys the recorder while the QEXPECT_FAIL below is still pending in
        // this function.
        RecordingMessages messages;
        if (!expected.isEmpty())
            messages.expectQuestion(Answer::Yes, expected);
        else if (expectsAny)
            messages.expectQuestion(Answer::Yes);
        QEXPECT_FAIL("", "the recorder fails the test", Continue);
        // Comparing with No turns a silent No into an unexpected pass, which QTest also counts as
        // a failure. Rows with nothing to ask leave only the recorder's own report to meet the
        // expected failure.
        if (!asked.isEmpty())
            QCOMPARE(ask(asked), Answer::No);
    }
    // Had the recorder stayed silent, the pending QEXPECT_FAIL would fail the test.
}

QTEST_GUILESS_MAIN(TestRecordingMessages)
#include "tst_recordingmessages.moc"
