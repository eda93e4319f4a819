#include "reports/movementclassifier.h"

#include "data/sqldialect.h"

MovementClassifier::MovementClassifier(const StockMovementRequest &request)
    : m_request(request)
{
}

QString MovementClassifier::expression() const
{
    if (m_request.warehouseId == 0)
        return QStringLiteral("(CASE WHEN t.FTranType < 12 THEN 1 WHEN t.FTranType > 29 THEN 2 "
                              "WHEN t.FTranType = 21 THEN 12 ELSE 0 END)");
    return QStringLiteral("(CASE WHEN t.FTranType = 21 THEN "
                          "(CASE WHEN t.ckid = ? THEN 4 ELSE 0 END) + (CASE WHEN t.ykid = ? THEN 8 ELSE 0 END) "
                          "WHEN t.ckid <> ? THEN 0 WHEN t.FTranType < 12 THEN 1 WHEN t.FTranType > 29 THEN 2 "
                          "ELSE 0 END)");
}

QVariantList MovementClassifier::values() const
{
    if (m_request.warehouseId == 0)
        return {};
    return {m_request.warehouseId, m_request.warehouseId, m_request.warehouseId};
}

bool MovementClassifier::countsAsReceipt(int sides) const
{
    return (sides & Receipt) || (m_request.includeTransfers && (sides & TransferIn));
}

bool MovementClassifier::countsAsIssue(int sides) const
{
    return (sides & Issue) || (m_request.includeTransfers && (sides & TransferOut));
}

QString MovementClassifier::signedQuantity()
{
    return QStringLiteral("(CASE WHEN t.FROB = 1 THEN t1.FQty ELSE -t1.FQty END)");
}

QString MovementClassifier::signedAmount()
{
    return QStringLiteral("(CASE WHEN t.FROB = 1 THEN t1.FAmount ELSE -t1.FAmount END)");
}

QString MovementClassifier::materialRange(const QSqlDatabase &db, const QString &column)
{
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    const QString code = dialect.codeKey(column);
    const QString bound = dialect.codeKey(QStringLiteral("CAST(? AS VARCHAR(255))"));
    return QStringLiteral("%1 >= %2 AND %1 <= %2").arg(code, bound);
}

QVariantList MovementClassifier::materialRangeValues(const StockMovementRequest &request)
{
    return {request.materialFrom, request.materialTo};
}
