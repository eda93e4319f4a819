#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// A statement or connection the database refused. Stores throw it; windows
// catch it at the edge of a user action and show its text.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QSqlError &cause = QSqlError());

    QString message() const { return m_message; }
    const QSqlError &cause() const { return m_cause; }

    // True when the database refused a row because a key or unique column
    // already holds its value (another station took the number first).
    bool isUniqueViolation() const;

private:
    QString m_message;
    QSqlError m_cause;
};
