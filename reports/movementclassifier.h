#pragma once

#include "reports/stockmovementrequest.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Tells, inside a statement over a document t and its line t1, whether a
// line counts as a receipt or as an issue of a request. The report, its
// analysis and the ledger all count through these conditions, so their
// figures cannot drift apart.
//
// Receipts are kinds below 12, issues kinds above 29, of the request's
// warehouse when it names one. With "包括调拨单" a transfer is received by
// its ckid and issued by its ykid: with every warehouse it is both.
class MovementClassifier
{
public:
    enum Side : int { Receipt = 1, Issue = 2 };

    explicit MovementClassifier(const StockMovementRequest &request);

    // Conditions, each with the values it binds, in order.
    QString receiptCondition() const;
    QVariantList receiptValues() const;
    QString issueCondition() const;
    QVariantList issueValues() const;

    // An integer expression: Receipt, Issue, both or none (0).
    QString sidesExpression() const;
    QVariantList sidesValues() const;

    // The signed quantity and amount of the line: FROB is 1 on a blue
    // document and -1 on a red one, and a product is cheaper than a test.
    static QString signedQuantity();
    static QString signedAmount();

    // A material number range test on `column`, with its two values.
    static QString materialRange(const QSqlDatabase &db, const QString &column);
    static QVariantList materialRangeValues(const StockMovementRequest &request);

private:
    StockMovementRequest m_request;
};
