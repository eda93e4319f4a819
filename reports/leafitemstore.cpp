/*
 * Reads the leaf records of one class, those with FDetail true, as number, name and id, ordered by
 * number.
 */
#include "reports/leafitemstore.h"

#include "data/sqlexec.h"

QList<LeafItemStore::Item> LeafItemStore::read(const QSqlDatabase &db, int classId)
{
    QList<Item> items;
    const Sql::Rows rows = Sql::rows(
        db, QStringLiteral("SELECT FNumber, FName, FItemID FROM ta_Item WHERE FItemClassID = ? AND FDetail = ? ORDER BY FNumber"),
        {classId, true});
    for (const Sql::Row &row : rows)
        items << Item{row.text(QStringLiteral("FNumber")), row.text(QStringLiteral("FName")), int(row.integer(QStringLiteral("FItemID")))};
    return items;
}
