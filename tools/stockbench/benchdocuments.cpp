/*
 * Shared helpers for the stock benchmarks. parse reads the command line into Options, fill writes
 * scratch documents straight through SQL, and the timing and formatting helpers turn measured work
 * into aligned lines on standard output. runRatioBench ties them together: it parses, calls the
 * given measure once per selected engine, prints the largest ratio returned, and maps usage and
 * database errors to exit codes 2 and 1. All printed text goes through the single static stream
 * from out(), so lines from report and runRatioBench keep their order.
 */
#include "tools/stockbench/benchdocuments.h"

#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"

#include <QElapsedTimer>
#include <QSqlError>

#include <algorithm>

namespace BenchDocuments {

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
    // Pads the engine name to 10 characters and the figure to 62, both left-aligned, so the values
    // line up in one column.
    out() << QStringLiteral("%1  %2  %3").arg(engineName(kind), -10).arg(figure, -62).arg(value) << Qt::endl;
}

// Walks the arguments once. A bare word is allowed only at index 0 or when it equals the command,
// and every -- option takes the next argument as its value. --engine narrows the two default
// engines to the one named; --lines must parse as an integer of at least LinesPerDocument.
Options parse(const QStringList &arguments, const QString &command)
{
    Options options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        if (!option.startsWith(QLatin1String("--"))) {
            if (i == 0 || option == command)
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

void fill(const QSqlDatabase &db, DatabaseKind kind, int documents)
{
    // Picks the document kind from d % 9; for example d = 4 gives 4 and kind 30, and the ELSE
    // branch (d % 9 = 8) is the transfer kind 21.
    const QString kindOf = QStringLiteral(
        "CASE d % 9 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 11 WHEN 3 THEN 9 WHEN 4 THEN 30 "
        "WHEN 5 THEN 31 WHEN 6 THEN 41 WHEN 7 THEN 39 ELSE 21 END");
    // Columns are id, kind, bill number, a date d % 1500 days after a fixed start, FROB (-1 on
    // every tenth document), ckid 1 + d % Warehouses, and a ykid only for transfers. For d = 17:
    // 17 % 9 = 8 gives kind 21, ckid 18 and ykid 1 + 24 % 20 = 5.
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
        "SELECT d, e, 1 + ((d / %1) * %2 + e) % %3, (d * e) % 97 + 0.25, 1.5 + d % 10, "
        "ROUND(((d * e) % 97 + 0.25) * (1.5 + d % 10), 2) FROM %4")
                             .arg(Warehouses)
                             .arg(LinesPerDocument)
                             .arg(Materials);
    // On PostgreSQL the series is generated inline and binds its count here; on SQLite the name
    // refers to the recursive table n that sqliteSeries declares ahead of the insert.
    const QString documentSeries = kind == DatabaseKind::Sql ? QStringLiteral("generate_series(1, CAST(? AS INTEGER)) AS d")
                                                             : QStringLiteral("n");
    // Crosses each document with line numbers 1..LinesPerDocument to give the line formula its d
    // and e. For example, d = 45, e = 3 gives material 1 + (2 * 4 + 3) = 12, quantity 135 % 97 +
    // 0.25 = 38.25 and price 6.5.
    const QString lineSeries = kind == DatabaseKind::Sql
                                   ? QStringLiteral("generate_series(1, CAST(? AS INTEGER)) AS d CROSS JOIN generate_series(1, CAST(? AS INTEGER)) AS e")
                                   : QStringLiteral("n CROSS JOIN l");
    // Each recursive table binds one limit, n first and l second, which is why both SQLite inserts
    // bind documents and LinesPerDocument even where l goes unused.
    const QString sqliteSeries =
        QStringLiteral("WITH RECURSIVE n(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM n WHERE d < ?), "
                       "l(e) AS (SELECT 1 UNION ALL SELECT e + 1 FROM l WHERE e < ?) ");

    // The copy refers to the same connection as db, so the transaction opened on it covers the
    // Sql::exec calls made through db.
    QSqlDatabase connection = db;
    connection.transaction();
    // Writes materials 1..Materials first so that every line's FItemID names a stored material.
    Sql::exec(db, QStringLiteral("WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < ?) "
                                 "INSERT INTO ta_lb_wl (FItemID, FNumber, fcbsf) SELECT i, 'M' || i, ? FROM m"),
              {Materials, QStringLiteral("移动加权平均法")});
    const QString headerInsert = QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate, FROB, ckid, ykid) ");
    const QString lineInsert = QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty, FPrice, FAmount) ");
    if (kind == DatabaseKind::Sql) {
        Sql::exec(db, headerInsert + header.arg(documentSeries), {documents});
        Sql::exec(db, lineInsert + line.arg(lineSeries), {documents, LinesPerDocument});
    } else {
        Sql::exec(db, sqliteSeries + headerInsert + header.arg(documentSeries), {documents, LinesPerDocument});
        Sql::exec(db, sqliteSeries + lineInsert + line.arg(lineSeries), {documents, LinesPerDocument});
    }
    // A failed commit is raised as DatabaseError, which runRatioBench turns into exit code 1.
    if (!connection.commit())
        throw DatabaseError(QStringLiteral("填充测试数据失败"), connection.lastError());
    // Statistics are refreshed after the commit, since PostgreSQL refuses VACUUM inside a
    // transaction block.
    Sql::exec(db, kind == DatabaseKind::Sql ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

double timedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Sorts a copy and takes the element at size / 2: the middle of an odd count, or the upper of the
// two middle values of an even count (index 2 of 4). The list must not be empty.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

QString ms(double value)
{
    return QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
}

// Joins whole milliseconds with commas; for example 12.6 and 8.2 become "13, 8".
QString runs(const QList<double> &times)
{
    QStringList texts;
    for (const double time : times)
        texts << QString::number(time, 'f', 0);
    return texts.join(QStringLiteral(", "));
}

int runRatioBench(const QStringList &arguments, const QString &command,
                  const std::function<double(DatabaseKind, int)> &measure)
{
    try {
        const Options options = parse(arguments, command);
        // Starts at 0, so the printed ratio is never below zero.
        double worst = 0;
        for (const DatabaseKind kind : options.engines)
            worst = std::max(worst, measure(kind, options.lines));
        out() << QStringLiteral("ratio %1").arg(worst, 0, 'f', 2) << Qt::endl;
        return 0;
    } catch (const Usage &usage) {
        if (!usage.text.isEmpty())
            out() << usage.text << Qt::endl;
        out() << "usage: stockbench " << command << " [--engine sqlite|postgresql] [--lines N]" << Qt::endl;
        return 2;
    } catch (const DatabaseError &error) {
        out() << "failed: " << error.message() << " | " << error.detail() << Qt::endl;
        return 1;
    }
}

} // namespace BenchDocuments
