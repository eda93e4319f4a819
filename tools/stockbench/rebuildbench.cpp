#include "tools/stockbench/rebuildbench.h"

#include "tools/stockbench/benchdocuments.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "tests/support/testdatabase.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace BenchDocuments;

namespace {

constexpr int Rounds = 5;

// The statement StockLedger::rebuild() runs inside its transaction after
// emptying the table, written out again here so that it can run alone.
QString bareRebuildStatement()
{
    const QString effects = QStringLiteral(
        "SELECT e.FItemID AS FItemID, b.ckid AS FStockID, "
        "ROUND(e.FQty, 4) * b.FROB * (CASE WHEN b.FTranType > 29 THEN -1 ELSE 1 END) AS FQty "
        "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
        "WHERE (b.FTranType < 12 OR b.FTranType > 29 OR b.FTranType = 21) AND TRUE "
        "UNION ALL "
        "SELECT e.FItemID, b.ykid, -1 * ROUND(e.FQty, 4) * b.FROB "
        "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
        "WHERE b.FTranType = 21 AND TRUE");
    return QStringLiteral("INSERT INTO CK_ICInventory (FItemID, FStockID, FQty) "
                          "SELECT FItemID, FStockID, FQty FROM ("
                          "SELECT FItemID, FStockID, ROUND(SUM(FQty), 4) AS FQty FROM (%1) effect "
                          "GROUP BY FItemID, FStockID) total WHERE FQty <> 0 ORDER BY FItemID, FStockID")
        .arg(effects);
}

// The balances as one comparable text: rows and their sum.
QString balanceSummary(const QSqlDatabase &db)
{
    const std::optional<Sql::Row> row =
        Sql::firstRow(db, QStringLiteral("SELECT COUNT(*) AS n, SUM(FQty) AS total FROM CK_ICInventory"));
    return QStringLiteral("%1 rows, sum %2")
        .arg(row->integer(QStringLiteral("n")))
        .arg(NumberText::balance(row->decimalOrZero(QStringLiteral("total"))));
}

// The ratio rebuild / bare statement on one engine.
double measure(DatabaseKind kind, int lines)
{
    TestDatabase database(kind);
    if (!database.errorText().isEmpty())
        throw DatabaseError(QStringLiteral("无法建立测试数据库"), database.errorText());
    QSqlDatabase db = database.db();
    const int documents = (lines + LinesPerDocument - 1) / LinesPerDocument;
    const double filling = timedMs([&] { fill(db, kind, documents); });
    report(kind, QStringLiteral("filled %1 documents, %2 lines, %3 materials, %4 warehouses")
                     .arg(documents)
                     .arg(documents * LinesPerDocument)
                     .arg(Materials)
                     .arg(Warehouses),
           QStringLiteral("%1 s").arg(filling / 1000, 0, 'f', 1));

    StockLedger ledger(db);
    const QString bare = bareRebuildStatement();
    QList<double> rebuilds;
    QList<double> bares;
    QString rebuilt;
    QString bareResult;
    // Alternating, so that both meet the same cache state; the first rebuild
    // replaces nothing, the others replace a full table, as a clerk's does.
    ledger.rebuild();
    for (int round = 0; round < Rounds; ++round) {
        rebuilds << timedMs([&] { ledger.rebuild(); });
        rebuilt = balanceSummary(db);
        Sql::exec(db, QStringLiteral("DELETE FROM CK_ICInventory"));
        bares << timedMs([&] { Sql::exec(db, bare); });
        bareResult = balanceSummary(db);
    }
    if (rebuilt != bareResult)
        throw DatabaseError(QStringLiteral("两种方式的结果不同"), rebuilt + QStringLiteral(" / ") + bareResult);

    const double rebuildMs = median(rebuilds);
    const double bareMs = median(bares);
    report(kind, QStringLiteral("balances"), rebuilt);
    report(kind, QStringLiteral("StockLedger::rebuild(), median of %1 (%2)").arg(Rounds).arg(runs(rebuilds)), ms(rebuildMs));
    report(kind, QStringLiteral("bare INSERT … SELECT … GROUP BY, empty table (%1)").arg(runs(bares)), ms(bareMs));
    const double ratio = rebuildMs / bareMs;
    // On a machine busy with other work the fastest runs show the cost of the statements themselves best.
    report(kind, QStringLiteral("ratio of the fastest runs"),
           QString::number(*std::min_element(rebuilds.begin(), rebuilds.end()) / *std::min_element(bares.begin(), bares.end()), 'f', 2));
    report(kind, QStringLiteral("ratio rebuild / bare, medians (target 1.3 or less)"), QString::number(ratio, 'f', 2));
    return ratio;
}

} // namespace

int runRebuildBench(const QStringList &arguments)
{
    return runRatioBench(arguments, QStringLiteral("rebuild"), measure);
}
