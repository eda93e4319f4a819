/*
 * Times every report case from the document, stock and statistics families against its bare
 * baseline on a filled test database, and returns the worst ratio of the medians per engine.
 * runReportBench strips an optional "--only TEXT" into onlyCases, then hands the remaining
 * arguments and measure to runRatioBench. measure fills the documents, adds master records and a
 * calendar, warms each matching case once, and then times report and baseline alternately for
 * Rounds rounds. onlyCases is file-level state that measure reads, so it is set before
 * runRatioBench is called.
 */
#include "tools/stockbench/reportbench.h"

#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"
#include "tools/stockbench/benchdocuments.h"

#include <algorithm>

using namespace BenchDocuments;

namespace {

constexpr int Rounds = 5;

QList<ReportBenchCase> allCases()
{
    // Cases run and are reported in this order.
    return documentReportCases() + stockReportCases() + statisticsReportCases();
}

// What the reports need beyond the documents: the materials, warehouses,
// suppliers and customers as master records, and an accounting calendar
// of calendar months over the documents' years.
void addReportMasters(const QSqlDatabase &db)
{
    // QSqlDatabase::transaction and commit are not const, so a copy of the handle is taken to call
    // them.
    QSqlDatabase connection = db;
    connection.transaction();
    // Material ids are kept as they are, so the document lines' FItemID values find their items.
    Sql::exec(db, QStringLiteral("INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FParentID, FDetail) "
                                 "SELECT FItemID, 6, FNumber, 'Material ' || FNumber, 1, 0, TRUE FROM ta_lb_wl"));
    // The recursive CTE yields 1 through Warehouses, and each warehouse is given the id 100000 +
    // i.
    Sql::exec(db, QStringLiteral("WITH RECURSIVE w(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM w WHERE i < ?) "
                                 "INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FParentID, FDetail) "
                                 "SELECT 100000 + i, 3, 'W' || i, 'Warehouse ' || i, 1, 0, TRUE FROM w"),
              {Warehouses});
    // The documents' warehouse ids are shifted by the same 100000 so that they match: ckid 3
    // becomes 100003. A ykid of 0 stays 0.
    Sql::exec(db, QStringLiteral("UPDATE CK_StockBill SET ckid = 100000 + ckid, ykid = CASE WHEN ykid = 0 THEN 0 ELSE 100000 + ykid END"));
    // Replaces the calendar with 60 months, from 2020 to 2024, each ending the day before the next
    // month starts, so February 2024 ends on the 29th.
    Sql::exec(db, QStringLiteral("DELETE FROM kjzq"));
    for (int year = 2020; year <= 2024; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const QDate start(year, month, 1);
            Sql::exec(db, QStringLiteral("INSERT INTO kjzq (KjYear, yf, Qsrq, czrq) VALUES (?, ?, ?, ?)"),
                      {year, month, start, start.addMonths(1).addDays(-1)});
        }
    }
    // A failed commit throws with an empty detail.
    if (!connection.commit())
        throw DatabaseError(QStringLiteral("填充测试数据失败"), QString());
    // This runs after the commit, since PostgreSQL's VACUUM cannot run inside a transaction block.
    // It refreshes the planner statistics for the new rows.
    Sql::exec(db, db.driverName() == QLatin1String("QPSQL") ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// "--only TEXT" keeps the cases whose name holds TEXT, for looking at one report.
QString onlyCases;

double measure(DatabaseKind kind, int lines)
{
    TestDatabase database(kind);
    if (!database.errorText().isEmpty())
        throw DatabaseError(QStringLiteral("无法建立测试数据库"), database.errorText());
    const QSqlDatabase db = database.db();
    const int documents = (lines + LinesPerDocument - 1) / LinesPerDocument;
    const double filling = timedMs([&] {
        fill(db, kind, documents);
        addReportMasters(db);
    });
    report(kind, QStringLiteral("filled %1 lines").arg(documents * LinesPerDocument),
           QStringLiteral("%1 s").arg(filling / 1000, 0, 'f', 1));

    double worst = 0;
    for (const ReportBenchCase &benchCase : allCases()) {
        // When no --only was given, onlyCases is empty, and every name contains the empty string,
        // so all cases run.
        if (!benchCase.name.contains(onlyCases))
            continue;
        QList<double> reports;
        QList<double> baselines;
        // One unmeasured run of each warms the caches both will find.
        benchCase.report(db);
        benchCase.baseline(db);
        for (int round = 0; round < Rounds; ++round) {
            reports << timedMs([&] { benchCase.report(db); });
            baselines << timedMs([&] { benchCase.baseline(db); });
        }
        const double reportMs = median(reports);
        const double baselineMs = median(baselines);
        // A floor of 0.001 ms on the baseline keeps a zero median from dividing by zero.
        const double ratio = reportMs / std::max(baselineMs, 0.001);
        // On a machine busy with other work the fastest runs show the cost of the work itself best.
        const double fastest = *std::min_element(reports.cbegin(), reports.cend())
                               / std::max(*std::min_element(baselines.cbegin(), baselines.cend()), 0.001);
        // The worst value is taken from the median ratios, not the fastest-run ratios.
        worst = std::max(worst, ratio);
        report(kind, benchCase.name,
               QStringLiteral("%1 / bare %2, ratio %3 (fastest runs %4)")
                   .arg(ms(reportMs), ms(baselineMs))
                   .arg(ratio, 0, 'f', 2)
                   .arg(fastest, 0, 'f', 2));
    }
    return worst;
}

} // namespace

int runReportBench(const QStringList &arguments)
{
    QStringList rest = arguments;
    // Only the first --only is taken. A trailing --only with no value stays in the arguments
    // passed on.
    const qsizetype only = rest.indexOf(QStringLiteral("--only"));
    if (only >= 0 && only + 1 < rest.size()) {
        onlyCases = rest.at(only + 1);
        // Removes both the flag and its value before the shared argument parsing sees them.
        rest.remove(only, 2);
    }
    return runRatioBench(rest, QStringLiteral("reports"), measure);
}
