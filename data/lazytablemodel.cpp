/*
 * Presents the rows of a KeysetQuery as a flat table whose chunks arrive from a LazyTableLoader
 * thread and are kept in a least-recently-used cache. data() and rowValues() answer from the cache
 * and, on a miss, request the chunk and return nothing until onChunkLoaded stores it and emits
 * dataChanged. reload() raises the generation, and every loader slot ignores signals of an older
 * one. The row count starts at zero, grows to the size of the first chunk, then follows
 * rowsCounted. fetchRowsBlocking and waitForCount run a nested event loop through waitForChange
 * until the needed signal arrives or the deadline passes.
 */
#include "data/lazytablemodel.h"

#include "data/lazytableloader.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lazyTableLog, "stock.lazytable")

LazyTableLoader::Settings loaderSettings(const LazyTableModel::Options &options)
{
    LazyTableLoader::Settings settings;
    settings.chunkRows = options.chunkRows;
    settings.keyScanSliceRows = options.keyScanSliceRows;
    settings.maxPendingRequests = options.maxPendingRequests;
    return settings;
}

} // namespace

LazyTableModel::LazyTableModel(const DatabaseConfig &config, QObject *parent)
    : LazyTableModel(config, Options(), parent)
{
}

LazyTableModel::LazyTableModel(const DatabaseConfig &config, const Options &options, QObject *parent)
    : QAbstractTableModel(parent), m_config(config), m_options(options),
      m_loader(std::make_unique<LazyTableLoader>(config, loaderSettings(options)))
{
    // The loader emits from its own thread, so these connections deliver the signals queued, on
    // the model's thread.
    connect(m_loader.get(), &LazyTableLoader::chunkLoaded, this, &LazyTableModel::onChunkLoaded);
    connect(m_loader.get(), &LazyTableLoader::rowsCounted, this, &LazyTableModel::onRowsCounted);
    connect(m_loader.get(), &LazyTableLoader::keysScanned, this,
            [this](quint64 generation, int) { onKeysScanned(generation); });
    connect(m_loader.get(), &LazyTableLoader::failed, this, &LazyTableModel::onFailed);
    // The thread opens its connection now, so the first reload finds it ready.
    m_loader->start();
}

LazyTableModel::~LazyTableModel()
{
    // stop() must come first: without it the thread sleeps in nextJob and wait() never returns.
    m_loader->stop();
    m_loader->wait();
}

void LazyTableModel::reload(const KeysetQuery &query)
{
    beginResetModel();
    // Signals still queued for the older load carry the old generation and are ignored from here
    // on.
    ++m_generation;
    m_query = query;
    m_rowCount = 0;
    m_counted = false;
    m_keysScanned = false;
    m_failed = false;
    m_cache.clear();
    m_requested.clear();
    endResetModel();
    // load() always reads chunk 0, so marking it requested keeps data() from asking for it a
    // second time.
    m_requested.insert(0);
    m_loader->load(m_generation, query);
}

int LazyTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int LazyTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_query.columnNames().size());
}

QVariant LazyTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rowCount)
        return QVariant();
    const QVariantList values = rowValues(index.row());
    if (values.isEmpty())
        return QVariant();
    // Prefetching only starts from rows already shown, so a miss does not also request its
    // neighbour.
    prefetchNeighbour(index.row());
    return values.value(index.column());
}

QVariant LazyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_query.columnNames().size())
        return m_query.columnNames().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool LazyTableModel::isRowLoaded(int row) const
{
    const auto found = m_cache.constFind(row / m_options.chunkRows);
    // A short chunk holds fewer rows, so the offset must fall inside what actually arrived.
    return row >= 0 && row < m_rowCount && found != m_cache.constEnd() && row % m_options.chunkRows < found->rows.size();
}

QVariantList LazyTableModel::rowValues(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    const int chunk = row / m_options.chunkRows;
    // usedChunk also refreshes the chunk's place in the eviction order.
    const QList<QVariantList> *rows = usedChunk(chunk);
    if (!rows) {
        requestChunk(chunk);
        return {};
    }
    return rows->value(row % m_options.chunkRows);
}

QVariant LazyTableModel::value(int row, int column) const
{
    return rowValues(row).value(column);
}

QVariant LazyTableModel::value(int row, const QString &columnName) const
{
    return value(row, columnIndex(columnName));
}

int LazyTableModel::columnIndex(const QString &columnName) const
{
    const QStringList names = m_query.columnNames();
    for (int column = 0; column < names.size(); ++column) {
        if (names.at(column).compare(columnName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

bool LazyTableModel::fetchRowsBlocking(int first, int last, int timeoutMs)
{
    if (first < 0 || last < first)
        return false;
    const int firstChunk = first / m_options.chunkRows;
    const int lastChunk = last / m_options.chunkRows;
    // A range spanning more chunks than the cache holds would evict its own first chunks before
    // the last one arrived, so it is refused.
    if (lastChunk - firstChunk + 1 > m_options.cachedChunks) {
        qCWarning(lazyTableLog) << "rows" << first << "to" << last << "do not fit in the cache";
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (m_failed)
            return false;
        // Until the count arrives the range may lie past the known rows, so waiting continues.
        // Once counted, a range past the end can never be met.
        if (last < m_rowCount) {
            bool complete = true;
            for (int chunk = firstChunk; chunk <= lastChunk; ++chunk) {
                if (!usedChunk(chunk)) {
                    complete = false;
                    // Requests are repeated on every pass; requestChunk skips those already
                    // outstanding.
                    requestChunk(chunk);
                }
            }
            if (complete)
                return true;
        } else if (m_counted) {
            return false;
        }
        // Each wait uses only the time left, so the total stays within timeoutMs.
        if (deadline.hasExpired() || !waitForChange(int(deadline.remainingTime())))
            return false;
    }
}

bool LazyTableModel::waitForCount(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_counted && !m_failed) {
        if (deadline.hasExpired() || !waitForChange(int(deadline.remainingTime())))
            return false;
    }
    return m_counted;
}

// Runs the event loop until the model hears from its loader; false on timeout.
bool LazyTableModel::waitForChange(int timeoutMs)
{
    QEventLoop loop;
    bool heard = false;
    const auto wake = [&] {
        heard = true;
        loop.quit();
    };
    // Any of these signals may satisfy the caller, so each one ends the wait and the caller checks
    // again.
    const QMetaObject::Connection connections[] = {
        connect(this, &LazyTableModel::rowsLoaded, &loop, wake),
        connect(this, &LazyTableModel::counted, &loop, wake),
        connect(this, &LazyTableModel::keysScanned, &loop, wake),
        connect(this, &LazyTableModel::loadFailed, &loop, wake),
    };
    // The timer quits the loop without setting heard, which is how a timeout returns false.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
    return heard;
}

void LazyTableModel::onChunkLoaded(quint64 generation, int chunk, const QList<QVariantList> &rows)
{
    if (generation != m_generation)
        return;
    // Until the count arrives the list is as long as its first chunk.
    if (chunk == 0 && !m_counted && rows.size() > m_rowCount)
        resizeRows(int(rows.size()));
    storeChunk(chunk, rows);
}

void LazyTableModel::onRowsCounted(quint64 generation, int rows)
{
    if (generation != m_generation)
        return;
    resizeRows(rows);
    m_counted = true;
    emit counted(rows);
}

void LazyTableModel::onKeysScanned(quint64 generation)
{
    if (generation != m_generation)
        return;
    m_keysScanned = true;
    emit keysScanned();
}

void LazyTableModel::onFailed(quint64 generation, const QString &detail)
{
    if (generation != m_generation)
        return;
    m_failed = true;
    m_requested.clear();
    qCWarning(lazyTableLog).noquote() << detail;
    emit loadFailed(QStringLiteral("读取列表失败"), detail);
}

const QList<QVariantList> *LazyTableModel::usedChunk(int chunk) const
{
    const auto found = m_cache.find(chunk);
    if (found == m_cache.end())
        return nullptr;
    found->lastUse = ++m_useClock;
    return &found->rows;
}

void LazyTableModel::requestChunk(int chunk) const
{
    // After a failure nothing more is requested until reload(). A chunk already outstanding is not
    // asked for twice.
    if (m_failed || m_requested.contains(chunk))
        return;
    m_requested.insert(chunk);
    // Dropped chunks are forgotten here so that a later data() call can ask for them again.
    for (const int dropped : m_loader->requestChunk(m_generation, chunk))
        m_requested.remove(dropped);
}

// Asks for the next chunk (or the one before) while the view is still in
// the last (or first) quarter of this one, so scrolling rarely sees a gap.
void LazyTableModel::prefetchNeighbour(int row) const
{
    const int chunk = row / m_options.chunkRows;
    const int offset = row % m_options.chunkRows;
    int neighbour = -1;
    // With chunkRows 256, offsets 192 and above prefetch the next chunk, offsets below 64 the
    // previous one.
    if (offset >= m_options.chunkRows * 3 / 4)
        neighbour = chunk + 1;
    else if (offset < m_options.chunkRows / 4)
        neighbour = chunk - 1;
    if (neighbour < 0 || neighbour * m_options.chunkRows >= m_rowCount || m_cache.contains(neighbour))
        return;
    requestChunk(neighbour);
}

void LazyTableModel::storeChunk(int chunk, const QList<QVariantList> &rows)
{
    // Outstanding state is cleared even when the rows are then discarded, so the chunk can be
    // asked for again.
    m_requested.remove(chunk);
    const int first = chunk * m_options.chunkRows;
    // Rows past the known count are not announced: with 300 rows and chunkRows 256, chunk 1 covers
    // rows 256 to 299.
    const int last = std::min(first + int(rows.size()), m_rowCount) - 1;
    if (last < first)
        return;
    m_cache.insert(chunk, CachedChunk{rows, ++m_useClock});
    // The chunk just stored is never evicted, even when it has the oldest use.
    evictLeastRecentlyUsed(chunk);
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole});
    emit rowsLoaded(first, last);
}

void LazyTableModel::evictLeastRecentlyUsed(int keep)
{
    while (m_cache.size() > m_options.cachedChunks) {
        auto oldest = m_cache.end();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
            if (it.key() != keep && (oldest == m_cache.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        m_cache.erase(oldest);
    }
}

void LazyTableModel::resizeRows(int rows)
{
    if (rows > m_rowCount) {
        beginInsertRows(QModelIndex(), m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
    } else if (rows < m_rowCount) {
        beginRemoveRows(QModelIndex(), rows, m_rowCount - 1);
        m_rowCount = rows;
        // Only chunks starting at or past the new end are dropped. A chunk straddling the end
        // stays, and rowValues bounds its rows by m_rowCount.
        m_cache.removeIf([&](QHash<int, CachedChunk>::iterator entry) { return entry.key() * m_options.chunkRows >= rows; });
        endRemoveRows();
    }
}
