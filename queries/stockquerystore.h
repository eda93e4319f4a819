#pragma once

#include "data/decimal.h"
#include "data/keysetquery.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The balances the stock query lists, as statements for the lazy grid:
// every balance that is not zero, ordered by material code and then
// warehouse code. That order is the key, so every chunk is read along the
// unique indexes on the codes and a million balances open as fast as a
// hundred. A balance whose material or warehouse record is gone is listed
// too, with that code empty, first, so that the total is always the sum of
// CK_ICInventory; while a company holds such balances its lists are read
// in a form no index serves (one statement tells which form a list takes).
//
// The columns are those of Column, in that order. Throws DatabaseError.
class StockQueryStore
{
public:
    enum Column {
        MaterialNumber,  // FNumber
        MaterialName,    // FName
        SizeAndModel,    // fgg
        WarehouseNumber, // ckfnumber
        WarehouseName,   // ckfname
        Unit,            // fdw
        Quantity,        // fqty
        MaterialId,      // fitemid
        WarehouseId,     // fstockid
        Detail,          // FDetail
        Maximum,         // fmax
        Minimum,         // fmin
        ColumnCount
    };

    // The tree a node was picked in.
    enum class Tree { Materials, Warehouses };

    explicit StockQueryStore(QSqlDatabase db);

    static QStringList columnNames();

    KeysetQuery everything() const;
    // The balances of the record of a tree node and of every record whose
    // code lies below its code: group 01 lists 01 and 01.001, never 010.
    KeysetQuery underNode(Tree tree, int itemId) const;
    // The same for a code.
    KeysetQuery underCode(Tree tree, const QString &number) const;

    // The sum of the quantities of a list's rows.
    Decimal total(const KeysetQuery &list) const;

private:
    // The expressions of the two codes in the list statement.
    struct Codes
    {
        QString material;
        QString warehouse;
    };

    // Whether a balance names a material or warehouse whose record is gone.
    bool holdsBalancesOfGoneRecords() const;
    KeysetQuery base(Codes &codes) const;

    QSqlDatabase m_db;
};
