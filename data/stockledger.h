#pragma once

#include "data/decimal.h"

#include <QSqlDatabase>

// The one place that changes stock balances (CK_ICInventory). A document's
// effect is, per line, its quantity × the kind's direction (receipts, kind
// codes below 12, add; issues, above 29, take out) × FROB (1 blue, -1 red)
// on the document's warehouse; a transfer (kind 21) adds to the receiving
// warehouse ckid and takes from the issuing warehouse ykid.
//
// Quantities have four decimals: each line counts rounded to four places,
// on save and on rebuild alike. Every change is one atomic upsert per
// document that stores the new balance rounded to four decimals, touching
// the rows in one order (material, then warehouse) so that two stations
// saving at once never deadlock. A balance that comes to zero is exactly
// zero on both engines.
class StockLedger
{
public:
    explicit StockLedger(QSqlDatabase db);

    // Adds the effect of the stored document (its header and lines as stored now).
    void apply(int documentId);
    // Takes the stored document's effect back out, before it is rewritten or deleted.
    void reverse(int documentId);
    // The statement that adds the effect of every document in `headers`
    // with its lines in `lines`: tables, or the parts of a WITH clause that
    // return the columns the effect reads (FInterID, FTranType, FROB, ckid,
    // ykid of the header; FInterID, FItemID, FQty of a line). It lets a save
    // write its document and the balances in one statement.
    static QString applyingStatement(const QString &headers, const QString &lines);
    // Adds one quantity to one balance.
    void add(int itemId, int warehouseId, const Decimal &quantity);

    // Recomputes every balance from all documents as one set-based statement
    // inside one transaction: a failure leaves the old balances. Pairs whose
    // total is zero get no row. Stations saving meanwhile wait for it.
    void rebuild();

    // The balance of one pair (zero when it has no row).
    Decimal balance(int itemId, int warehouseId) const;

private:
    void applySigned(int documentId, int sign);

    QSqlDatabase m_db;
};
