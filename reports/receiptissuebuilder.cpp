#include "reports/receiptissuebuilder.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "reports/movementclassifier.h"

namespace {

constexpr int WarehouseClass = 3;

// Period classes of a line: before the start, within the period, after its end.
enum Period { Before = 0, Within = 1, After = 2 };

QString periodExpression()
{
    return QStringLiteral("(CASE WHEN t.FDate < ? THEN 0 WHEN t.FDate <= ? THEN 1 ELSE 2 END)");
}

// SQLite sums in binary floating point: rounding to the stored scale gives
// back the exact decimal on both engines.
QString quantitySum(const QString &expression)
{
    return QStringLiteral("ROUND(SUM(%1), 10)").arg(expression);
}

QString amountSum(const QString &expression)
{
    return QStringLiteral("ROUND(SUM(%1), 2)").arg(expression);
}

StockFigure figureOf(const Sql::Row &row)
{
    return {row.decimalOrZero(QStringLiteral("qty")), row.decimalOrZero(QStringLiteral("amount"))};
}

} // namespace

ReceiptIssueBuilder::ReceiptIssueBuilder(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<MaterialMovement> ReceiptIssueBuilder::build(const StockMovementRequest &request) const
{
    const MovementClassifier classifier(request);
    const QString code = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("m.FNumber"));
    // Grouped (by position, so that both engines see one expression) by material, side and period in one pass over the lines; the
    // sides are folded into the report's columns below, so a transfer with
    // every warehouse counts once as a receipt and once as an issue.
    const QString text =
        QStringLiteral("SELECT m.FItemID, m.FNumber, m.FName, m.fdw, g.sides, g.period, g.qty, g.amount FROM ("
                       "SELECT t1.FItemID, %1 AS sides, %2 AS period, %3 AS qty, %4 AS amount "
                       "FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                       "GROUP BY 1, 2, 3) g "
                       "JOIN ta_lb_wl m ON m.FItemID = g.FItemID WHERE %5 ORDER BY %6, m.FItemID")
            .arg(classifier.expression(), periodExpression(), quantitySum(MovementClassifier::signedQuantity()),
                 amountSum(MovementClassifier::signedAmount()),
                 MovementClassifier::materialRange(m_db, QStringLiteral("m.FNumber")), code);
    QVariantList values = classifier.values();
    values << request.start << request.end;
    values << MovementClassifier::materialRangeValues(request);

    QList<MaterialMovement> materials;
    for (const Sql::Row &row : Sql::rows(m_db, text, values)) {
        const int itemId = int(row.integer(QStringLiteral("FItemID")));
        if (materials.isEmpty() || materials.last().itemId != itemId) {
            MaterialMovement material;
            material.itemId = itemId;
            material.number = row.text(QStringLiteral("FNumber"));
            material.name = row.text(QStringLiteral("FName"));
            material.unit = row.text(QStringLiteral("fdw"));
            materials << material;
        }
        MaterialMovement &material = materials.last();
        const int sides = int(row.integer(QStringLiteral("sides")));
        const int period = int(row.integer(QStringLiteral("period")));
        if (period == After)
            continue;
        const StockFigure figure = figureOf(row);
        if (classifier.countsAsReceipt(sides))
            (period == Before ? material.receiptsBefore : material.receipts) += figure;
        if (classifier.countsAsIssue(sides))
            (period == Before ? material.issuesBefore : material.issues) += figure;
    }
    return materials;
}

QList<AnalysisWarehouse> ReceiptIssueBuilder::analysisWarehouses() const
{
    const QString code = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber"));
    QList<AnalysisWarehouse> warehouses;
    for (const Sql::Row &row :
         Sql::rows(m_db,
                   QStringLiteral("SELECT FItemID, FNumber, FName FROM ta_Item WHERE FItemClassID = ? AND FDetail = ? "
                                  "ORDER BY %1")
                       .arg(code),
                   {WarehouseClass, true}))
        warehouses << AnalysisWarehouse{int(row.integer(QStringLiteral("FItemID"))), row.text(QStringLiteral("FNumber")),
                                        row.text(QStringLiteral("FName"))};
    return warehouses;
}

WarehouseAnalysis ReceiptIssueBuilder::analysis(const StockMovementRequest &request, Direction direction) const
{
    // Receipts land in the document's warehouse, transfers too; issues leave
    // it, transfers leave their issuing warehouse.
    const bool receipts = direction == Direction::Receipts;
    const QString warehouse = receipts ? QStringLiteral("t.ckid")
                                       : QStringLiteral("(CASE WHEN t.FTranType = 21 THEN t.ykid ELSE t.ckid END)");
    QString kinds = receipts ? QStringLiteral("t.FTranType < 12") : QStringLiteral("t.FTranType > 29");
    if (request.includeTransfers)
        kinds = QStringLiteral("(%1 OR t.FTranType = 21)").arg(kinds);
    const QString text =
        QStringLiteral("SELECT g.FItemID, g.warehouse, g.qty, g.amount FROM ("
                       "SELECT t1.FItemID, %1 AS warehouse, %2 AS qty, %3 AS amount "
                       "FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                       "WHERE t.FDate >= ? AND t.FDate <= ? AND %4 GROUP BY 1, 2) g "
                       "JOIN ta_lb_wl m ON m.FItemID = g.FItemID WHERE %5")
            .arg(warehouse, quantitySum(MovementClassifier::signedQuantity()),
                 amountSum(MovementClassifier::signedAmount()), kinds,
                 MovementClassifier::materialRange(m_db, QStringLiteral("m.FNumber")));
    QVariantList values{request.start, request.end};
    values << MovementClassifier::materialRangeValues(request);

    WarehouseAnalysis analysis;
    analysis.warehouses = analysisWarehouses();
    for (const Sql::Row &row : Sql::rows(m_db, text, values))
        analysis.figures[int(row.integer(QStringLiteral("FItemID")))][int(row.integer(QStringLiteral("warehouse")))] =
            figureOf(row);
    return analysis;
}

Sql::Rows ReceiptIssueBuilder::bareTotals() const
{
    return Sql::rows(m_db, QStringLiteral("SELECT t1.FItemID, SUM(t1.FQty) AS qty, SUM(t1.FAmount) AS amount "
                                          "FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                                          "GROUP BY t1.FItemID"));
}
