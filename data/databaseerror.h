#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A statement or connection the database refused. It carries two texts: the
// Chinese sentence a clerk may read (never SQL, never the engine's words)
// and the technical detail for the log. Stores throw it; windows catch it at
// the edge of a user action and show message() only.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QString &detail = QString(), const QSqlError &cause = QSqlError());
    DatabaseError(const QString &message, const QSqlError &cause);

    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    const QSqlError &cause() const { return m_cause; }

    // True when the database refused a row because a key or unique column
    // already holds its value.
    bool isUniqueViolation() const;
    // A unique violation on exactly these columns of this table: the key a
    // write derived itself was taken by another station meanwhile.
    bool isUniqueViolationOn(const QString &table, const QStringList &columns) const;
    // A row refers to one that does not exist (or is referred to while deleted).
    bool isForeignKeyViolation() const;
    // Another station got in the way (deadlock, serialization failure, a
    // file lock held past the wait): trying the whole write again may succeed.
    bool isTransientConflict() const;
    bool isReadOnly() const;

    // The clerk's sentence for a statement the engine refused.
    static QString statementMessage(const QSqlError &cause);

private:
    QString m_message;
    QString m_detail;
    QSqlError m_cause;
};
