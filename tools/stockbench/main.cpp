// Saving stock documents from several stations at once, beside the bare
// balance upserts the same documents cause, on either engine; and saving
// into a real company folder until killed, with a check that what a kill
// left behind is whole. Both run their statements through the kept prepared
// statements of the data layer, so the ratio measures the document path.
// Several stations each save a kind of their own (purchase receipt, sales
// issue, production requisition, transfer, in turn), as clerks at different
// desks do, unless --kind puts them all on one kind.
//
// With --rounds N the bare run and the documents' run take turns N times,
// and the ratio is the median of the rounds': on a small machine one bare
// run alone swings with where the scheduler puts the stations.
//
//   stockbench save [--engine sqlite|postgresql] [--stations N] [--documents N] [--kind CODE] [--rounds N]
//   stockbench save --company DIR [--stations N] [--documents N] [--kind CODE]
//   stockbench verify --company DIR
#include "tools/stockbench/journalbench.h"
#include "tools/stockbench/pricebench.h"
#include "tools/stockbench/printbench.h"
#include "tools/stockbench/rebuildbench.h"
#include "tools/stockbench/reportbench.h"
#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/keyallocator.h"
#include "data/preparedstatement.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/transactionguard.h"
#include "documents/documentstore.h"
#include "documents/documentvalidator.h"
#include "tests/support/testdatabase.h"
#include "tools/stockbench/benchdocuments.h"
#include "tools/stockbench/benchmasters.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

namespace {

// Number of materials asked for in a scratch database; saveOnScratch passes it as both counts to
// BenchMasters::prepare.
constexpr int ScratchMaterials = 300;
// Number of materials asked for when saving into a company folder; the second count passed with it
// is AddedToACompany.
constexpr int CompanyMaterials = 300;
// A company without materials gets a few, so that a run killed early has
// written them before its first document.
constexpr int AddedToACompany = 20;
// Passed to masters.draft for every draft, so every bench document is drafted under the same user
// id.
constexpr int AdministratorId = 1;

// Thrown by parse and positiveNumber and caught in main, which prints the text when it is not
// empty, then UsageText, and exits with 2. An empty text, as when no command is given, prints only
// the usage.
struct Usage
{
    QString text;
};

// A function-local static, so the stream on stdout is made on first use and every report writes
// through the same one.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// A negative field width in QString::arg left-aligns, so the figure is padded with spaces to 44
// characters and the values line up in one column.
void report(const QString &figure, const QString &value)
{
    out() << QStringLiteral("%1  %2").arg(figure, -44).arg(value) << Qt::endl;
}

// One decimal below 100, none from 100 up: 42.37 gives "42.4 /s" and 1234.6 gives "1235 /s".
QString perSecond(double value)
{
    return QStringLiteral("%1 /s").arg(value, 0, 'f', value < 100 ? 1 : 0);
}

QString msEach(qint64 nanoseconds, int count)
{
    return QStringLiteral("%1 ms").arg(count > 0 ? nanoseconds / 1e6 / count : 0.0, 0, 'f', 3);
}

struct Options
{
    QString command;
    // Stays Access unless --engine is given; engineName labels every kind but Sql as SQLite.
    DatabaseKind engine = DatabaseKind::Access;
    int stations = 1;
    int documents = 2000;
    int kind = 0; // 0: one kind per station
    // Read only by saveOnScratch; a save into a company folder makes a single run.
    int rounds = 1;
    // When set, save goes to saveIntoCompany instead of a scratch database; verify refuses to run
    // without it.
    QString company;
};

// Rejects text toInt cannot read as well as zero and negatives, so "abc", "0" and "-3" all end in
// a Usage naming the option and the text given.
int positiveNumber(const QString &option, const QString &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 1)
        throw Usage{QStringLiteral("%1 needs a positive number, not \"%2\"").arg(option, value)};
    return number;
}

// arguments[0] is the program and arguments[1] the command; the rest are read in pairs of option
// and value, in any order, and an option given twice keeps its last value. Options the command
// does not use, such as --engine with verify, are accepted and ignored.
Options parse(const QStringList &arguments)
{
    Options options;
    // Without a command there is nothing to name in the message, so the Usage carries no text.
    if (arguments.size() < 2)
        throw Usage{};
    options.command = arguments.at(1);
    if (options.command != QLatin1String("save") && options.command != QLatin1String("verify"))
        throw Usage{QStringLiteral("unknown command \"%1\"").arg(options.command)};
    for (int i = 2; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        // Every option takes a value, so an option in last place is an error; the ++i below
        // consumes the value so the loop moves on to the next option.
        if (i + 1 >= arguments.size())
            throw Usage{QStringLiteral("%1 needs a value").arg(option)};
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--engine")) {
            if (value != QLatin1String("sqlite") && value != QLatin1String("postgresql"))
                throw Usage{QStringLiteral("--engine is sqlite or postgresql")};
            // Only the two names checked just above reach engineNamed.
            options.engine = TestDatabase::engineNamed(value);
        } else if (option == QLatin1String("--stations")) {
            options.stations = positiveNumber(option, value);
        } else if (option == QLatin1String("--documents")) {
            options.documents = positiveNumber(option, value);
        } else if (option == QLatin1String("--kind")) {
            options.kind = positiveNumber(option, value);
            // Refusing codes forCode does not know here is what lets kindOfStation and kindsOf
            // dereference its result without a check.
            if (!DocumentKind::forCode(options.kind))
                throw Usage{QStringLiteral("no document kind %1 (1, 2, 9, 11, 21, 30, 31, 39, 41)").arg(value)};
        } else if (option == QLatin1String("--rounds")) {
            options.rounds = positiveNumber(option, value);
        } else if (option == QLatin1String("--company")) {
            options.company = value;
        } else {
            throw Usage{QStringLiteral("unknown option %1").arg(option)};
        }
    }
    // save may run without a folder on a scratch database; verify has nothing to check without
    // one.
    if (options.command == QLatin1String("verify") && options.company.isEmpty())
        throw Usage{QStringLiteral("verify needs --company DIR")};
    return options;
}

// The kind station `station` saves.
const DocumentKind &kindOfStation(const Options &options, int station)
{
    // Without --kind the stations take these four in turn by index: station 0 purchase receipt, 1
    // sales issue, 2 production issue, 3 transfer, 4 purchase receipt again.
    static const int own[] = {DocumentKind::PurchaseReceipt, DocumentKind::SalesIssue, DocumentKind::ProductionIssue,
                              DocumentKind::Transfer};
    // A --kind code replaces the rotation for every station; parse has already refused codes
    // forCode does not know.
    const int code = options.kind != 0 ? options.kind : own[station % 4];
    return *DocumentKind::forCode(code);
}

// The distinct kind codes in order of first station: six stations without --kind give the four
// rotated kinds, and any count with --kind gives one. The checks and the kinds line of the report
// both use this list.
QList<int> kindsOf(const Options &options)
{
    QList<int> kinds;
    for (int station = 0; station < options.stations; ++station) {
        const int code = kindOfStation(options, station).code;
        if (!kinds.contains(code))
            kinds << code;
    }
    return kinds;
}

// Both file names are resolved to absolute paths under the folder; runStations hands the whole
// config to ConnectionFactory::openBusiness, while openCompany uses only businessFile.
DatabaseConfig companyConfig(const QString &folder)
{
    const QDir dir(folder);
    DatabaseConfig config;
    config.kind = DatabaseKind::Access;
    config.businessFile = dir.absoluteFilePath(QStringLiteral("ddd1.mdb"));
    config.layoutFile = dir.absoluteFilePath(QStringLiteral("qhcksz.mdb"));
    return config;
}

// A connection of the calling thread's own, dropped when the holder goes.
class StationConnection
{
public:
    // The UUID in Id128 form makes the name unique, so each thread registers its own entry in Qt's
    // connection list. openBusiness may throw DatabaseError, which runStations catches.
    explicit StationConnection(const DatabaseConfig &config)
        : m_name(QStringLiteral("station-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        m_db = ConnectionFactory::openBusiness(config, m_name);
    }
    // Qt's removeDatabase expects no QSqlDatabase to refer to the connection any more, so the
    // member handle is closed and reset before the name is removed.
    ~StationConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    StationConnection(const StationConnection &) = delete;
    StationConnection &operator=(const StationConnection &) = delete;

    // Returns a copy of the shared handle; copies must be gone before the holder is destroyed, as
    // they are in runStations, where the work finishes first.
    QSqlDatabase db() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// What one station did.
struct StationResult
{
    // Documents saved, or, in a bare run, transactions committed.
    int done = 0;
    // Includes the station's whole share when its connection could not be opened, since
    // runStations then sets it to the count without running the work.
    int refused = 0;
    QString firstRefusal;
    // Id and bill number of each saved document, in save order; bare runs leave both empty, so
    // their checks see no documents.
    QList<int> ids;
    QStringList billNumbers;
    // Nanoseconds summed over the station's documents per phase; bare runs fill only saveNs.
    qint64 numberNs = 0;
    qint64 validateNs = 0;
    qint64 saveNs = 0;
};

struct RunResult
{
    QList<StationResult> stations;
    // Wall-clock time of the whole run from the start signal to the last join, not a sum over the
    // stations.
    double seconds = 0;

    int done() const
    {
        int sum = 0;
        for (const StationResult &station : stations)
            sum += station.done;
        return sum;
    }
    int refused() const
    {
        int sum = 0;
        for (const StationResult &station : stations)
            sum += station.refused;
        return sum;
    }
    QString firstRefusal() const
    {
        for (const StationResult &station : stations) {
            if (!station.firstRefusal.isEmpty())
                return station.firstRefusal;
        }
        return {};
    }
    // Documents per wall second, zero when no time was measured.
    double rate() const { return seconds > 0 ? done() / seconds : 0; }

    // Adds a later run of the same work, as if its stations had been more.
    void absorb(const RunResult &later)
    {
        // After absorbing, seconds and done are totals, so rate() pools the rounds: 1000 documents
        // in 2 s and 1000 in 3 s give 400/s, not the 416.7/s average of the two rates.
        stations << later.stations;
        seconds += later.seconds;
    }
};

using StationWork = std::function<void(const QSqlDatabase &db, int station, int count, StationResult &result)>;

// Runs the work on `stations` threads at once, each on a connection of its
// own opened before the clock starts; the clock stops when the last ends.
RunResult runStations(const DatabaseConfig &config, int stations, int total, const StationWork &work)
{
    RunResult run;
    // Sized before any thread starts, so each thread writes only its own slot by index and nothing
    // else is shared while the work runs.
    run.stations.resize(stations);
    // One count per station plus one for the main thread, which arrives last and so waits until
    // every connection has been opened or has failed.
    std::latch ready(stations + 1);
    std::latch start(1);
    std::vector<std::thread> threads;
    for (int station = 0; station < stations; ++station) {
        // The total is split as evenly as it goes, the first stations taking the remainder: 10
        // documents over 4 stations gives 3, 3, 2, 2.
        const int count = total / stations + (station < total % stations ? 1 : 0);
        // Captures run, the latches, config and work by reference; all outlive the threads because
        // every thread is joined before this function returns.
        threads.emplace_back([&, station, count] {
            StationResult &result = run.stations[station];
            std::unique_ptr<StationConnection> connection;
            try {
                // Opened before the start signal, so the time to connect stays out of the measured
                // seconds.
                connection = std::make_unique<StationConnection>(config);
            } catch (const DatabaseError &error) {
                // A station that cannot connect counts its whole share as refused and skips the
                // work, but still counts down below so the main thread is not left waiting.
                result.refused = count;
                result.firstRefusal = error.message();
            }
            ready.count_down();
            start.wait();
            if (connection)
                work(connection->db(), station, count, result);
        });
    }
    // The clock starts only after this returns, i.e. once every station is ready.
    ready.arrive_and_wait();
    QElapsedTimer clock;
    clock.start();
    // Releases every station waiting at start.wait() at once.
    start.count_down();
    for (std::thread &thread : threads)
        thread.join();
    // Read after the last join, so the time is that of the slowest station; each connection is
    // closed at the end of its thread's lambda, so closing falls inside the measured time.
    run.seconds = clock.nsecsElapsed() / 1e9;
    return run;
}

// Counts every refusal but keeps the reason of the first one only.
void noteRefusal(StationResult &result, const QString &why)
{
    ++result.refused;
    if (result.firstRefusal.isEmpty())
        result.firstRefusal = why;
}

// As a document window saves: the next number shown for a new document,
// the checks, then the store's one transaction.
StationWork documentSaves(const BenchMasters &masters, const Options &options, quint32 seed)
{
    // masters and options are captured by reference and must outlive the returned work; both
    // callers keep them alive across runStations. The seed plus the station index gives each
    // station its own reproducible sequence.
    return [&masters, &options, seed](const QSqlDatabase &db, int station, int count, StationResult &result) {
        const DocumentKind &kind = kindOfStation(options, station);
        QRandomGenerator random(seed + quint32(station));
        // Store and validator are made per station on that station's own connection.
        DocumentStore store(db);
        const DocumentValidator validator(db, kind);
        for (int i = 0; i < count; ++i) {
            // Drafting happens before the timer starts, so none of the three phase times includes
            // it.
            DocumentDraft draft = masters.draft(kind, AdministratorId, random);
            try {
                QElapsedTimer timer;
                timer.start();
                // The number is taken first so the checks see the draft as the window would show
                // it.
                draft.billNo = store.nextBillNo(kind);
                result.numberNs += timer.nsecsElapsed();
                timer.restart();
                const std::optional<DocumentProblem> problem = validator.check(draft, DocumentValidator::Mode::NewDocument);
                result.validateNs += timer.nsecsElapsed();
                // A draft the checks refuse is counted as refused and never reaches the store.
                if (problem) {
                    noteRefusal(result, problem->message);
                    continue;
                }
                timer.restart();
                // The id and number recorded are those save returns, which is what checkDocuments
                // compares with the stored rows.
                const DocumentStore::Saved saved = store.save(kind, draft);
                result.saveNs += timer.nsecsElapsed();
                result.ids << saved.id;
                result.billNumbers << saved.billNo;
                ++result.done;
            } catch (const DatabaseError &error) {
                // A database error in any of the three steps refuses only this document, with up
                // to 300 characters of detail, and the loop goes on to the next.
                noteRefusal(result, error.message() + QStringLiteral(" | ") + error.detail().left(300));
            }
        }
    };
}

// The balance changes of the same documents without the documents: five
// upserts of one warehouse in one transaction per document, in the ledger's
// row order.
StationWork bareUpserts(const BenchMasters &masters, quint32 seed)
{
    return [&masters, seed](const QSqlDatabase &db, int station, int count, StationResult &result) {
        QRandomGenerator random(seed + quint32(station));
        StockLedger ledger(db);
        // Every bare change goes to the first warehouse of the masters.
        const int warehouse = masters.warehouseIds().first();
        for (int i = 0; i < count; ++i) {
            QList<QPair<int, Decimal>> changes;
            for (int line = 0; line < BenchMasters::LinesPerDocument; ++line) {
                const BenchMasters::Material &material =
                    masters.materials().at(int(random.bounded(quint32(masters.materials().size()))));
                // bounded(3900u) yields 0 to 3899, so the unscaled quantity runs from 100 to 3999.
                changes.append({material.id, Decimal::fromScaled(__int128(100 + random.bounded(3900u)) * 100000000)});
            }
            // Sorted by item id so that every station applies its changes in the same ascending
            // row order.
            std::sort(changes.begin(), changes.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            // Started once before the retries, so a committed transaction's time includes any
            // failed attempts before it.
            QElapsedTimer timer;
            timer.start();
            // Tried again when another station held the database too long, as the store does.
            for (int attempt = 1;; ++attempt) {
                try {
                    TransactionGuard transaction(db);
                    for (const auto &[item, quantity] : changes)
                        ledger.add(item, warehouse, quantity);
                    transaction.commit();
                    // Added only on commit; time spent on a refused transaction is not counted.
                    result.saveNs += timer.nsecsElapsed();
                    ++result.done;
                    break;
                } catch (const DatabaseError &error) {
                    if (attempt < KeyAllocator::DefaultAttempts && error.isTransientConflict())
                        continue;
                    noteRefusal(result, error.message());
                    break;
                }
            }
        }
    };
}

using Balances = QMap<QPair<int, int>, Decimal>;

// Reads every row as a map from (item, stock) to quantity.
Balances balances(const QSqlDatabase &db)
{
    Balances result;
    const Sql::Rows rows = Sql::rows(db, QStringLiteral("SELECT FItemID, FStockID, FQty FROM CK_ICInventory"));
    for (const Sql::Row &row : rows) {
        const Decimal quantity = row.decimalOrZero(QStringLiteral("FQty"));
        // The rebuild leaves out pairs that come to zero; the ledger keeps them as zero.
        if (!quantity.isZero())
            result.insert({int(row.integer(QStringLiteral("FItemID"))), int(row.integer(QStringLiteral("FStockID")))}, quantity);
    }
    return result;
}

struct BalanceCheck
{
    int pairs = 0;
    // Pairs present on either side whose two values are not equal.
    int differing = 0;
    double rebuildMs = 0;
};

// The stored balances against a rebuild from every document, which is
// rolled back again, so the company is left as it was.
BalanceCheck compareWithRebuild(const QSqlDatabase &db)
{
    // The guard is never committed, so the rebuild is dropped when it goes out of scope.
    TransactionGuard transaction(db);
    // Read inside the same transaction before the rebuild overwrites the table.
    const Balances stored = balances(db);
    QElapsedTimer clock;
    clock.start();
    // Only the rebuild itself is timed, not the two reads around it.
    StockLedger(db).rebuild();
    BalanceCheck check;
    check.rebuildMs = clock.nsecsElapsed() / 1e6;
    const Balances rebuilt = balances(db);
    check.pairs = int(rebuilt.size());
    // The union of both key sets, so a pair found on one side only is compared with the default
    // Decimal that value() returns.
    QSet<QPair<int, int>> keys;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        keys.insert(it.key());
    for (auto it = rebuilt.begin(); it != rebuilt.end(); ++it)
        keys.insert(it.key());
    for (const QPair<int, int> &key : keys) {
        if (stored.value(key) != rebuilt.value(key))
            ++check.differing;
    }
    return check;
}

struct DocumentCheck
{
    int stored = 0;
    int missing = 0;          // reported saved but not stored
    int duplicateIds = 0;     // the same id reported twice
    int duplicateNumbers = 0; // the same bill number reported twice
    bool numbersConsecutive = true;
};

// Reported ids and numbers are pooled across stations, and each repeat adds one, so an id reported
// three times counts twice. Stored rows are then read kind by kind for the run's kinds.
DocumentCheck checkDocuments(const QSqlDatabase &db, const QList<int> &kinds, const RunResult &run)
{
    DocumentCheck check;
    QSet<int> ids;
    QSet<QString> numbers;
    for (const StationResult &station : run.stations) {
        for (const int id : station.ids) {
            if (ids.contains(id))
                ++check.duplicateIds;
            ids.insert(id);
        }
        for (const QString &number : station.billNumbers) {
            if (numbers.contains(number))
                ++check.duplicateNumbers;
            numbers.insert(number);
        }
    }
    QSet<int> storedIds;
    for (const int code : kinds) {
        const DocumentKind &kind = *DocumentKind::forCode(code);
        QList<qint64> sequences;
        const Sql::Rows rows =
            Sql::rows(db, QStringLiteral("SELECT FInterID, FBillNo FROM CK_StockBill WHERE FTranType = ?"), {kind.code});
        for (const Sql::Row &row : rows) {
            storedIds.insert(int(row.integer(QStringLiteral("FInterID"))));
            // The number's kind prefix is cut off and the rest read as an integer; text that is
            // not a number reads as 0.
            sequences << row.text(QStringLiteral("FBillNo")).mid(kind.prefix.size()).toLongLong();
        }
        check.stored += int(rows.size());
        std::sort(sequences.begin(), sequences.end());
        // Sorted sequences must be exactly 1, 2, …, n: 1, 2, 4 fails at the third place, where 3
        // is expected.
        for (int i = 0; i < sequences.size(); ++i) {
            if (sequences.at(i) != i + 1)
                check.numbersConsecutive = false;
        }
    }
    // Ids reported as saved that no stored row of the run's kinds carries.
    for (const int id : ids) {
        if (!storedIds.contains(id))
            ++check.missing;
    }
    return check;
}

void reportRun(const QString &what, const RunResult &run)
{
    report(what, QStringLiteral("%1 in %2 s = %3")
                     .arg(run.done())
                     .arg(run.seconds, 0, 'f', 2)
                     .arg(perSecond(run.rate())));
    // The refusal line is printed only when something was refused.
    if (run.refused() > 0)
        report(what + QStringLiteral(" refused"), QStringLiteral("%1, first: %2").arg(run.refused()).arg(run.firstRefusal()));
}

void reportPhases(const RunResult &run)
{
    qint64 number = 0;
    qint64 validate = 0;
    qint64 save = 0;
    for (const StationResult &station : run.stations) {
        number += station.numberNs;
        validate += station.validateNs;
        save += station.saveNs;
    }
    // Each phase's sum over all stations is divided by the documents saved, at least 1; time spent
    // on refused drafts stays in the sums.
    const int done = std::max(1, run.done());
    report(QStringLiteral("  per document: next number"), msEach(number, done));
    report(QStringLiteral("  per document: checks"), msEach(validate, done));
    report(QStringLiteral("  per document: store save"), msEach(save, done));
}

// Prints the checks after a run; returns the number of lost updates.
int reportChecks(const QSqlDatabase &db, const QList<int> &kinds, const RunResult &run, bool freshCompany)
{
    // Documents are checked before the rebuild; the rebuild is rolled back either way.
    const DocumentCheck documents = checkDocuments(db, kinds, run);
    const BalanceCheck balance = compareWithRebuild(db);
    report(QStringLiteral("documents stored"), QStringLiteral("%1 (reported saved %2)").arg(documents.stored).arg(run.done()));
    report(QStringLiteral("ids and numbers distinct"),
           QStringLiteral("%1 (duplicate ids %2, duplicate numbers %3)")
               .arg(documents.duplicateIds + documents.duplicateNumbers == 0 ? QStringLiteral("yes") : QStringLiteral("no"))
               .arg(documents.duplicateIds)
               .arg(documents.duplicateNumbers));
    // Consecutive numbering only makes sense when numbering began at 1 with this run, so the line
    // is printed only when the caller says so.
    if (freshCompany)
        report(QStringLiteral("numbers consecutive from 1, per kind"), documents.numbersConsecutive ? QStringLiteral("yes") : QStringLiteral("no"));
    report(QStringLiteral("balances equal a rebuild"),
           QStringLiteral("%1 (%2 pairs, %3 differ)")
               .arg(balance.differing == 0 ? QStringLiteral("yes") : QStringLiteral("no"))
               .arg(balance.pairs)
               .arg(balance.differing));
    report(QStringLiteral("rebuild of every balance"), QStringLiteral("%1 ms").arg(balance.rebuildMs, 0, 'f', 1));
    // Everything counted here would mean a saved document or balance change did not land as
    // reported; the same figure decides the exit code in saveOnScratch.
    const int lost = balance.differing + documents.missing + documents.duplicateIds + documents.duplicateNumbers;
    report(QStringLiteral("lost updates"), QString::number(lost));
    return lost;
}

double msPerCall(int calls, const std::function<void()> &work)
{
    // One untimed call first, then `calls` timed calls averaged; calls must be at least 1.
    work(); // warm the caches
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < calls; ++i)
        work();
    return clock.nsecsElapsed() / 1e6 / calls;
}

// What one statement costs on this connection, by the way it is run: the
// floor under every figure above.
void reportStatementCosts(const QSqlDatabase &db, const DocumentKind &kind, int itemId)
{
    constexpr int Calls = 300;
    const QString byId = QStringLiteral("SELECT FNumber FROM ta_lb_wl WHERE FItemID = ?");
    // The same lookup run three ways: with a bound value, with the value written into the text,
    // and through one PreparedStatement.
    report(QStringLiteral("one statement with values (Sql::scalar)"),
           QStringLiteral("%1 ms").arg(msPerCall(Calls, [&] { Sql::scalar(db, byId, {itemId}); }), 0, 'f', 3));
    report(QStringLiteral("one statement without values"),
           QStringLiteral("%1 ms").arg(msPerCall(Calls, [&] {
               Sql::scalar(db, QStringLiteral("SELECT FNumber FROM ta_lb_wl WHERE FItemID = %1").arg(itemId));
           }), 0, 'f', 3));
    // Prepared once outside the timed loop, so only its executions are measured.
    PreparedStatement prepared(db, byId);
    report(QStringLiteral("one run of a prepared statement"),
           QStringLiteral("%1 ms").arg(msPerCall(Calls, [&] { prepared.rows({itemId}); }), 0, 'f', 3));
    const DocumentStore store(db);
    // Taken after the run, when the database already holds its documents; only 30 calls are timed.
    report(QStringLiteral("next bill number after the run"),
           QStringLiteral("%1 ms").arg(msPerCall(Calls / 10, [&] { store.nextBillNo(kind); }), 0, 'f', 3));
}

QString engineName(DatabaseKind kind)
{
    // Every kind but Sql, the default Access included, is labelled SQLite (WAL).
    return kind == DatabaseKind::Sql ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite (WAL)");
}

QString kindsText(const Options &options)
{
    QStringList kinds;
    for (const int code : kindsOf(options)) {
        const DocumentKind &kind = *DocumentKind::forCode(code);
        kinds << QStringLiteral("%1 %2").arg(kind.code).arg(kind.title);
    }
    return QStringLiteral("%1, %2 lines a document").arg(kinds.join(QStringLiteral(", "))).arg(BenchMasters::LinesPerDocument);
}

int saveOnScratch(const Options &options)
{
    // Station 0's kind is used only for the bill-number timing at the end.
    const DocumentKind &kind = kindOfStation(options, 0);
    report(QStringLiteral("engine"), engineName(options.engine));
    report(QStringLiteral("stations"), QString::number(options.stations));
    report(QString::fromLatin1(options.kind != 0 || options.stations == 1 ? "kind" : "kinds (one per station)"), kindsText(options));

    // Two separate scratch databases: the bare upserts change balances without any document, so on
    // the same database the rebuild comparison would find those pairs differing.
    TestDatabase bareDatabase(options.engine);
    TestDatabase database(options.engine);
    // Either database failing to be made ends the run with exit code 1 before any measuring.
    for (const TestDatabase *made : {&bareDatabase, &database}) {
        if (!made->errorText().isEmpty()) {
            report(QStringLiteral("not measured"), made->errorText());
            return 1;
        }
    }
    const BenchMasters masters = BenchMasters::prepare(database.db(), ScratchMaterials, ScratchMaterials);

    RunResult bare;
    RunResult saves;
    QList<double> ratios;
    for (int round = 0; round < options.rounds; ++round) {
        // Each round's base seed is 1000 above the previous round's, and each station adds its
        // index to it, so round 2, station 3 uses the first round's base plus 2003.
        const quint32 seed = 20240601 + quint32(round) * 1000;
        const RunResult bareRound =
            runStations(bareDatabase.config(), options.stations, options.documents, bareUpserts(masters, seed));
        const RunResult savesRound =
            runStations(database.config(), options.stations, options.documents, documentSaves(masters, options, seed));
        // Documents' rate over the bare rate, e.g. 200/s against 800/s gives 0.25; 0 when the bare
        // run saved nothing.
        ratios << (bareRound.rate() > 0 ? savesRound.rate() / bareRound.rate() : 0);
        if (options.rounds > 1)
            report(QStringLiteral("round %1").arg(round + 1),
                   QStringLiteral("bare %1, documents %2, ratio %3")
                       .arg(perSecond(bareRound.rate()), perSecond(savesRound.rate()))
                       .arg(ratios.constLast(), 0, 'f', 2));
        // The documents database is not emptied between rounds, so the pooled result lets the
        // checks cover every document of every round.
        bare.absorb(bareRound);
        saves.absorb(savesRound);
    }
    reportRun(QStringLiteral("bare upserts (5 per transaction)"), bare);
    reportRun(QStringLiteral("documents saved"), saves);
    reportPhases(saves);

    // Passed true: numbering starts at 1 on this scratch database and rounds only add to it.
    const int lost = reportChecks(database.db(), kindsOf(options), saves, true);
    reportStatementCosts(database.db(), kind, masters.materials().first().id);
    if (options.rounds > 1)
        report(QStringLiteral("ratio of the rounds, lowest to highest"),
               QStringLiteral("%1 to %2")
                   .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                   .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 2));
    // The median of the round ratios, printed last on a line of its own.
    out() << QStringLiteral("ratio %1").arg(BenchDocuments::median(ratios), 0, 'f', 2) << Qt::endl;
    // Exit code 1 when any update was lost or any document refused.
    return lost == 0 && saves.refused() == 0 ? 0 : 1;
}

QSqlDatabase openCompany(const DatabaseConfig &config)
{
    // Opens the business file directly under the fixed connection name "company"; the stations
    // open their own connections through runStations.
    return ConnectionFactory::openSqliteFile(config.businessFile, QStringLiteral("company"));
}

int saveIntoCompany(const Options &options)
{
    const DatabaseConfig config = companyConfig(options.company);
    // Masters are prepared on the company's own connection before any station starts.
    const BenchMasters masters = BenchMasters::prepare(openCompany(config), CompanyMaterials, AddedToACompany);
    const RunResult saves = runStations(config, options.stations, options.documents,
                                        documentSaves(masters, options, QRandomGenerator::system()->generate()));
    reportRun(QStringLiteral("documents saved"), saves);
    reportPhases(saves);
    return saves.refused() == 0 ? 0 : 1;
}

// What a kill may not leave behind: a document without all its lines, a
// line without its document, a balance that is not the sum of the documents.
int verifyCompany(const Options &options)
{
    const QSqlDatabase db = openCompany(companyConfig(options.company));
    // SQLite's integrity check returns the single row "ok" when it finds nothing wrong.
    const QString integrity = Sql::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
    const int documents = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")).toInt();
    // Documents whose stored line count disagrees with the lines actually stored under them.
    const int wrongCount = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill b WHERE b.FEntryCount <> "
                                                          "(SELECT COUNT(*) FROM CK_StockBillEntry e WHERE e.FInterID = b.FInterID)"))
                               .toInt();
    // Lines whose document header is not there.
    const int strayLines = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBillEntry e WHERE NOT EXISTS "
                                                          "(SELECT 1 FROM CK_StockBill b WHERE b.FInterID = e.FInterID)"))
                               .toInt();
    // Bench documents are told apart from the company's own by their note.
    const int benchDocuments =
        Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill WHERE FNote = ?"), {BenchMasters::note()}).toInt();
    // Bench documents whose header count or actual line count is not LinesPerDocument.
    const int notFiveLines =
        Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill b WHERE b.FNote = ? AND "
                                       "(b.FEntryCount <> ? OR (SELECT COUNT(*) FROM CK_StockBillEntry e WHERE e.FInterID = b.FInterID) <> ?)"),
                    {BenchMasters::note(), BenchMasters::LinesPerDocument, BenchMasters::LinesPerDocument})
            .toInt();
    // Surplus rows over distinct numbers, across all kinds: 10 rows with 8 distinct numbers give
    // 2; a row without a number adds one as well, since COUNT(DISTINCT) skips nulls.
    const int duplicateNumbers =
        Sql::scalar(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT FBillNo) FROM CK_StockBill")).toInt();
    // Runs in a transaction that is rolled back, so verify leaves the files as it found them.
    const BalanceCheck balance = compareWithRebuild(db);
    // The document counts are only reported; every other figure must be clean for the verdict to
    // be ok.
    const bool whole = integrity == QLatin1String("ok") && wrongCount == 0 && strayLines == 0 && notFiveLines == 0
        && duplicateNumbers == 0 && balance.differing == 0;
    out() << QStringLiteral("verify %1: %2 documents (%3 of the bench), integrity %4, line count wrong %5, lines without "
                            "document %6, bench documents not of %7 lines %8, duplicate numbers %9, balances %10 pairs, %11 differ "
                            "from a rebuild (%12 ms)")
                 .arg(whole ? QStringLiteral("ok") : QStringLiteral("FAILED"))
                 .arg(documents)
                 .arg(benchDocuments)
                 .arg(integrity)
                 .arg(wrongCount)
                 .arg(strayLines)
                 .arg(BenchMasters::LinesPerDocument)
                 .arg(notFiveLines)
                 .arg(duplicateNumbers)
                 .arg(balance.pairs)
                 .arg(balance.differing)
                 .arg(balance.rebuildMs, 0, 'f', 1)
          << Qt::endl;
    return whole ? 0 : 1;
}

const char *UsageText = "usage:\n"
                        "  stockbench save [--engine sqlite|postgresql] [--stations N] [--documents N] [--kind CODE] [--rounds N]\n"
                        "  stockbench save --company DIR [--stations N] [--documents N] [--kind CODE]\n"
                        "  stockbench verify --company DIR\n"
                        "  stockbench rebuild [--engine sqlite|postgresql] [--lines N]\n"
                        "  stockbench journal [--engine sqlite|postgresql]\n"
                        "  stockbench price [--engine sqlite|postgresql] [--lines N]\n"
                        "  stockbench reports [--engine sqlite|postgresql] [--lines N] [--only TEXT]\n"
                        "  stockbench print [--engine sqlite|postgresql] [--documents N]\n";

} // namespace

int main(int argc, char *argv[])
{
    // Checked on the raw arguments because the platform variable has to be set before
    // QGuiApplication is constructed; this branch runs outside the try below.
    if (argc > 1 && qstrcmp(argv[1], "print") == 0) {
        // Printing needs fonts and a paint engine, not a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return runPrintBench(app.arguments());
    }
    QCoreApplication app(argc, argv);
    try {
        const QStringList arguments = app.arguments();
        // These four commands get the full argument list and parse it themselves; Usage lives in
        // this file's unnamed namespace, so only parse's errors reach the Usage handler, while a
        // DatabaseError from any of them lands in the handler below.
        if (arguments.value(1) == QLatin1String("rebuild"))
            return runRebuildBench(arguments);
        if (arguments.value(1) == QLatin1String("journal"))
            return runJournalBench(arguments);
        if (arguments.value(1) == QLatin1String("price"))
            return runPriceBench(arguments);
        if (arguments.value(1) == QLatin1String("reports"))
            return runReportBench(arguments);
        // Everything else goes to parse, which throws Usage for a missing or unknown command.
        const Options options = parse(arguments);
        if (options.command == QLatin1String("verify"))
            return verifyCompany(options);
        if (!options.company.isEmpty())
            return saveIntoCompany(options);
        return saveOnScratch(options);
    } catch (const Usage &usage) {
        if (!usage.text.isEmpty())
            out() << usage.text << Qt::endl;
        out() << UsageText;
        return 2;
    } catch (const DatabaseError &error) {
        out() << "failed: " << error.message() << " | " << error.detail() << Qt::endl;
        return 1;
    }
}
