#pragma once

#include <QString>

#include <stdexcept>

// A template that cannot be read, written or used, with the sentence a clerk
// reads: it names the file and, where it can, the line or the field.
class TemplateError : public std::runtime_error
{
public:
    explicit TemplateError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
