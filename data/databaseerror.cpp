#include "data/databaseerror.h"

DatabaseError::DatabaseError(const QString &message, const QSqlError &cause)
    : std::runtime_error(message.toStdString()), m_message(message), m_cause(cause)
{
}

bool DatabaseError::isUniqueViolation() const
{
    if (m_cause.type() == QSqlError::NoError)
        return false;
    const QString code = m_cause.nativeErrorCode();
    // PostgreSQL: SQLSTATE 23505. SQLite: SQLITE_CONSTRAINT_UNIQUE (2067),
    // SQLITE_CONSTRAINT_PRIMARYKEY (1555), or the plain constraint code with its text.
    if (code == QLatin1String("23505") || code == QLatin1String("2067") || code == QLatin1String("1555"))
        return true;
    const QString text = m_cause.databaseText();
    return text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive);
}
