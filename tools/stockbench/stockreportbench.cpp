#include "tools/stockbench/reportbench.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "reports/movementclassifier.h"
#include "reports/receiptissuebuilder.h"
#include "reports/receiptissuetable.h"
#include "reports/stockledgerbuilder.h"
#include "reports/stockledgertable.h"

#include <QHash>

namespace {

constexpr int LedgerRepeats = 100;

// The last year of the scratch documents, every warehouse, transfers counted.
StockMovementRequest lastYear(const QSqlDatabase &db)
{
    StockMovementRequest request;
    request.end = Sql::firstRow(db, QStringLiteral("SELECT MAX(FDate) AS last FROM CK_StockBill"))
                      ->date(QStringLiteral("last"));
    request.start = request.end.addDays(-364);
    return request;
}

// The same year for the material with the most lines in it; looked up once per
// database, so that neither timing carries the look-up.
StockMovementRequest busiestMaterial(const QSqlDatabase &db)
{
    static QHash<QString, StockMovementRequest> known;
    const QString key = db.connectionName() + QLatin1Char('|') + db.databaseName();
    if (known.contains(key))
        return known.value(key);
    StockMovementRequest request = lastYear(db);
    request.materialFrom = request.materialTo =
        Sql::scalar(db,
                    QStringLiteral("SELECT m.FNumber FROM ta_lb_wl m JOIN (SELECT t1.FItemID, COUNT(*) AS lines "
                                   "FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                                   "WHERE t.FDate >= ? AND t.FDate <= ? GROUP BY t1.FItemID) c ON c.FItemID = m.FItemID "
                                   "ORDER BY c.lines DESC, m.FNumber LIMIT 1"),
                    {request.start, request.end})
            .toString();
    known.insert(key, request);
    return request;
}

// The year report as one plain statement: the four pairs of sums per
// material, read as the engine gives them.
Sql::Rows bareYearReport(const QSqlDatabase &db, const StockMovementRequest &request)
{
    const QString receipt = QStringLiteral("(t.FTranType < 12 OR t.FTranType = 21)");
    const QString issue = QStringLiteral("(t.FTranType > 29 OR t.FTranType = 21)");
    const QString before = QStringLiteral("t.FDate < ?");
    const QString within = QStringLiteral("t.FDate >= ? AND t.FDate <= ?");
    QStringList sums;
    QVariantList values;
    for (const auto &[time, dates] : {std::pair{before, QVariantList{request.start}},
                                      std::pair{within, QVariantList{request.start, request.end}}}) {
        for (const QString &side : {receipt, issue}) {
            sums << QStringLiteral("SUM(CASE WHEN %1 AND %2 THEN t1.FQty * t.FROB END)").arg(time, side)
                 << QStringLiteral("SUM(CASE WHEN %1 AND %2 THEN t1.FAmount * t.FROB END)").arg(time, side);
            values << dates << dates;
        }
    }
    return Sql::rows(db,
                     QStringLiteral("SELECT t1.FItemID, %1 FROM CK_StockBillEntry t1 "
                                    "JOIN CK_StockBill t ON t.FInterID = t1.FInterID GROUP BY t1.FItemID")
                         .arg(sums.join(QStringLiteral(", "))),
                     values);
}

// Every line the ledger of the range stands on, up to the end date (the
// opening balance sums the earlier ones), in date order, the materials
// chosen by the ledger's own number test.
Sql::Rows bareLedgerLines(const QSqlDatabase &db, const StockMovementRequest &request)
{
    return Sql::rows(db,
                     QStringLiteral("SELECT t.FInterID, t.FTranType, t.FBillNo, t.FDate, t.FROB, t.ckid, t.ykid, t1.FQty, "
                                    "t1.FPrice, t1.FAmount FROM ta_lb_wl m CROSS JOIN CK_StockBillEntry t1 "
                                    "JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                                    "WHERE t1.FItemID = m.FItemID AND %1 AND t.FDate <= ? "
                                    "ORDER BY t.FDate, t.FInterID")
                         .arg(MovementClassifier::materialRange(db, QStringLiteral("m.FNumber"))),
                     MovementClassifier::materialRangeValues(request) + QVariantList{request.end});
}

// The issues of the year per material and issuing warehouse, as one plain statement.
Sql::Rows bareWarehouseTotals(const QSqlDatabase &db, const StockMovementRequest &request)
{
    return Sql::rows(db,
                     QStringLiteral("SELECT t1.FItemID, CASE WHEN t.FTranType = 21 THEN t.ykid ELSE t.ckid END, "
                                    "SUM(t1.FQty * t.FROB), SUM(t1.FAmount * t.FROB) "
                                    "FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                                    "WHERE t.FDate >= ? AND t.FDate <= ? AND (t.FTranType > 29 OR t.FTranType = 21) "
                                    "GROUP BY 1, 2"),
                     {request.start, request.end});
}

} // namespace

QList<ReportBenchCase> stockReportCases()
{
    using Direction = ReceiptIssueBuilder::Direction;
    return {
        {QStringLiteral("receipt and issue report, a year, all materials"),
         [](const QSqlDatabase &db) {
             const ReceiptIssueBuilder builder(db);
             ReceiptIssueTable::grid(builder.build(lastYear(db)), 0);
         },
         [](const QSqlDatabase &db) { bareYearReport(db, lastYear(db)); }},
        {QStringLiteral("receipt and issue report, per-warehouse issues"),
         [](const QSqlDatabase &db) {
             ReportGrid grid = ReceiptIssueTable::grid({}, 0);
             ReceiptIssueTable::appendAnalysis(grid, ReceiptIssueBuilder(db).analysis(lastYear(db), Direction::Issues),
                                               Direction::Issues);
         },
         [](const QSqlDatabase &db) { bareWarehouseTotals(db, lastYear(db)); }},
        // A ledger takes a fraction of a millisecond: a hundred in a row keep timer and scheduling jitter out of the ratio.
        {QStringLiteral("stock ledger, the busiest material, a year (a hundred times)"),
         [](const QSqlDatabase &db) {
             for (int time = 0; time < LedgerRepeats; ++time)
                 StockLedgerTable::grid(StockLedgerBuilder(db).build(busiestMaterial(db)));
         },
         [](const QSqlDatabase &db) {
             for (int time = 0; time < LedgerRepeats; ++time)
                 bareLedgerLines(db, busiestMaterial(db));
         }},
    };
}
