#include "reports/receiptissuebuilder.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "reports/movementclassifier.h"

namespace {

constexpr int WarehouseClass = 3;

// Quantities are kept to four places, amounts to two.
constexpr int QuantityPlaces = 4;
constexpr int AmountPlaces = 2;

// SQLite sums in binary floating point: reading a sum back by its shortest
// digits and rounding it to its places gives the exact decimal, as
// PostgreSQL's NUMERIC sum is. Rounded here rather than by ROUND() in the
// statement, which SQLite works out by formatting text for every row.
QString sumOf(const QString &expression)
{
    return QStringLiteral("SUM(%1)").arg(expression);
}

StockFigure figureOf(const Sql::Row &row, const QString &quantity = QStringLiteral("qty"),
                     const QString &amount = QStringLiteral("amount"))
{
    return {row.decimalOrZero(quantity).rounded(QuantityPlaces), row.decimalOrZero(amount).rounded(AmountPlaces)};
}

// The quantity and amount sums of the lines that meet `condition`.
QString conditionalSums(const QString &condition, const QString &alias)
{
    return QStringLiteral("%1 AS %3q, %2 AS %3a")
        .arg(sumOf(QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condition, MovementClassifier::signedQuantity())),
             sumOf(QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condition, MovementClassifier::signedAmount())),
             alias);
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
    // One pass over every line, grouped by material only (its index gives the
    // order): each of the four figures sums the lines of its side and time.
    // Materials whose lines all lie after the period still get their row.
    const QString before = QStringLiteral("t.FDate < ? AND ");
    const QString within = QStringLiteral("t.FDate >= ? AND t.FDate <= ? AND ");
    const QStringList sums{
        conditionalSums(before + classifier.receiptCondition(), QStringLiteral("bl")),
        conditionalSums(before + classifier.issueCondition(), QStringLiteral("bc")),
        conditionalSums(within + classifier.receiptCondition(), QStringLiteral("l")),
        conditionalSums(within + classifier.issueCondition(), QStringLiteral("c")),
    };
    QVariantList values;
    const auto bind = [&](const QVariantList &dates, const QVariantList &side) {
        // Each sum names its condition twice: once for the quantity, once for the amount.
        values << dates << side << dates << side;
    };
    bind({request.start}, classifier.receiptValues());
    bind({request.start}, classifier.issueValues());
    bind({request.start, request.end}, classifier.receiptValues());
    bind({request.start, request.end}, classifier.issueValues());
    values << MovementClassifier::materialRangeValues(request);

    const QString text =
        QStringLiteral("SELECT m.FItemID, m.FNumber, m.FName, m.fdw, g.blq, g.bla, g.bcq, g.bca, g.lq, g.la, g.cq, g.ca "
                       "FROM (SELECT t1.FItemID, %1 FROM CK_StockBillEntry t1 "
                       "JOIN CK_StockBill t ON t.FInterID = t1.FInterID GROUP BY t1.FItemID) g "
                       "JOIN ta_lb_wl m ON m.FItemID = g.FItemID WHERE %2 ORDER BY %3, m.FItemID")
            .arg(sums.join(QStringLiteral(", ")), MovementClassifier::materialRange(m_db, QStringLiteral("m.FNumber")),
                 code);

    QList<MaterialMovement> materials;
    for (const Sql::Row &row : Sql::rows(m_db, text, values)) {
        MaterialMovement material;
        material.itemId = int(row.integer(QStringLiteral("FItemID")));
        material.number = row.text(QStringLiteral("FNumber"));
        material.name = row.text(QStringLiteral("FName"));
        material.unit = row.text(QStringLiteral("fdw"));
        material.receiptsBefore = figureOf(row, QStringLiteral("blq"), QStringLiteral("bla"));
        material.issuesBefore = figureOf(row, QStringLiteral("bcq"), QStringLiteral("bca"));
        material.receipts = figureOf(row, QStringLiteral("lq"), QStringLiteral("la"));
        material.issues = figureOf(row, QStringLiteral("cq"), QStringLiteral("ca"));
        materials << material;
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
                       "WHERE g.FItemID IN (SELECT m.FItemID FROM ta_lb_wl m WHERE %5)")
            .arg(warehouse, sumOf(MovementClassifier::signedQuantity()),
                 sumOf(MovementClassifier::signedAmount()), kinds,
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
