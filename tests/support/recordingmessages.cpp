/*
 * Records every message shown through MessageService while it lives, installing itself as the
 * service instance when built and removing itself when destroyed. show() logs each message,
 * answers anything but a question with Ok, and checks each question against the queue that
 * expectQuestion() fills in order. A surplus or mismatched question fails the running test and is
 * answered No.
 */
#include "tests/support/recordingmessages.h"

#include <QStringList>
#include <QTest>

namespace {

void failTest(const QString &why)
{
    QTest::qFail(why.toUtf8().constData(), __FILE__, __LINE__);
}

} // namespace

RecordingMessages::RecordingMessages()
{
    MessageService::setInstance(this);
}

RecordingMessages::~RecordingMessages()
{
    // Removed before any check, so a failure reported here shows no further messages through this
    // recorder.
    MessageService::setInstance(nullptr);
    // Outside a test function, or after the test failed already, there is nothing to add.
    if (m_expected.isEmpty() || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    // Lists every leftover expectation; one with empty text is shown as "(any question)".
    QStringList never;
    for (const Expected &expected : std::as_const(m_expected))
        never << (expected.text.isEmpty() ? QStringLiteral("(any question)") : QStringLiteral("\"%1\"").arg(expected.text));
    failTest(QStringLiteral("Expected question never asked: %1").arg(never.join(QStringLiteral(", "))));
}

void RecordingMessages::expectQuestion(Answer answer, const QString &text)
{
    m_expected << Expected{answer, text};
}

QStringList RecordingMessages::texts() const
{
    QStringList all;
    for (const Message &message : m_messages)
        all << message.text;
    return all;
}

MessageService::Answer RecordingMessages::show(QWidget *, Kind kind, const QString &text, const QString &caption, Choices choices)
{
    m_messages << Message{kind, text, caption, choices};
    if (kind != Kind::Question)
        return Answer::Ok;
    if (m_expected.isEmpty()) {
        failTest(QStringLiteral("Unexpected question \"%1\"").arg(text));
        return Answer::No;
    }
    const Expected expected = m_expected.takeFirst();
    // A null text, the default argument, accepts any question; an expectation is consumed even
    // when it fails to match.
    if (!expected.text.isNull() && expected.text != text) {
        failTest(QStringLiteral("Expected the question \"%1\", asked \"%2\"").arg(expected.text, text));
        return Answer::No;
    }
    return expected.answer;
}
