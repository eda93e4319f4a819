#pragma once

#include "widgets/messageservice.h"

#include <QList>
#include <QString>

// Stands in for the message boxes during a test: remembers what was said
// and answers the questions the test said it expects, in order. A question
// nobody expected fails the running test with its text (and is answered
// No, so the program goes on as after a refusal); so does an expected
// question that was never asked by the time the recorder goes away.
class RecordingMessages : public MessageService
{
public:
    struct Message
    {
        Kind kind;
        QString text;
        QString caption;
        Choices choices = Choices::YesNo; // the buttons of a question
    };

    RecordingMessages();
    ~RecordingMessages() override;

    // The next question is answered `answer`; when `text` is given, the
    // question must read exactly so.
    void expectQuestion(Answer answer, const QString &text = QString());
    // The older spelling of expectQuestion(answer).
    void answerNext(Answer answer) { expectQuestion(answer); }
    // Expected questions that have not been asked yet.
    int pendingQuestions() const { return int(m_expected.size()); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.constLast().text; }
    void clear() { m_messages.clear(); }

protected:
    Answer show(QWidget *parent, Kind kind, const QString &text, const QString &caption, Choices choices) override;

private:
    struct Expected
    {
        Answer answer;
        QString text;
    };

    QList<Message> m_messages;
    QList<Expected> m_expected;
};
