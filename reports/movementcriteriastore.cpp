/*
 * Lists the warehouse records for the criteria dialogs: the ta_Item rows of class 3, each read
 * into an id and a name.
 */
#include "reports/movementcriteriastore.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"

MovementCriteriaStore::MovementCriteriaStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<MovementCriteriaStore::Warehouse> MovementCriteriaStore::warehouses() const
{
    constexpr int WarehouseClass = 3;
    // The ORDER BY expression for the number column comes from the connection's dialect, not from
    // the bare column.
    const QString order = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber"));
    QList<Warehouse> warehouses;
    for (const Sql::Row &row : Sql::rows(
             m_db, QStringLiteral("SELECT FItemID, FName FROM ta_Item WHERE FItemClassID = ? ORDER BY %1").arg(order),
             {WarehouseClass}))
        warehouses << Warehouse{int(row.integer(QStringLiteral("FItemID"))), row.text(QStringLiteral("FName"))};
    return warehouses;
}
