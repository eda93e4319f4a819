#include "tools/stockbench/rebuildbench.h"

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

namespace {

constexpr int DefaultLines = 1000000;
constexpr int LinesPerDocument = 4;
constexpr int Materials = 10000;
constexpr int Warehouses = 20;
constexpr int Rounds = 5;

struct Usage
{
    QString text;
};

struct Options
{
    QList<DatabaseKind> engines{DatabaseKind::Access, DatabaseKind::Sql};
    int lines = DefaultLines;
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QString engineName(DatabaseKind kind)
{
    return kind == DatabaseKind::Sql ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

void report(DatabaseKind kind, const QString &figure, const QString &value)
{
    out() << QStringLiteral("%1  %2  %3").arg(engineName(kind), -10).arg(figure, -62).arg(value) << Qt::endl;
}

Options parse(const QStringList &arguments)
{
    Options options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        if (!option.startsWith(QLatin1String("--"))) {
            if (i == 0 || option == QLatin1String("rebuild"))
                continue;
            throw Usage{QStringLiteral("unexpected \"%1\"").arg(option)};
        }
        if (i + 1 >= arguments.size())
            throw Usage{QStringLiteral("%1 needs a value").arg(option)};
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--engine")) {
            if (value != QLatin1String("sqlite") && value != QLatin1String("postgresql"))
                throw Usage{QStringLiteral("--engine is sqlite or postgresql")};
            options.engines = {TestDatabase::engineNamed(value)};
        } else if (option == QLatin1String("--lines")) {
            bool ok = false;
            options.lines = value.toInt(&ok);
            if (!ok || options.lines < LinesPerDocument)
                throw Usage{QStringLiteral("--lines needs a number of at least %1, not \"%2\"").arg(LinesPerDocument).arg(value)};
        } else {
            throw Usage{QStringLiteral("unknown option %1").arg(option)};
        }
    }
    return options;
}

// Documents of every kind over 20 warehouses, one in ten of them red, four
// lines each over 10,000 stored materials, written by the engine itself from
// a generated series. Kinds: receipts 1, 2, 11, 9; issues 30, 31, 41, 39;
// transfers 21 from ykid to ckid.
void fill(const QSqlDatabase &db, DatabaseKind kind, int documents)
{
    const QString kindOf = QStringLiteral(
        "CASE d % 9 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 11 WHEN 3 THEN 9 WHEN 4 THEN 30 "
        "WHEN 5 THEN 31 WHEN 6 THEN 41 WHEN 7 THEN 39 ELSE 21 END");
    const QString header = QStringLiteral(
                               "SELECT d, %1, 'B' || d, %2, CASE WHEN d % 10 = 0 THEN -1 ELSE 1 END, "
                               "1 + d % %3, CASE WHEN d % 9 = 8 THEN 1 + (d + 7) % %3 ELSE 0 END FROM %4")
                               .arg(kindOf)
                               .arg(kind == DatabaseKind::Sql ? QStringLiteral("DATE '2020-01-01' + d % 1500")
                                                              : QStringLiteral("date('2020-01-01', '+' || (d % 1500) || ' days')"))
                               .arg(Warehouses);
    // Every material in every warehouse: the documents of one warehouse
    // (d % 20) run through all materials in turn.
    const QString line = QStringLiteral(
        "SELECT d, e, 1 + ((d / %1) * %2 + e) % %3, (d * e) % 97 + 0.25, ROUND(((d * e) % 97 + 0.25) * (1.5 + d % 10), 2) FROM %4")
                             .arg(Warehouses)
                             .arg(LinesPerDocument)
                             .arg(Materials);
    const QString documentSeries = kind == DatabaseKind::Sql ? QStringLiteral("generate_series(1, CAST(? AS INTEGER)) AS d")
                                                             : QStringLiteral("n");
    const QString lineSeries = kind == DatabaseKind::Sql
                                   ? QStringLiteral("generate_series(1, CAST(? AS INTEGER)) AS d CROSS JOIN generate_series(1, CAST(? AS INTEGER)) AS e")
                                   : QStringLiteral("n CROSS JOIN l");
    const QString sqliteSeries =
        QStringLiteral("WITH RECURSIVE n(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM n WHERE d < ?), "
                       "l(e) AS (SELECT 1 UNION ALL SELECT e + 1 FROM l WHERE e < ?) ");

    QSqlDatabase connection = db;
    connection.transaction();
    Sql::exec(db, QStringLiteral("WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < ?) "
                                 "INSERT INTO ta_lb_wl (FItemID, FNumber) SELECT i, 'M' || i FROM m"),
              {Materials});
    const QString headerInsert = QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate, FROB, ckid, ykid) ");
    const QString lineInsert = QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty, FAmount) ");
    if (kind == DatabaseKind::Sql) {
        Sql::exec(db, headerInsert + header.arg(documentSeries), {documents});
        Sql::exec(db, lineInsert + line.arg(lineSeries), {documents, LinesPerDocument});
    } else {
        Sql::exec(db, sqliteSeries + headerInsert + header.arg(documentSeries), {documents, LinesPerDocument});
        Sql::exec(db, sqliteSeries + lineInsert + line.arg(lineSeries), {documents, LinesPerDocument});
    }
    if (!connection.commit())
        throw DatabaseError(QStringLiteral("填充测试数据失败"), connection.lastError());
    Sql::exec(db, kind == DatabaseKind::Sql ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// The statement StockLedger::rebuild() runs inside its transaction after
// emptying the table, written out again here so that it can run alone.
QString bareRebuildStatement()
{
    const QString effects = QStringLiteral(
        "SELECT e.FItemID AS FItemID, b.ckid AS FStockID, "
        "e.FQty * b.FROB * (CASE WHEN b.FTranType > 29 THEN -1 ELSE 1 END) AS FQty "
        "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
        "WHERE (b.FTranType < 12 OR b.FTranType > 29 OR b.FTranType = 21) AND TRUE "
        "UNION ALL "
        "SELECT e.FItemID, b.ykid, -1 * e.FQty * b.FROB "
        "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
        "WHERE b.FTranType = 21 AND TRUE");
    return QStringLiteral("INSERT INTO CK_ICInventory (FItemID, FStockID, FQty) "
                          "SELECT FItemID, FStockID, FQty FROM ("
                          "SELECT FItemID, FStockID, ROUND(SUM(FQty), 4) AS FQty FROM (%1) effect "
                          "GROUP BY FItemID, FStockID) total WHERE FQty <> 0 ORDER BY FItemID, FStockID")
        .arg(effects);
}

double timedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

QString ms(double value)
{
    return QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
}

QString runs(const QList<double> &times)
{
    QStringList texts;
    for (const double time : times)
        texts << QString::number(time, 'f', 0);
    return texts.join(QStringLiteral(", "));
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
    try {
        const Options options = parse(arguments);
        double worst = 0;
        for (const DatabaseKind kind : options.engines)
            worst = std::max(worst, measure(kind, options.lines));
        out() << QStringLiteral("ratio %1").arg(worst, 0, 'f', 2) << Qt::endl;
        return 0;
    } catch (const Usage &usage) {
        if (!usage.text.isEmpty())
            out() << usage.text << Qt::endl;
        out() << "usage: stockbench rebuild [--engine sqlite|postgresql] [--lines N]" << Qt::endl;
        return 2;
    } catch (const DatabaseError &error) {
        out() << "failed: " << error.message() << " | " << error.detail() << Qt::endl;
        return 1;
    }
}
