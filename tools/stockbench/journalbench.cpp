// The journal lists over 1,000,000 lines (250,000 issues of four lines, the
// four issue kinds in turn) on both engines: how soon the first screen of
// the list's model is there, when the full count is known, how long the
// jump to the last row takes and when the footer's sums arrive.
#include "tools/stockbench/journalbench.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/lazytablemodel.h"
#include "queries/journalfamily.h"
#include "queries/journalstatement.h"
#include "queries/journaltotalsreader.h"
#include "tests/support/testdatabase.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// 250,000 documents of four lines each give the 1,000,000 lines the journal lists run over.
constexpr int Documents = 250000;
constexpr int LinesPerDocument = 4;
// ScreenRows is the number of rows in one list screen; the first-screen time is the median over
// Rounds runs, which is the third of five.
constexpr int ScreenRows = 40;
constexpr int Rounds = 5;

struct Failure
{
    QString text;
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

// Shows two decimals below 10 ms and one from there up; for example 3.456 gives "3.46 ms" and
// 123.47 gives "123.5 ms".
QString ms(double value)
{
    return QStringLiteral("%1 ms").arg(value, 0, 'f', value < 10 ? 2 : 1);
}

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Without values the text is run directly; with values it is prepared and bound by position in
// list order. Any failure throws Failure carrying the driver's message and the statement text.
void execute(const QSqlDatabase &db, const QString &text, const QVariantList &values = {})
{
    QSqlQuery query(db);
    const bool ok = values.isEmpty() ? query.exec(text) : [&] {
        if (!query.prepare(text))
            return false;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        return query.exec();
    }();
    if (!ok)
        throw Failure{query.lastError().text() + QLatin1Char('\n') + text};
}

// The numbers 1..n as a table n(i) that both engines generate themselves.
QString series(DatabaseKind kind, const QString &name, const QString &column)
{
    // On PostgreSQL this is a generate_series aliased name(column) that binds its count in the
    // FROM clause; on SQLite it is only the name, with the table coming from seriesPrefix.
    return kind == DatabaseKind::Sql
               ? QStringLiteral("generate_series(1, CAST(? AS INTEGER)) AS %1(%2)").arg(name, column)
               : QStringLiteral("%1").arg(name);
}

// PostgreSQL needs no prefix. For SQLite each name becomes a recursive table with column i and one
// bound limit, in the order given, so the bound values line up the same way on both engines: {d,
// e} binds the document count, then the line count.
QString seriesPrefix(DatabaseKind kind, const QStringList &names)
{
    if (kind == DatabaseKind::Sql)
        return QString();
    QStringList parts;
    for (const QString &name : names)
        parts << QStringLiteral("%1(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM %1 WHERE i < ?)").arg(name);
    return QStringLiteral("WITH RECURSIVE ") + parts.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

// Master records, then the documents and their lines, written by the engine
// from generated series; every line names a stored material and document.
void fill(const QSqlDatabase &db, DatabaseKind kind)
{
    // The copy shares db's connection, so the transaction covers every insert run through db up to
    // the commit.
    QSqlDatabase connection = db;
    connection.transaction();
    // Adds count records with ids first..first + count - 1, numbered with the table's last two
    // letters upper-cased plus the index; ta_lb_kh from 2001 with 500 gives ids 2001 to 2500,
    // numbered KH1 to KH500.
    const auto masters = [&](const QString &table, int first, int count, const QString &name) {
        execute(db,
                seriesPrefix(kind, {QStringLiteral("n")})
                    + QStringLiteral("INSERT INTO %1 (FItemID, FNumber, FName) SELECT %2 + i, '%3' || i, '%4' || i FROM %5")
                          .arg(table)
                          .arg(first - 1)
                          .arg(table.right(2).toUpper(), name, series(kind, QStringLiteral("n"), QStringLiteral("i"))),
                {count});
    };
    masters(QStringLiteral("ta_lb_wl"), 1, 1000, QStringLiteral("物料"));
    masters(QStringLiteral("ta_lb_kh"), 2001, 500, QStringLiteral("客户"));
    masters(QStringLiteral("ta_lb_ck"), 3001, 5, QStringLiteral("仓库"));
    masters(QStringLiteral("ta_lb_bm"), 4001, 10, QStringLiteral("部门"));
    masters(QStringLiteral("ta_lb_zy"), 5001, 10, QStringLiteral("职员"));
    execute(db, QStringLiteral("UPDATE ta_lb_wl SET fdw = '个'"));
    // Adds two business types in list 1, one in list 3 and two in list 2; the documents' xslx
    // column takes 6001 to 6003 and xsfs takes 6004 to 6005.
    execute(db, QStringLiteral("INSERT INTO CK_ywlx (FItemID, FNumber, FName, Flx) VALUES "
                               "(6001, '01', '批发', 1), (6002, '02', '零售', 1), (6003, '03', '维修', 3), "
                               "(6004, '01', '现款', 2), (6005, '02', '赊销', 2)"));

    const QString day = kind == DatabaseKind::Sql ? QStringLiteral("DATE '2020-01-01' + d.i % 1500")
                                                  : QStringLiteral("date('2020-01-01', '+' || (d.i % 1500) || ' days')");
    // Kinds cycle by d % 4 through 30, 31, 41 and 39, and every tenth document has FROB -1.
    // Partner, warehouse, department and staff ids cycle through the masters added above.
    // FCheckerID is 1 for even d and NULL for odd d, because the CASE has no ELSE.
    execute(db,
            seriesPrefix(kind, {QStringLiteral("d")})
                + QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate, FROB, FSupplyID, ckid, "
                                 "FDeptID, FEmpID, FBillerID, FCheckerID, FEntryCount, xslx, xsfs, FNote) "
                                 "SELECT d.i, CASE d.i % 4 WHEN 0 THEN 30 WHEN 1 THEN 31 WHEN 2 THEN 41 ELSE 39 END, "
                                 "'B' || d.i, %1, CASE WHEN d.i % 10 = 0 THEN -1 ELSE 1 END, 2001 + d.i % 500, "
                                 "3001 + d.i % 5, 4001 + d.i % 10, 5001 + d.i % 10, 1, "
                                 "CASE WHEN d.i % 2 = 0 THEN 1 END, %2, 6001 + d.i % 3, 6004 + d.i % 2, "
                                 "'摘要' || (d.i % 100) FROM %3")
                      .arg(day)
                      .arg(LinesPerDocument)
                      .arg(series(kind, QStringLiteral("d"), QStringLiteral("i"))),
            {Documents});
    // Line e of document d names material 1 + (d * e) % 1000, one of the 1000 stored materials;
    // for example d = 7, e = 3 gives material 22, quantity 21.25 and price 8.5.
    execute(db,
            seriesPrefix(kind, {QStringLiteral("d"), QStringLiteral("e")})
                + QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty, FPrice, FAmount, "
                                 "xsprice, xsamount, FNote) "
                                 "SELECT d.i, e.i, 1 + (d.i * e.i) % 1000, (d.i * e.i) % 97 + 0.25, 1.5 + d.i % 10, "
                                 "ROUND(((d.i * e.i) % 97 + 0.25) * (1.5 + d.i % 10), 2), 2 + d.i % 10, "
                                 "ROUND(((d.i * e.i) % 97 + 0.25) * (2 + d.i % 10), 2), '备注' "
                                 "FROM %1 CROSS JOIN %2")
                      .arg(series(kind, QStringLiteral("d"), QStringLiteral("i")),
                           series(kind, QStringLiteral("e"), QStringLiteral("i"))),
            {Documents, LinesPerDocument});
    if (!connection.commit())
        throw Failure{connection.lastError().text()};
    // Statistics are gathered after the commit, since PostgreSQL runs VACUUM only outside a
    // transaction.
    execute(db, kind == DatabaseKind::Sql ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

struct Scenario
{
    QString name;
    JournalRequest request;
};

// Builds lists over the issue journal: every issue kind (kind 0) or a single kind, unfiltered or
// filtered by approval, one month, material name or quantity. The two material-name cases differ
// only in mode, whole documents versus matching lines.
QList<Scenario> scenarios()
{
    using Mode = JournalRequest::Mode;
    using Operator = QueryCondition::Operator;
    QueryCondition material;
    material.add(false, QStringLiteral("fname"), Operator::Contains, QStringLiteral("物料7"));
    QueryCondition month;
    month.add(false, QStringLiteral("fdate"), Operator::GreaterOrEqual, QDate(2022, 3, 1));
    month.add(false, QStringLiteral("fdate"), Operator::Less, QDate(2022, 4, 1));
    QueryCondition notApproved;
    notApproved.add(false, QStringLiteral("shr"), Operator::IsNull);
    QueryCondition quantity;
    // Quantities from the fill are (d * e) % 97 + 0.25, so this keeps lines whose remainder is 90
    // to 96.
    quantity.add(false, QStringLiteral("fqty"), Operator::Greater, QVariant::fromValue(Decimal(90)));
    return {
        {QStringLiteral("全部出库, every line"), {0, QStringLiteral("全部出库"), Mode::AllLines, {}}},
        {QStringLiteral("销售出库, every line"), {30, QStringLiteral("销售出库"), Mode::AllLines, {}}},
        {QStringLiteral("全部出库, not approved"), {0, QStringLiteral("全部出库"), Mode::AllLines, notApproved}},
        {QStringLiteral("全部出库, one month"), {0, QStringLiteral("全部出库"), Mode::AllLines, month}},
        {QStringLiteral("全部出库, material name 包含, documents"), {0, QString(), Mode::AllLines, material}},
        {QStringLiteral("全部出库, material name 包含, matching lines"), {0, QString(), Mode::MatchingLines, material}},
        {QStringLiteral("全部出库, quantity > 90, documents"), {0, QString(), Mode::AllLines, quantity}},
    };
}

// Blocks until rows first..last are loaded, with 300000 as the wait limit; a timeout throws
// Failure.
void fetch(LazyTableModel &model, int first, int last)
{
    if (!model.fetchRowsBlocking(first, last, 300000))
        throw Failure{QStringLiteral("rows %1 to %2 did not arrive").arg(first).arg(last)};
}

void measure(DatabaseKind kind, const TestDatabase &database, const Scenario &scenario)
{
    const JournalStatement statement(JournalFamily::issues(), database.db());
    const KeysetQuery query = statement.list(scenario.request);

    // Each model is made and shows its first screen, as a list window opening.
    QList<double> firstScreens;
    // Builds a new model every round, so no round reuses rows an earlier one loaded.
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        LazyTableModel model(database.config());
        model.reload(query);
        fetch(model, 0, ScreenRows - 1);
        firstScreens << elapsedMs(timer);
    }

    // The count time runs from before the model is made until waitForCount returns, so it includes
    // the fetch of the first row.
    QElapsedTimer sinceMade;
    sinceMade.start();
    LazyTableModel model(database.config());
    model.reload(query);
    fetch(model, 0, 0);
    if (!model.waitForCount(300000))
        throw Failure{QStringLiteral("the count did not arrive")};
    const double counted = elapsedMs(sinceMade);
    const int rows = model.rowCount();
    QElapsedTimer jump;
    jump.start();
    // Fetches the last ScreenRows rows; std::max keeps the first row at 0 when the list is shorter
    // than one screen.
    fetch(model, std::max(rows - ScreenRows, 0), rows - 1);
    const double toEnd = elapsedMs(jump);

    JournalTotalsReader totals(database.config());
    QElapsedTimer summing;
    summing.start();
    // The totals come from a separate reader built from the list's keyset query, timed from the
    // read call until they arrive.
    totals.read(statement.totals(query));
    if (!totals.waitForTotals(300000))
        throw Failure{QStringLiteral("the sums did not arrive")};
    const double sums = elapsedMs(summing);

    report(kind, QStringLiteral("%1 (%2 rows)").arg(scenario.name).arg(rows),
           QStringLiteral("first screen %1, count %2, jump to end %3, sums %4")
               .arg(ms(median(firstScreens)), ms(counted), ms(toEnd), ms(sums)));
}

void run(DatabaseKind kind)
{
    TestDatabase database(kind);
    // An engine that can't be opened is reported as not measured and skipped, without ending the
    // run.
    if (!database.errorText().isEmpty()) {
        report(kind, QStringLiteral("not measured"), database.errorText());
        return;
    }
    QElapsedTimer filling;
    filling.start();
    fill(database.db(), kind);
    report(kind, QStringLiteral("filled %1 documents, %2 lines").arg(Documents).arg(Documents * LinesPerDocument),
           QStringLiteral("%1 s").arg(filling.elapsed() / 1000.0, 0, 'f', 1));
    for (const Scenario &scenario : scenarios())
        measure(kind, database, scenario);
}

// Accepts any number of --engine NAME and --engine=NAME forms, lowercased; --engine as the last
// argument with no value is ignored, as is every other argument.
QStringList enginesAsked(const QStringList &arguments)
{
    QStringList engines;
    for (int at = 0; at < arguments.size(); ++at) {
        const QString argument = arguments.at(at);
        if (argument == QLatin1String("--engine") && at + 1 < arguments.size())
            engines << arguments.at(++at).toLower();
        else if (argument.startsWith(QLatin1String("--engine=")))
            engines << argument.mid(9).toLower();
    }
    return engines;
}

} // namespace

int runJournalBench(const QStringList &arguments)
{
    // Checks every engine name before anything runs, so a wrong name exits with 2 without filling
    // a database. With no engine asked, both run, SQLite (DatabaseKind::Access) first.
    const QStringList engines = enginesAsked(arguments);
    for (const QString &engine : engines) {
        if (engine != QLatin1String("sqlite") && engine != QLatin1String("postgresql")) {
            out() << "unknown engine: " << engine << " (sqlite or postgresql)" << Qt::endl;
            return 2;
        }
    }
    try {
        if (engines.isEmpty() || engines.contains(QStringLiteral("sqlite")))
            run(DatabaseKind::Access);
        if (engines.isEmpty() || engines.contains(QStringLiteral("postgresql")))
            run(DatabaseKind::Sql);
    } catch (const Failure &failure) {
        out() << "failed: " << failure.text << Qt::endl;
        return 1;
    } catch (const DatabaseError &error) {
        out() << "failed: " << error.message() << "\n" << error.detail() << Qt::endl;
        return 1;
    }
    return 0;
}
