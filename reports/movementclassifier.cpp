/*
 * Produces SQL fragments and their bound values for stock movement queries over headers t and
 * lines t1. The fragments say which rows count as receipts and which as issues, optionally for one
 * warehouse. Each condition method has a values method that returns its placeholders' values in
 * order. Callers must splice each fragment together with its values.
 */
#include "reports/movementclassifier.h"

#include "data/sqldialect.h"

MovementClassifier::MovementClassifier(const StockMovementRequest &request)
    : m_request(request)
{
}

QString MovementClassifier::receiptCondition() const
{
    const QString kinds = m_request.includeTransfers ? QStringLiteral("(t.FTranType < 12 OR t.FTranType = 21)")
                                                     : QStringLiteral("t.FTranType < 12");
    // For one warehouse the receipt is matched on ckid. With includeTransfers, code 21 counts as a
    // receipt there too.
    return m_request.warehouseId == 0 ? kinds : QStringLiteral("(t.ckid = ? AND %1)").arg(kinds);
}

QVariantList MovementClassifier::receiptValues() const
{
    return m_request.warehouseId == 0 ? QVariantList() : QVariantList{m_request.warehouseId};
}

QString MovementClassifier::issueCondition() const
{
    if (m_request.warehouseId == 0)
        return m_request.includeTransfers ? QStringLiteral("(t.FTranType > 29 OR t.FTranType = 21)")
                                          : QStringLiteral("t.FTranType > 29");
    // For one warehouse, an ordinary issue is matched on ckid but a transfer on ykid. That takes
    // two placeholders, both bound to the warehouse id.
    return m_request.includeTransfers
               ? QStringLiteral("((t.FTranType > 29 AND t.ckid = ?) OR (t.FTranType = 21 AND t.ykid = ?))")
               : QStringLiteral("(t.FTranType > 29 AND t.ckid = ?)");
}

QVariantList MovementClassifier::issueValues() const
{
    if (m_request.warehouseId == 0)
        return {};
    if (m_request.includeTransfers)
        return {m_request.warehouseId, m_request.warehouseId};
    return {m_request.warehouseId};
}

QString MovementClassifier::sidesExpression() const
{
    // Encodes the sides as a sum: 1 for a receipt, 2 for an issue, 3 for both. For example, a
    // code-21 row with includeTransfers and no warehouse scores 3.
    return QStringLiteral("((CASE WHEN %1 THEN 1 ELSE 0 END) + (CASE WHEN %2 THEN 2 ELSE 0 END))")
        .arg(receiptCondition(), issueCondition());
}

QVariantList MovementClassifier::sidesValues() const
{
    // Receipt values come first, matching the order of the two conditions in sidesExpression.
    return receiptValues() + issueValues();
}

QString MovementClassifier::signedQuantity()
{
    // Stored figures are unsigned; multiplying by FROB gives them the document's sign.
    return QStringLiteral("(t1.FQty * t.FROB)");
}

QString MovementClassifier::signedAmount()
{
    return QStringLiteral("(t1.FAmount * t.FROB)");
}

QString MovementClassifier::materialRange(const QSqlDatabase &db, const QString &column)
{
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    const QString code = dialect.codeKey(column);
    // The bound is cast to text so the dialect's code key applies to it the same way as to the
    // column.
    const QString bound = dialect.codeKey(QStringLiteral("CAST(? AS VARCHAR(255))"));
    // BETWEEN works the column's key out once per row.
    const QString range = QStringLiteral("%1 BETWEEN (%2) AND (%2)").arg(code, bound);
    // SQLite cannot tell how many codes the test keeps, guesses many, and
    // then scans every document header to build a filter that never
    // rejects one (each line has its header). Saying the test is selective
    // keeps it to one look-up per line.
    if (dialect.kind() == DatabaseKind::Access)
        return QStringLiteral("likelihood(%1, 0.001)").arg(range);
    return range;
}

QVariantList MovementClassifier::materialRangeValues(const StockMovementRequest &request)
{
    return {request.materialFrom, request.materialTo};
}
