// A page of the material look-up (count and page) beside the bare page
// query, on the first, middle and last page of 100,000 materials.
#include "data/databaseerror.h"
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

constexpr int Materials = 100000;
constexpr int Rounds = 15;

void fill(const QSqlDatabase &db)
{
    TransactionGuard transaction(db);
    PreparedStatement item(db, QStringLiteral("INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName, FLevel, "
                                              "FParentID, FDetail) VALUES (?, 6, ?, ?, 2, 0, ?)"));
    PreparedStatement detail(db, QStringLiteral("INSERT INTO ta_lb_wl (FItemID, FNumber, FName, fgg, LSPrice) "
                                                "VALUES (?, ?, ?, ?, ?)"));
    for (int id = 1; id <= Materials; ++id) {
        const QString code = QStringLiteral("01.%1").arg(id, 6, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("物料%1").arg(id);
        item.run({id, code, name, true});
        detail.run({id, code, name, QStringLiteral("M%1").arg(id % 50), QVariant::fromValue(Decimal(15 + id % 100 * 10) / Decimal(10))});
    }
    transaction.commit();
    Sql::exec(db, QStringLiteral("ANALYZE"));
}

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

void run(DatabaseKind kind, QTextStream &out)
{
    TestDatabase database(kind);
    if (!database.errorText().isEmpty()) {
        out << databaseKindName(kind) << ": " << database.errorText() << Qt::endl;
        return;
    }
    QElapsedTimer filling;
    filling.start();
    fill(database.db());
    out << (kind == DatabaseKind::Sql ? "PostgreSQL" : "SQLite") << ", " << Materials << " materials (filled in "
        << filling.elapsed() / 1000.0 << " s), search by code \"01.\", median of " << Rounds << " runs" << Qt::endl;
    const MaterialLookupStore store(database.db());
    const QString text = QStringLiteral("01.");
    const int pages = (store.count(LookupMode::Code, text) + 9) / 10;
    for (const auto &[label, page] : {std::pair{"first", 1}, std::pair{"middle", pages / 2}, std::pair{"last", pages}}) {
        int rows = 0;
        const double full = medianMs([&] { rows = store.page(LookupMode::Code, text, page).rows.size(); });
        const double bare = medianMs([&] { store.rows(LookupMode::Code, text, page); });
        out << QStringLiteral("  %1 page %2 (%3 rows): page with count %4 ms, bare page query %5 ms, ratio %6")
                   .arg(QLatin1String(label))
                   .arg(page)
                   .arg(rows)
                   .arg(full, 0, 'f', 2)
                   .arg(bare, 0, 'f', 2)
                   .arg(full / bare, 0, 'f', 2)
            << Qt::endl;
    }
    const double name = medianMs([&] { store.page(LookupMode::Name, QStringLiteral("物料9999"), 1); });
    out << QStringLiteral("  search by name \"物料9999\" (11 matches): %1 ms").arg(name, 0, 'f', 2) << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    try {
        run(DatabaseKind::Access, out);
        run(DatabaseKind::Sql, out);
    } catch (const DatabaseError &error) {
        out << "failed: " << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
