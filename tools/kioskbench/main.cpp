// The material look-up on 100,000 materials, on both engines: a new search
// (count and first page), the first page's rows alone, and each of the four
// page turns (首页, 上一页, 下一页, 尾页) from a middle page and from the last.
// Ends with "ratio R": the slowest turn over the first page's rows.
//
//   kioskbench
#include "data/databaseerror.h"
#include "kiosk/materiallookup.h"
#include "kiosk/materiallookupstore.h"
#include "data/decimal.h"
#include "data/preparedstatement.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "tests/support/testdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// Both tables get this many rows, and the counting CTE stops at it.
constexpr int Materials = 100000;
// Many rounds: on a busy machine a single turn may wait a whole time slice.
constexpr int Rounds = 41;

// Materials 01.000001 … 01.100000, each statement making all of them.
void fill(const QSqlDatabase &db)
{
    // The SQLite form zero-pads by taking the last six characters of '000000' || i. For i = 42,
    // both forms give '01.000042'.
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    const QString code = sqlite ? QStringLiteral("'01.' || SUBSTR('000000' || i, -6)")
                                : QStringLiteral("'01.' || LPAD(CAST(i AS TEXT), 6, '0')");
    // Both inserts below reuse this CTE, which counts from 1 to Materials.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                .arg(Materials);
    TransactionGuard transaction(db);
    Sql::exec(db, numbers
                      + QStringLiteral("INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FParentID, FDetail) "
                                       "SELECT i, 6, %1, '物料' || i, 2, 0, TRUE FROM n")
                            .arg(code));
    // fgg takes 50 distinct values. LSPrice is (15 + (i % 100) * 10) / 10.0: i = 1 gives 2.5, i =
    // 99 gives 100.5 and i = 100 gives 1.5.
    Sql::exec(db, numbers
                      + QStringLiteral("INSERT INTO ta_lb_wl (FItemID, FNumber, FName, fgg, LSPrice) "
                                       "SELECT i, %1, '物料' || i, 'M' || (i % 50), (15 + i % 100 * 10) / 10.0 FROM n")
                            .arg(code));
    // Both inserts are committed together before ANALYZE, so the statistics are taken on the
    // filled tables.
    transaction.commit();
    Sql::exec(db, QStringLiteral("ANALYZE"));
}

// Runs work once untimed, then Rounds times. It returns the middle of the sorted times, element 20
// of the 41.
double medianMs(const std::function<void()> &work)
{
    work(); // warm the caches
    QList<double> times;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Both fields stay 0 when an engine cannot be set up. main skips a zero firstRows, so its ratio
// never divides by it.
struct Figures
{
    double firstRows = 0;
    double worstTurn = 0;
};

Figures run(DatabaseKind kind, QTextStream &out)
{
    Figures figures;
    TestDatabase database(kind);
    // An engine that cannot be set up is reported and skipped, and gets zeroed figures back.
    if (!database.errorText().isEmpty()) {
        out << databaseKindName(kind) << ": " << database.errorText() << Qt::endl;
        return figures;
    }
    QElapsedTimer filling;
    filling.start();
    fill(database.db());
    out << (kind == DatabaseKind::Sql ? "PostgreSQL" : "SQLite") << ", " << Materials << " materials (filled in "
        << filling.elapsed() / 1000.0 << " s), search by code \"01.\", median of " << Rounds << " runs" << Qt::endl;
    const QSqlDatabase db = database.db();
    const QString text = QStringLiteral("01.");
    const MaterialLookupStore store(db);
    // Each round builds a new MaterialLookup, so the search is timed from a fresh object, while
    // store is shared by all rounds.
    const double search = medianMs([&] { MaterialLookup(db).search(text); });
    figures.firstRows = medianMs([&] { store.firstRows(LookupMode::Code, text); });
    out << QStringLiteral("  new search (count and first page): %1 ms").arg(search, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("  first page's rows alone:           %1 ms").arg(figures.firstRows, 0, 'f', 2) << Qt::endl;

    using Move = PageNavigator::Move;
    // Rounds the count up to pages of ten rows: 100,000 matches give 10,000 pages, and 100,001
    // would give 10,001.
    const int pages = (store.count(LookupMode::Code, text) + 9) / 10;
    // A look-up standing on `page`, reached as a clerk reaches it: by key.
    const auto standingOn = [&](int page) {
        MaterialLookup lookup(db);
        lookup.search(text);
        lookup.go(Move::Last);
        // Steps back one page at a time from the last page, so reaching the middle page of 10,000
        // takes 5,000 steps.
        while (lookup.navigator().currentPage() > page)
            lookup.go(Move::Previous);
        return lookup;
    };
    // The middle start is pages / 2, page 5,000 of 10,000; the last start is pages itself.
    for (const auto &[label, from] : {std::pair{"middle", pages / 2}, std::pair{"last", pages}}) {
        // Walked to once, page by page; the walk is not timed.
        const MaterialLookup start = standingOn(from);
        for (const auto &[name, move] : {std::pair{"首页", Move::First}, std::pair{"上一页", Move::Previous},
                                          std::pair{"下一页", Move::Next}, std::pair{"尾页", Move::Last}}) {
            MaterialLookup::Outcome outcome = MaterialLookup::Outcome::Unchanged;
            const double ms = medianMs([&] {
                // Each round copies the standing look-up, so every turn starts from the same page
                // and not from where the previous round left it.
                MaterialLookup lookup = start;
                outcome = lookup.go(move);
            });
            // A move whose outcome is not Shown is left out of worstTurn and is not printed.
            if (outcome != MaterialLookup::Outcome::Shown)
                continue;
            figures.worstTurn = std::max(figures.worstTurn, ms);
            out << QStringLiteral("  %1 from the %2 page (%3): %4 ms")
                       .arg(name)
                       .arg(QLatin1String(label))
                       .arg(from)
                       .arg(ms, 0, 'f', 2)
                << Qt::endl;
        }
    }
    // Unlike the code search, byName is made once and searched again in every round.
    MaterialLookup byName(db);
    byName.setMode(LookupMode::Name);
    const double nameSearch = medianMs([&] { byName.search(QStringLiteral("物料9999")); });
    out << QStringLiteral("  new search by name \"物料9999\" (11 matches): %1 ms").arg(nameSearch, 0, 'f', 2) << Qt::endl;
    // The ratio is printed per engine; main then prints the larger of the two.
    out << QStringLiteral("  slowest turn / first page's rows: %1").arg(figures.worstTurn / figures.firstRows, 0, 'f', 2) << Qt::endl;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    try {
        // DatabaseKind::Access is the engine that run prints as SQLite.
        const Figures sqlite = run(DatabaseKind::Access, out);
        const Figures postgres = run(DatabaseKind::Sql, out);
        double ratio = 0;
        // An engine with firstRows at 0, one that could not be set up, is left out. If both are
        // left out, the printed ratio is 0.
        for (const Figures &figures : {sqlite, postgres}) {
            if (figures.firstRows > 0)
                ratio = std::max(ratio, figures.worstTurn / figures.firstRows);
        }
        out << QStringLiteral("ratio %1").arg(ratio, 0, 'f', 2) << Qt::endl;
    } catch (const DatabaseError &error) {
        out << "failed: " << error.message() << " | " << error.detail() << Qt::endl;
        return 1;
    }
    return 0;
}
