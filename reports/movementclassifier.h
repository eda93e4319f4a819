#pragma once

#include "reports/stockmovementrequest.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Tells, inside a statement, on which side of a request a document line
// stands: a receipt, an issue, a transfer into or out of the request's
// warehouse, or nothing. The report, its analysis and the ledger all count
// through this one rule, so their figures cannot drift apart.
//
// With every warehouse a transfer is both into and out of stock; with one
// warehouse it is into it when it lands there and out of it when it leaves.
class MovementClassifier
{
public:
    enum Side : int {
        Receipt = 1,
        Issue = 2,
        TransferIn = 4,
        TransferOut = 8,
    };

    explicit MovementClassifier(const StockMovementRequest &request);

    // An integer expression over CK_StockBill t, with the values it binds.
    QString expression() const;
    QVariantList values() const;

    // Whether a line of that class adds to the receipt or the issue side.
    bool countsAsReceipt(int sides) const;
    bool countsAsIssue(int sides) const;

    // The signed quantity and amount of a line t1 of document t.
    static QString signedQuantity();
    static QString signedAmount();

    // A material number range test on `column`, with its two values.
    static QString materialRange(const QSqlDatabase &db, const QString &column);
    static QVariantList materialRangeValues(const StockMovementRequest &request);

private:
    StockMovementRequest m_request;
};
