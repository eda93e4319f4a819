#include "tools/stockbench/reportbench.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "reports/receiptissuebuilder.h"
#include "reports/receiptissuetable.h"
#include "reports/stockledgerbuilder.h"
#include "reports/stockledgertable.h"

#include <QHash>

namespace {

// The last year of the scratch documents, every warehouse, transfers counted.
StockMovementRequest lastYear(const QSqlDatabase &db)
{
    StockMovementRequest request;
    request.end = Sql::firstRow(db, QStringLiteral("SELECT MAX(FDate) AS last FROM CK_StockBill"))
                      ->date(QStringLiteral("last"));
    request.start = request.end.addDays(-364);
    return request;
}

// The same year for the material with the most lines; looked up once per
// database, so that neither timing carries the look-up.
StockMovementRequest busiestMaterial(const QSqlDatabase &db)
{
    static QHash<QString, StockMovementRequest> known;
    const QString key = db.connectionName() + QLatin1Char('|') + db.databaseName();
    if (known.contains(key))
        return known.value(key);
    StockMovementRequest request = lastYear(db);
    request.materialFrom = request.materialTo =
        Sql::scalar(db, QStringLiteral("SELECT m.FNumber FROM ta_lb_wl m JOIN (SELECT FItemID, COUNT(*) AS lines "
                                       "FROM CK_StockBillEntry GROUP BY FItemID) c ON c.FItemID = m.FItemID "
                                       "ORDER BY c.lines DESC, m.FNumber LIMIT 1"))
            .toString();
    known.insert(key, request);
    return request;
}

Sql::Rows bareWarehouseTotals(const QSqlDatabase &db, const StockMovementRequest &request)
{
    return Sql::rows(db,
                     QStringLiteral("SELECT t1.FItemID, t.ckid, SUM(t1.FQty) AS qty, SUM(t1.FAmount) AS amount "
                                    "FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                                    "WHERE t.FDate >= ? AND t.FDate <= ? GROUP BY t1.FItemID, t.ckid"),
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
         [](const QSqlDatabase &db) { ReceiptIssueBuilder(db).bareTotals(); }},
        {QStringLiteral("receipt and issue report, per-warehouse issues"),
         [](const QSqlDatabase &db) {
             ReportGrid grid = ReceiptIssueTable::grid({}, 0);
             ReceiptIssueTable::appendAnalysis(grid, ReceiptIssueBuilder(db).analysis(lastYear(db), Direction::Issues),
                                               Direction::Issues);
         },
         [](const QSqlDatabase &db) { bareWarehouseTotals(db, lastYear(db)); }},
        {QStringLiteral("stock ledger, the busiest material, a year"),
         [](const QSqlDatabase &db) { StockLedgerTable::grid(StockLedgerBuilder(db).build(busiestMaterial(db))); },
         [](const QSqlDatabase &db) { StockLedgerBuilder(db).bareLines(busiestMaterial(db)); }},
    };
}
