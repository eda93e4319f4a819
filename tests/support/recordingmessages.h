#pragma once

#include "widgets/messageservice.h"

#include <QList>
#include <QString>

// Stands in for the message boxes during a test: remembers what was said
// and answers questions from a queue (No when the queue is empty).
class RecordingMessages : public MessageService
{
public:
    struct Message
    {
        Kind kind;
        QString text;
        QString caption;
    };

    RecordingMessages();
    ~RecordingMessages() override;

    void answerNext(Answer answer) { m_answers << answer; }
    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.constLast().text; }
    void clear() { m_messages.clear(); }

protected:
    Answer show(QWidget *parent, Kind kind, const QString &text, const QString &caption, Choices choices) override;

private:
    QList<Message> m_messages;
    QList<Answer> m_answers;
};
