#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// What the criteria dialogs of the receipt and issue report and the stock
// ledger offer: the warehouses of the warehouse box.
class MovementCriteriaStore
{
public:
    struct Warehouse
    {
        int id = 0;
        QString name;
    };

    explicit MovementCriteriaStore(QSqlDatabase db);

    // Every warehouse record, in number order.
    QList<Warehouse> warehouses() const;

private:
    QSqlDatabase m_db;
};
