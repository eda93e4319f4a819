/*
 * Runs the loader thread. run() loops on nextJob(), which picks jobs under the mutex in this
 * order: stop, a new load, a finished count, the newest servable chunk request, a key-scan slice;
 * otherwise it sleeps on m_wake. The owner's calls and the counter's callback only fill the shared
 * fields under the mutex and wake the thread; m_current is touched by this thread alone. Every
 * chunk statement returns the query's columns followed by the key columns, and rememberKeys
 * records the boundary keys that make more chunks servable. Any DatabaseError or StatementFailure
 * ends the current load through failed().
 */
#include "data/lazytableloader.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/statementcache.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace {

// A statement the database refused, with the statement for the log.
struct StatementFailure
{
    QString detail;
};

QString detailOf(const DatabaseError &error)
{
    const QString engine = error.cause().text().trimmed();
    if (engine.isEmpty() || error.message().contains(engine))
        return error.message();
    return error.message() + QLatin1Char('\n') + engine;
}

[[noreturn]] void refuse(const QSqlQuery &query, const KeysetQuery::Statement &statement)
{
    throw StatementFailure{query.lastError().text() + QLatin1Char('\n') + statement.text};
}

// Runs a statement, kept prepared on the connection, and hands every row to
// `row`. The result is read to its end and finished before returning: on
// PostgreSQL the next statement on the connection would silently cut off a
// forward-only result still open.
void forEachRow(const QSqlDatabase &db, const KeysetQuery::Statement &statement, int columns,
                const std::function<void(const QSqlQuery &)> &row)
{
    std::shared_ptr<QSqlQuery> kept;
    try {
        // A statement that cannot be prepared is reported with the engine's text and the SQL, the
        // same shape refuse() gives an exec failure.
        kept = StatementCache::prepared(db, statement.text);
    } catch (const DatabaseError &error) {
        throw StatementFailure{error.cause().text() + QLatin1Char('\n') + statement.text};
    }
    QSqlQuery &query = *kept;
    const StatementCache::Run running(query);
    // Values are bound by position, in the order the statement's `?` appear.
    for (int i = 0; i < statement.values.size(); ++i)
        query.bindValue(i, statement.values.at(i));
    if (!query.exec())
        refuse(query, statement);
    // rememberKeys and withoutKeys find the key at index columnNames().size(), so a result with
    // any other width would put the wrong values into the key maps.
    if (query.record().count() != columns)
        throw StatementFailure{QStringLiteral("列表语句返回 %1 列，应为 %2 列。\n%3")
                                   .arg(query.record().count())
                                   .arg(columns)
                                   .arg(statement.text)};
    while (query.next())
        row(query);
    // next() also returns false on an error partway through the rows, so the loop ending does not
    // by itself mean the result was complete.
    if (query.lastError().isValid())
        refuse(query, statement);
}

QVariantList valuesOf(const QSqlQuery &query, int columns)
{
    QVariantList values;
    values.reserve(columns);
    for (int column = 0; column < columns; ++column)
        values << query.value(column);
    return values;
}

} // namespace

LazyTableLoader::LazyTableLoader(const DatabaseConfig &config, const Settings &settings, QObject *parent)
    : QThread(parent), m_config(config), m_settings(settings)
{
    // The callback runs on the counter's thread; counted() only stores the result under m_mutex
    // and wakes this thread.
    m_counter = std::make_unique<LazyTableCounter>(
        config, [this](quint64 generation, qint64 rows, const QString &failure) { counted(generation, rows, failure); });
}

LazyTableLoader::~LazyTableLoader()
{
    stop();
    wait();
    // The counter goes last: stop() has already told it to stop, and this thread, which may call
    // m_counter, has ended with wait().
    m_counter.reset();
}

void LazyTableLoader::counted(quint64 generation, qint64 rows, const QString &failure)
{
    QMutexLocker lock(&m_mutex);
    // A newer result overwrites one not yet taken; nextJob discards results whose generation is no
    // longer current.
    m_count = Count{generation, rows, failure};
    m_wake.wakeOne();
}

void LazyTableLoader::load(quint64 generation, const KeysetQuery &query)
{
    QMutexLocker lock(&m_mutex);
    // An unstarted load is overwritten, so only the newest load runs. Chunk requests of the older
    // generation go with it, and requestChunk ignores callers still using that generation.
    m_pendingLoad.emplace(generation, query);
    m_requestGeneration = generation;
    m_requests.clear();
    m_wake.wakeOne();
}

QList<int> LazyTableLoader::requestChunk(quint64 generation, int chunk)
{
    QMutexLocker lock(&m_mutex);
    if (generation != m_requestGeneration)
        return {};
    // A repeated request moves to the back and becomes the newest. With maxPendingRequests 16, a
    // seventeenth distinct request drops the oldest, and that chunk is returned so the owner can
    // ask for it again.
    m_requests.removeOne(chunk);
    m_requests.append(chunk);
    QList<int> dropped;
    while (m_requests.size() > m_settings.maxPendingRequests)
        dropped << m_requests.takeFirst();
    m_wake.wakeOne();
    return dropped;
}

void LazyTableLoader::stop()
{
    QMutexLocker lock(&m_mutex);
    m_stopping = true;
    m_wake.wakeOne();
    m_counter->stop();
}

void LazyTableLoader::run()
{
    // The thread id and a UUID together keep the connection name unique in the process.
    m_connectionName = QStringLiteral("lazytable-%1-%2")
                           .arg(quintptr(QThread::currentThreadId()), 0, 16)
                           .arg(QUuid::createUuid().toString(QUuid::Id128));
    try {
        openConnection();
    } catch (const DatabaseError &) {
        // Reported with the first load, which tries again.
    }
    for (;;) {
        int chunk = -1;
        const Job job = nextJob(chunk);
        if (job == Job::Stop)
            break;
        QString failure;
        try {
            switch (job) {
            case Job::Load:
                readFirstChunk();
                break;
            case Job::Counted: {
                QMutexLocker lock(&m_mutex);
                // The count is taken and cleared while the lock is held, so counted() can store
                // the next one while takeCount runs unlocked.
                const Count count = *std::exchange(m_count, std::nullopt);
                lock.unlock();
                takeCount(count.rows, count.failure);
                break;
            }
            case Job::Chunk:
                readChunk(chunk);
                break;
            case Job::ScanKeys:
                scanKeySlice();
                break;
            case Job::Stop:
                break;
            }
        } catch (const DatabaseError &error) {
            failure = detailOf(error);
        } catch (const StatementFailure &error) {
            failure = error.detail;
        }
        // A failure ends the current load. Once active is false, nextJob serves no chunks or scans
        // for it and drops its count, until load() starts a new one.
        if (!failure.isNull()) {
            m_current.active = false;
            emit failed(m_current.generation, failure);
        }
    }
    closeConnection();
}

LazyTableLoader::Job LazyTableLoader::nextJob(int &chunk)
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (m_stopping)
            return Job::Stop;
        if (m_pendingLoad) {
            // A fresh Current clears the row count, the key maps and the scan position of the
            // previous load.
            m_current = Current();
            m_current.generation = m_pendingLoad->first;
            m_current.query = m_pendingLoad->second;
            m_current.active = true;
            m_pendingLoad.reset();
            return Job::Load;
        }
        // A count is stale when no load is active or it belongs to another generation.
        if (m_count && (!m_current.active || m_count->generation != m_current.generation))
            m_count.reset(); // the count of an older load
        if (m_count)
            return Job::Counted;
        if (m_current.active) {
            // Requests are served from the newest back. Those not yet servable stay queued until a
            // later key makes them servable.
            for (qsizetype i = m_requests.size() - 1; i >= 0; --i) {
                if (isServable(m_requests.at(i))) {
                    chunk = m_requests.takeAt(i);
                    return Job::Chunk;
                }
            }
            // Key scanning only runs when nothing else is waiting, one slice per turn, so requests
            // that arrive between slices go first.
            if (!m_current.keysDone && m_settings.keyScanSliceRows > 0)
                return Job::ScanKeys;
        }
        m_wake.wait(&m_mutex);
    }
}

bool LazyTableLoader::isServable(int chunk) const
{
    // Chunk 0 reads from the start. The last chunk reads from the end once the count is known. Any
    // other chunk needs either the key before its first row or the key after its last row.
    return chunk == 0 || chunk == lastChunk() || m_current.startsAfter.contains(chunk)
           || m_current.endsBefore.contains(chunk);
}

int LazyTableLoader::lastChunk() const
{
    // With 1000 rows and chunkRows 256 this gives (999)/256 = 3, the chunk holding rows 768 to
    // 999. It gives -1 while the count is unknown (-1) or zero.
    return m_current.rowCount > 0 ? (m_current.rowCount - 1) / m_settings.chunkRows : -1;
}

void LazyTableLoader::openConnection()
{
    if (m_db.isOpen())
        return;
    // The old handle is dropped before a new connection is opened under the same name.
    m_db = QSqlDatabase();
    m_db = ConnectionFactory::openBusiness(m_config, m_connectionName);
}

void LazyTableLoader::closeConnection()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void LazyTableLoader::readFirstChunk()
{
    openConnection();
    // The counter thread starts with the first load and then serves every later one.
    if (!m_counter->isRunning())
        m_counter->start();
    const QList<QVariantList> rows = readChunkRows(m_current.query.firstChunkStatement(m_settings.chunkRows), false);
    rememberKeys(0, rows);
    emit chunkLoaded(m_current.generation, 0, withoutKeys(rows));
    // A full first chunk means more rows may follow. A shorter one is the whole list.
    if (rows.size() == m_settings.chunkRows) {
        // The key scan starts after the rows in hand.
        m_current.lastScannedKey = m_current.startsAfter.value(1);
        m_current.scannedKeys = m_settings.chunkRows;
        m_counter->count(m_current.generation, m_current.query.countStatement());
    } else {
        // The whole list is in hand: nothing to count or scan.
        m_current.rowCount = int(rows.size());
        m_current.keysDone = true;
        emit rowsCounted(m_current.generation, m_current.rowCount);
        emit keysScanned(m_current.generation, m_current.rowCount);
    }
}

void LazyTableLoader::takeCount(qint64 rows, const QString &failure)
{
    if (!failure.isNull())
        throw StatementFailure{failure};
    // A key scan that has ended already counted the rows later.
    if (m_current.keysDone)
        return;
    // Rows beyond what an int holds are clamped, e.g. a count of 3,000,000,000 becomes
    // 2,147,483,647.
    m_current.rowCount = int(std::min<qint64>(rows, std::numeric_limits<int>::max()));
    emit rowsCounted(m_current.generation, m_current.rowCount);
}

void LazyTableLoader::readChunk(int chunk)
{
    const KeysetQuery &query = m_current.query;
    const int size = m_settings.chunkRows;
    // The key that ends the chunk, when known, closes its range.
    const QVariantList lastKey = m_current.startsAfter.value(chunk + 1);
    QList<QVariantList> rows;
    // The branches follow isServable: a key before the chunk is preferred, so such reads run
    // forward in key order. Only without one is the chunk read backwards from the end or from the
    // key after it.
    if (chunk == 0)
        rows = readChunkRows(query.firstChunkStatement(size, lastKey), false);
    else if (m_current.startsAfter.contains(chunk))
        rows = readChunkRows(query.nextChunkStatement(m_current.startsAfter.value(chunk), size, lastKey), false);
    else if (chunk == lastChunk())
        rows = readChunkRows(query.lastChunkStatement(m_current.rowCount - chunk * size), true);
    else
        rows = readChunkRows(query.previousChunkStatement(m_current.endsBefore.value(chunk), size), true);
    rememberKeys(chunk, rows);
    emit chunkLoaded(m_current.generation, chunk, withoutKeys(rows));
}

void LazyTableLoader::scanKeySlice()
{
    const KeysetQuery &query = m_current.query;
    const int keyColumns = int(query.keyColumns().size());
    const int size = m_settings.chunkRows;
    int read = 0;
    QVariantList key(keyColumns);
    // The scan resumes after lastScannedKey, which starts as the last key of chunk 0, so it never
    // rereads rows already in hand.
    forEachRow(m_db, query.keyScanStatement(m_current.lastScannedKey, m_settings.keyScanSliceRows), keyColumns,
               [&](const QSqlQuery &row) {
                   for (int column = 0; column < keyColumns; ++column)
                       key[column] = row.value(column);
                   ++read;
                   // scannedKeys counts every key so far, chunk 0 included. When it reaches a
                   // multiple of size, this key is the last of a chunk and starts the next one:
                   // with size 256, key number 512 becomes startsAfter[2].
                   if (++m_current.scannedKeys % size == 0)
                       m_current.startsAfter.insert(m_current.scannedKeys / size, key);
               });
    // An empty slice keeps the previous position.
    if (read > 0)
        m_current.lastScannedKey = key;
    // A full slice may not be the end; the next idle turn continues from lastScannedKey.
    if (read == m_settings.keyScanSliceRows)
        return;
    m_current.keysDone = true;
    if (m_current.scannedKeys != m_current.rowCount) {
        // Rows came or went since the count: the scan is the newer word.
        m_current.rowCount = m_current.scannedKeys;
        emit rowsCounted(m_current.generation, m_current.rowCount);
    }
    emit keysScanned(m_current.generation, m_current.scannedKeys);
}

QList<QVariantList> LazyTableLoader::readChunkRows(const KeysetQuery::Statement &statement, bool newestFirst)
{
    // Every row carries the exposed columns followed by the key columns.
    const int columns = int(m_current.query.columnNames().size() + m_current.query.keyColumns().size());
    QList<QVariantList> rows;
    rows.reserve(m_settings.chunkRows);
    forEachRow(m_db, statement, columns, [&](const QSqlQuery &query) { rows << valuesOf(query, columns); });
    // Backward reads arrive nearest first and are reversed here into key order.
    if (newestFirst)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

void LazyTableLoader::rememberKeys(int chunk, const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return;
    const qsizetype keyStart = m_current.query.columnNames().size();
    // Only a full chunk gives the key that starts the next one. A short chunk is the last.
    if (rows.size() == m_settings.chunkRows)
        m_current.startsAfter.insert(chunk + 1, rows.last().mid(keyStart));
    // The first key of this chunk ends the one before it, which makes chunk - 1 servable by
    // previousChunkStatement.
    if (chunk > 0)
        m_current.endsBefore.insert(chunk - 1, rows.first().mid(keyStart));
}

QList<QVariantList> LazyTableLoader::withoutKeys(const QList<QVariantList> &rows) const
{
    const qsizetype columns = m_current.query.columnNames().size();
    QList<QVariantList> stripped;
    stripped.reserve(rows.size());
    for (const QVariantList &row : rows)
        stripped << row.first(columns);
    return stripped;
}
