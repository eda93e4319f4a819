/*
 * Serialises writers of a table on PostgreSQL, reads the largest key, and sorts failures into
 * those a retry may cure.
 */
#include "data/keyallocator.h"

#include "data/sqlexec.h"

void KeyAllocator::takeTurn(const QSqlDatabase &db, const QString &table)
{
    if (db.driverName() == QLatin1String("QSQLITE"))
        return;
    // The advisory lock is keyed on a hash of "keys:" plus the lowercased table name, so
    // differently cased names share one lock; it is released when the transaction ends.
    Sql::scalar(db, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {QStringLiteral("keys:") + table.toLower()});
}

int KeyAllocator::nextKey(const QSqlDatabase &db, const QString &table, const QString &column)
{
    const QString text = QStringLiteral("SELECT MAX(%1) AS shi FROM %2")
                             .arg(Sql::checkedIdentifier(column), Sql::checkedIdentifier(table));
    const QVariant largest = Sql::scalar(db, text);
    return (largest.isNull() ? 0 : largest.toInt()) + 1;
}

bool KeyAllocator::isRetryable(const DatabaseError &error, const QList<DerivedKey> &ownKeys)
{
    if (error.isTransientConflict())
        return true;
    for (const DerivedKey &key : ownKeys) {
        if (error.isUniqueViolationOn(key.table, key.columns))
            return true;
    }
    return false;
}
