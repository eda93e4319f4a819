#include "tests/support/recordingmessages.h"

#include <QStringList>

RecordingMessages::RecordingMessages()
{
    MessageService::setInstance(this);
}

RecordingMessages::~RecordingMessages()
{
    MessageService::setInstance(nullptr);
}

QStringList RecordingMessages::texts() const
{
    QStringList all;
    for (const Message &message : m_messages)
        all << message.text;
    return all;
}

MessageService::Answer RecordingMessages::show(QWidget *, Kind kind, const QString &text, const QString &caption, Choices)
{
    m_messages << Message{kind, text, caption};
    if (kind != Kind::Question)
        return Answer::Ok;
    return m_answers.isEmpty() ? Answer::No : m_answers.takeFirst();
}
