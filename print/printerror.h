#pragma once

#include <QString>

#include <stdexcept>

// Printing that could not be done (a file that cannot be written, a
// printer that refuses the job), with the sentence a clerk reads.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
