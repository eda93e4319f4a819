#include "data/keyallocator.h"

#include "data/sqlexec.h"

int KeyAllocator::nextKey(const QSqlDatabase &db, const QString &table, const QString &column)
{
    const QString text = QStringLiteral("SELECT MAX(%1) AS shi FROM %2")
                             .arg(Sql::checkedIdentifier(column), Sql::checkedIdentifier(table));
    const QVariant largest = Sql::scalar(db, text);
    return (largest.isNull() ? 0 : largest.toInt()) + 1;
}
