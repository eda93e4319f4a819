// The lazy table model over 1,000,000 journal lines (250,000 documents of
// four lines) on both engines: the first screen, a jump to the end and back,
// the middle, a scroll through the whole list and the peak memory, beside the
// bare keyset statements run alone and QSqlQueryModel on the same list.
#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/keysetquery.h"
#include "data/lazytablemodel.h"
#include "tests/support/testdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTextStream>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int Documents = 250000;
constexpr int LinesPerDocument = 4;
// 1,000,000 journal lines in all.
constexpr int Rows = Documents * LinesPerDocument;
// Rows asked of each keyset statement, which is 64 documents of four lines.
constexpr int ChunkRows = 256;
// One screen is 40 rows, so the first screen is rows 0 to 39.
constexpr int ScreenRows = 40;

// Thrown for every failure of the bench itself; main prints text and returns 1.
struct Failure
{
    QString text;
};

QTextStream &out()
{
    // A single stream is shared by every report, so output from all calls appears in order.
    static QTextStream stream(stdout);
    return stream;
}

QString engineName(DatabaseKind kind)
{
    return kind == DatabaseKind::Sql ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

void report(DatabaseKind kind, const QString &figure, const QString &value)
{
    // The negative widths left-align the engine name to 10 characters and the figure to 58, which
    // lines the values up in one column.
    out() << QStringLiteral("%1  %2  %3").arg(engineName(kind), -10).arg(figure, -58).arg(value) << Qt::endl;
}

QString ms(double value)
{
    // Uses two decimals below 10 ms and one from there up: 3.14159 gives "3.14 ms" and 123.46
    // gives "123.5 ms".
    return QStringLiteral("%1 ms").arg(value, 0, 'f', value < 10 ? 2 : 1);
}

QString mib(qint64 kib)
{
    // 2048 KiB gives "2.0 MiB".
    return QStringLiteral("%1 MiB").arg(kib / 1024.0, 0, 'f', 1);
}

// A field of /proc/self/status in KiB: VmHWM is the peak resident size.
qint64 statusKib(const QByteArray &field)
{
    // Returns -1 when the file cannot be opened or has no such field, as off Linux. For "VmHWM:
    // 123456 kB", it drops the name and colon, trims, and takes the first word, 123456.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak at the present resident size (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened nothing happens, and VmHWM then still holds the peak of
    // everything run before.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QSqlQuery execute(const QSqlDatabase &db, const QString &text, const QVariantList &values = {})
{
    QSqlQuery query(db);
    // The query is forward-only, so the driver need not keep rows already read.
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Text without values runs directly. Otherwise it is prepared and each value is bound by
    // position, in list order.
    const bool ok = values.isEmpty() ? query.exec(text) : [&] {
        if (!query.prepare(text))
            return false;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        return query.exec();
    }();
    if (!ok)
        throw Failure{query.lastError().text() + QLatin1Char('\n') + text};
    return query;
}

// Runs a statement and reads every value of every row, as the model does.
int readStatement(const QSqlDatabase &db, const KeysetQuery::Statement &statement)
{
    QSqlQuery query = execute(db, statement.text, statement.values);
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        // The value read is dropped: the call alone is the work being measured.
        for (int column = 0; column < columns; ++column)
            query.value(column);
        ++rows;
    }
    return rows;
}

// The list is taken by value, so sorting leaves the caller's list alone. An even count yields the
// upper of the two middle times.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

double medianMs(int rounds, const std::function<void()> &work)
{
    // The untimed first run is extra; rounds counts the timed runs only.
    work(); // warm the caches
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// 250,000 documents of four lines, written by the engine itself from a
// generated series.
void fill(const QSqlDatabase &db, DatabaseKind kind)
{
    // A copy is needed because transaction() and commit() are non-const, while db is const.
    QSqlDatabase connection = db;
    connection.transaction();
    // Lines name stored materials: 1000 of them.
    execute(db,
            QStringLiteral("WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 1000) "
                           "INSERT INTO ta_lb_wl (FItemID, FNumber) SELECT i, 'M' || i FROM m"));
    if (kind == DatabaseKind::Sql) {
        // FTranType cycles through 1 to 3, dates spread over 1500 days from 2020-01-01, FSupplyID
        // runs 0 to 499 and ckid runs 1 to 5. The bound parameter is cast so that generate_series
        // gets an integer.
        execute(db,
                QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate, FSupplyID, ckid) "
                               "SELECT d, 1 + d % 3, 'D' || d, DATE '2020-01-01' + d % 1500, d % 500, 1 + d % 5 "
                               "FROM generate_series(1, CAST(? AS INTEGER)) AS d"),
                {Documents});
        execute(db,
                QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty, FPrice, FAmount) "
                               "SELECT d, e, 1 + (d * e) % 1000, (d * e) % 97 + 0.25, 1.5 + d % 10, "
                               "ROUND(((d * e) % 97 + 0.25) * (1.5 + d % 10), 2) "
                               "FROM generate_series(1, CAST(? AS INTEGER)) AS d "
                               "CROSS JOIN generate_series(1, CAST(? AS INTEGER)) AS e"),
                {Documents, LinesPerDocument});
    } else {
        // SQLite builds the same series with recursive CTEs. date() with a '+N days' modifier
        // stands in for date arithmetic: d = 3 gives 2020-01-04.
        execute(db,
                QStringLiteral("WITH RECURSIVE n(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM n WHERE d < ?) "
                               "INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate, FSupplyID, ckid) "
                               "SELECT d, 1 + d % 3, 'D' || d, date('2020-01-01', '+' || (d % 1500) || ' days'), "
                               "d % 500, 1 + d % 5 FROM n"),
                {Documents});
        execute(db,
                QStringLiteral("WITH RECURSIVE n(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM n WHERE d < ?), "
                               "l(e) AS (SELECT 1 UNION ALL SELECT e + 1 FROM l WHERE e < ?) "
                               "INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty, FPrice, FAmount) "
                               "SELECT d, e, 1 + (d * e) % 1000, (d * e) % 97 + 0.25, 1.5 + d % 10, "
                               "ROUND(((d * e) % 97 + 0.25) * (1.5 + d % 10), 2) FROM n CROSS JOIN l"),
                {Documents, LinesPerDocument});
    }
    // Only the commit result is checked here; a failing insert has already thrown from execute.
    if (!connection.commit())
        throw Failure{connection.lastError().text()};
    // Runs after the commit, because PostgreSQL cannot run VACUUM inside a transaction block.
    execute(db, kind == DatabaseKind::Sql ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// The journal list: every line of every document since a date, in document
// and line order.
KeysetQuery journalQuery()
{
    // The select list, the joined tables, the two key columns (document, then line) and the names
    // of the nine selected columns.
    KeysetQuery query(QStringLiteral("t.FBillNo, t.FDate, t.FTranType, t.FSupplyID, t1.FEntryID, t1.FItemID, "
                                     "t1.FQty, t1.FPrice, t1.FAmount"),
                      QStringLiteral("CK_StockBill t JOIN CK_StockBillEntry t1 ON t1.FInterID = t.FInterID"),
                      {QStringLiteral("t1.FInterID"), QStringLiteral("t1.FEntryID")},
                      {QStringLiteral("FBillNo"), QStringLiteral("FDate"), QStringLiteral("FTranType"),
                       QStringLiteral("FSupplyID"), QStringLiteral("FEntryID"), QStringLiteral("FItemID"),
                       QStringLiteral("FQty"), QStringLiteral("FPrice"), QStringLiteral("FAmount")});
    query.setJoinedKeyColumns({QStringLiteral("t.FInterID")});
    // Every generated date is from 2020 on, so this bound keeps every line. The statements still
    // carry a WHERE with a bound value.
    query.addCondition(QStringLiteral("t.FDate >= ?"), {QDate(2000, 1, 1)});
    return query;
}

void openAndClose(const DatabaseConfig &config, const std::function<void(const QSqlDatabase &)> &work = {})
{
    // Each call uses a unique connection name. removeDatabase runs only after the block, once the
    // last handle to the connection is gone.
    const QString name = QStringLiteral("bench-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = ConnectionFactory::openBusiness(config, name);
        if (work)
            work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct BareFigures
{
    // Reference times that measureModel divides the model's first screens by.
    double firstChunk = 0;
    double firstChunkWithConnection = 0;
};

BareFigures measureBareStatements(DatabaseKind kind, const QSqlDatabase &db, const DatabaseConfig &config)
{
    const KeysetQuery query = journalQuery();
    BareFigures figures;
    int rows = 0;
    // rows keeps the count from the last round for the label.
    figures.firstChunk = medianMs(15, [&] { rows = readStatement(db, query.firstChunkStatement(ChunkRows)); });
    report(kind, QStringLiteral("bare first chunk (%1 rows), open connection").arg(rows), ms(figures.firstChunk));
    figures.firstChunkWithConnection = medianMs(
        9, [&] { openAndClose(config, [&](const QSqlDatabase &fresh) { readStatement(fresh, query.firstChunkStatement(ChunkRows)); }); });
    report(kind, QStringLiteral("bare first chunk on a new connection"), ms(figures.firstChunkWithConnection));
    report(kind, QStringLiteral("opening a connection alone"), ms(medianMs(9, [&] { openAndClose(config); })));
    const QVariantList middleKey{Documents / 2, 1};
    const QVariantList middleChunkEnd{Documents / 2 + ChunkRows / LinesPerDocument, 1};
    report(kind, QStringLiteral("bare next chunk after the middle key, open range"),
           ms(medianMs(15, [&] { readStatement(db, query.nextChunkStatement(middleKey, ChunkRows)); })));
    report(kind, QStringLiteral("bare next chunk after the middle key, closed range"),
           ms(medianMs(15, [&] { readStatement(db, query.nextChunkStatement(middleKey, ChunkRows, middleChunkEnd)); })));
    const QVariantList nearEndKey{Documents - 10 * ChunkRows, 1};
    report(kind, QStringLiteral("bare next chunk near the end, open range"),
           ms(medianMs(15, [&] { readStatement(db, query.nextChunkStatement(nearEndKey, ChunkRows)); })));
    report(kind, QStringLiteral("bare last chunk"),
           ms(medianMs(15, [&] { readStatement(db, query.lastChunkStatement(ChunkRows)); })));
    report(kind, QStringLiteral("bare count"), ms(medianMs(3, [&] { readStatement(db, query.countStatement()); })));
    report(kind, QStringLiteral("bare key-only scan, one slice of 16,384 keys"),
           ms(medianMs(5, [&] { readStatement(db, query.keyScanStatement(middleKey, 16384)); })));
    int keys = 0;
    // keys is the number of rows the full key scan returned.
    const double scan = medianMs(3, [&] { keys = readStatement(db, query.keyScanStatement()); });
    report(kind, QStringLiteral("bare key-only scan, all %1 keys").arg(keys), ms(scan));
    return figures;
}

// Waits for rows as a view would, and fails loudly when they do not come.
void fetch(LazyTableModel &model, int first, int last)
{
    if (!model.fetchRowsBlocking(first, last, 120000))
        throw Failure{QStringLiteral("rows %1 to %2 did not arrive").arg(first).arg(last)};
}

void waitForKeys(LazyTableModel &model)
{
    // Returns at once when the keys are already scanned. Otherwise a local event loop runs until
    // keysScanned or loadFailed arrives. areKeysScanned then tells a failed scan from a finished
    // one.
    if (model.areKeysScanned())
        return;
    QEventLoop loop;
    QObject::connect(&model, &LazyTableModel::keysScanned, &loop, &QEventLoop::quit);
    QObject::connect(&model, &LazyTableModel::loadFailed, &loop, &QEventLoop::quit);
    loop.exec();
    if (!model.areKeysScanned())
        throw Failure{QStringLiteral("the key scan failed")};
}

double timedFetch(LazyTableModel &model, int first, int last)
{
    QElapsedTimer timer;
    timer.start();
    fetch(model, first, last);
    return elapsedMs(timer);
}

double timedReload(LazyTableModel &model, const KeysetQuery &query)
{
    QElapsedTimer timer;
    timer.start();
    model.reload(query);
    // The time runs from the reload until the first screen's rows are there.
    fetch(model, 0, ScreenRows - 1);
    return elapsedMs(timer);
}

// Reads every cell of one screen, as a view paints it; true when all were there.
bool paintScreen(const LazyTableModel &model, int first)
{
    // A row counts as missing when any cell's data is invalid, yet every cell is still read. The
    // bound stops a short last screen at rowCount.
    bool complete = true;
    for (int row = first; row < std::min(first + ScreenRows, model.rowCount()); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            if (!model.data(model.index(row, column)).isValid())
                complete = false;
        }
    }
    return complete;
}

void measureModel(DatabaseKind kind, const DatabaseConfig &config, const BareFigures &bare)
{
    const KeysetQuery query = journalQuery();
    // The peak is reset first, so the later VmHWM reading covers only the work from here on.
    resetPeak();
    const qint64 peakBefore = statusKib("VmHWM");

    // Each model is made, shows its first screen and is dropped, as a window
    // that is opened and closed again.
    QList<double> firstScreens;
    // Nine rounds, each with a model of its own. The median is then compared with the bare first
    // chunk on a new connection.
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer sinceMade;
        sinceMade.start();
        LazyTableModel model(config);
        model.reload(query);
        fetch(model, 0, ScreenRows - 1);
        firstScreens << elapsedMs(sinceMade);
    }
    const double firstScreen = median(firstScreens);
    report(kind, QStringLiteral("first screen, model made -> %1 rows").arg(ScreenRows),
           QStringLiteral("%1 (%2x the bare first chunk on a new connection)")
               .arg(ms(firstScreen))
               .arg(firstScreen / bare.firstChunkWithConnection, 0, 'f', 2));

    QElapsedTimer sinceMade;
    sinceMade.start();
    // This model serves every later figure, and reset() frees it only after the final peak has
    // been read.
    auto model = std::make_unique<LazyTableModel>(config);
    model->reload(query);
    fetch(*model, 0, ScreenRows - 1);
    if (!model->waitForCount(120000))
        throw Failure{QStringLiteral("the count did not arrive")};
    report(kind, QStringLiteral("full row count known after model made"),
           QStringLiteral("%1 (%2 rows)").arg(ms(elapsedMs(sinceMade))).arg(model->rowCount()));
    const int rows = model->rowCount();

    // Read before the jump, so the label says which case was timed.
    const bool scannedBeforeJump = model->areKeysScanned();
    // With 1,000,000 rows, the last screen is rows 999,960 to 999,999.
    const double toEnd = timedFetch(*model, rows - ScreenRows, rows - 1);
    const double backToStart = timedFetch(*model, 0, ScreenRows - 1);
    report(kind, QStringLiteral("jump to the last row%1").arg(scannedBeforeJump ? QString() : QStringLiteral(" (keys not yet scanned)")),
           ms(toEnd));
    report(kind, QStringLiteral("and back to row 0"), ms(backToStart));
    const bool scannedBeforeMiddle = model->areKeysScanned();
    const double middle = timedFetch(*model, rows / 2, rows / 2 + ScreenRows - 1);
    report(kind, QStringLiteral("reach the middle%1").arg(scannedBeforeMiddle ? QString() : QStringLiteral(" (waits for the key scan)")),
           ms(middle));
    waitForKeys(*model);
    report(kind, QStringLiteral("all chunk keys known after model made"), ms(elapsedMs(sinceMade)));
    report(kind, QStringLiteral("reach another row in the middle, keys known"),
           ms(timedFetch(*model, rows / 3, rows / 3 + ScreenRows - 1)));

    // Each round reloads, then waits for both the first screen and the key scan.
    const double reload = medianMs(5, [&] {
        model->reload(query);
        fetch(*model, 0, ScreenRows - 1);
        waitForKeys(*model);
    });
    report(kind, QStringLiteral("reload on an open model -> all chunk keys known"), ms(reload));
    QList<double> reloads;
    for (int round = 0; round < 5; ++round) {
        // The wait for keys runs before the timer starts, so each timed reload begins on an idle
        // model and the wait is not counted.
        waitForKeys(*model);
        QElapsedTimer timer;
        timer.start();
        model->reload(query);
        fetch(*model, 0, ScreenRows - 1);
        reloads << elapsedMs(timer);
    }
    const double reloadScreen = median(reloads);
    report(kind, QStringLiteral("reload on an idle model -> first screen"),
           QStringLiteral("%1 (%2x the bare first chunk)").arg(ms(reloadScreen)).arg(reloadScreen / bare.firstChunk, 0, 'f', 2));
    // A reload waits for the statement under way on the loader's connection.
    QThread::msleep(50);
    // Read just before the timed reload, so the label says whether a count was still running when
    // it began.
    const bool counting = !model->isCounted();
    report(kind, QStringLiteral("reload 50 ms after a reload (%1)")
                     .arg(counting ? QStringLiteral("count under way") : QStringLiteral("count done")),
           ms(timedReload(*model, query)));
    // The scroll starts with all chunk keys known.
    waitForKeys(*model);

    // Screen after screen through the whole list, painting each one.
    QElapsedTimer scrolling;
    scrolling.start();
    double longestWait = 0;
    int waits = 0;
    int largestCache = 0;
    for (int first = 0; first < rows; first += ScreenRows) {
        // Lets queued events reach the model between screens, as a view gets between paints.
        QCoreApplication::processEvents();
        // Only screens with missing cells are fetched and timed; the longest such wait is kept.
        // The largest cache size is kept for every screen.
        if (!paintScreen(*model, first)) {
            ++waits;
            // The last screen ends at rows - 1.
            longestWait = std::max(longestWait, timedFetch(*model, first, std::min(first + ScreenRows, rows) - 1));
        }
        largestCache = std::max(largestCache, model->cachedChunkCount());
    }
    const double scrollMs = elapsedMs(scrolling);
    report(kind, QStringLiteral("scroll the whole list screen by screen"),
           QStringLiteral("%1 s, %2 screens waited, longest wait %3, at most %4 chunks cached")
               .arg(scrollMs / 1000, 0, 'f', 2)
               .arg(waits)
               .arg(ms(longestWait))
               .arg(largestCache));
    const qint64 peakAfter = statusKib("VmHWM");
    model.reset();
    report(kind, QStringLiteral("peak resident memory (VmHWM) before the model"), mib(peakBefore));
    report(kind, QStringLiteral("peak resident memory (VmHWM) after all of the above"),
           QStringLiteral("%1 (+%2)").arg(mib(peakAfter), mib(peakAfter - peakBefore)));
}

// The stock model on the same list, for comparison.
void measureQueryModel(DatabaseKind kind, const QSqlDatabase &db)
{
    const KeysetQuery query = journalQuery();
    const QString keys = query.keyColumns().join(QStringLiteral(", "));
    resetPeak();
    const qint64 peakBefore = statusKib("VmHWM");
    QElapsedTimer timer;
    timer.start();
    QSqlQueryModel model;
    QSqlQuery statement(db);
    // Uses only the first condition and its first value, the date bound that journalQuery adds.
    // The ORDER BY uses the key columns in the same order.
    statement.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                          .arg(query.selectList(), query.from(), query.conditions().first(), keys));
    statement.bindValue(0, query.conditionValues().first());
    if (!statement.exec())
        throw Failure{statement.lastError().text()};
    model.setQuery(std::move(statement));
    // Reading a cell of row 39 stands for the first screen, and the timing stops there.
    model.data(model.index(ScreenRows - 1, 0));
    const double firstScreen = elapsedMs(timer);
    const qint64 peakAfter = statusKib("VmHWM");
    report(kind, QStringLiteral("QSqlQueryModel: first screen"),
           QStringLiteral("%1, peak +%2").arg(ms(firstScreen), mib(peakAfter - peakBefore)));
}

void run(DatabaseKind kind)
{
    TestDatabase database(kind);
    if (!database.errorText().isEmpty()) {
        // An engine that cannot be set up is reported as not measured, and the other engine still
        // runs.
        report(kind, QStringLiteral("not measured"), database.errorText());
        return;
    }
    QElapsedTimer filling;
    filling.start();
    fill(database.db(), kind);
    report(kind, QStringLiteral("filled %1 documents, %2 lines").arg(Documents).arg(Rows),
           QStringLiteral("%1 s").arg(filling.elapsed() / 1000.0, 0, 'f', 1));
    const BareFigures bare = measureBareStatements(kind, database.db(), database.config());
    measureModel(kind, database.config(), bare);
    measureQueryModel(kind, database.db());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // "sqlite" or "postgresql" measures one engine only.
    const QStringList engines = app.arguments().mid(1);
    try {
        if (engines.isEmpty() || engines.contains(QStringLiteral("sqlite")))
            run(DatabaseKind::Access);
        if (engines.isEmpty() || engines.contains(QStringLiteral("postgresql")))
            run(DatabaseKind::Sql);
    } catch (const Failure &failure) {
        out() << "failed: " << failure.text << Qt::endl;
        return 1;
    } catch (const DatabaseError &error) {
        out() << "failed: " << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
