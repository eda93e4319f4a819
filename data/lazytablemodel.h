#pragma once

#include "data/databaseconfig.h"
#include "data/keysetquery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <memory>

class LazyTableLoader;

// A read-only table over a list of any length that opens at once and keeps
// its memory flat: rows arrive in chunks read by key on a thread and a
// connection of the model's own, and only the most recently used chunks
// are kept.
//
// A row whose chunk is not here yet shows empty and asks for the chunk;
// dataChanged follows when it arrives. The row count grows from the first
// chunk to the full count once that is known. Values are raw: decimals as
// exact text, dates as the engine hands them over.
//
// A failed statement reaches the owner through loadFailed; the model never
// shows a message itself.
class LazyTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Options
    {
        int chunkRows = 256;
        int cachedChunks = 64;
        // Keys read per statement while the model learns where each chunk
        // starts; 0 learns nothing ahead, and rows are then reached only by
        // scrolling from either end of the list.
        int keyScanSliceRows = 16384;
        // Chunk requests kept waiting; older ones are dropped as the view moves on.
        int maxPendingRequests = 16;
    };

    explicit LazyTableModel(const DatabaseConfig &config, QObject *parent = nullptr);
    LazyTableModel(const DatabaseConfig &config, const Options &options, QObject *parent = nullptr);
    ~LazyTableModel() override;

    // Shows the rows of another statement; results of the older one are dropped.
    void reload(const KeysetQuery &query);
    const KeysetQuery &query() const { return m_query; }
    const Options &options() const { return m_options; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool isRowLoaded(int row) const;
    // The values of a row, or an empty list while its chunk is being read
    // (the chunk is asked for).
    QVariantList rowValues(int row) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &columnName) const;
    // The position of a column name, ignoring letter case; -1 when unknown.
    int columnIndex(const QString &columnName) const;

    // True once rowCount() is the full count rather than the first chunk's.
    bool isCounted() const { return m_counted; }
    // True once every chunk can be read with one statement.
    bool areKeysScanned() const { return m_keysScanned; }
    bool hasFailed() const { return m_failed; }
    int cachedChunkCount() const { return int(m_cache.size()); }

    // For tests and tools; windows follow rowsLoaded instead. Runs the event
    // loop until rows first..last are loaded (at most cachedChunks chunks);
    // false after an error, a timeout, or when the rows lie beyond the full
    // count.
    bool fetchRowsBlocking(int first, int last, int timeoutMs = 30000);
    // Runs the event loop until the full count is known; false after an error or a timeout.
    bool waitForCount(int timeoutMs = 30000);

signals:
    void rowsLoaded(int first, int last);
    void counted(int rows);
    void keysScanned();
    // message is the clerk's sentence, detail the statement and the engine's text.
    void loadFailed(const QString &message, const QString &detail);

private:
    struct CachedChunk
    {
        QList<QVariantList> rows;
        quint64 lastUse = 0;
    };

    void onChunkLoaded(quint64 generation, int chunk, const QList<QVariantList> &rows);
    void onRowsCounted(quint64 generation, int rows);
    void onKeysScanned(quint64 generation);
    void onFailed(quint64 generation, const QString &detail);

    // The chunk's rows, marked as used; nullptr when it is not here.
    const QList<QVariantList> *usedChunk(int chunk) const;
    void requestChunk(int chunk) const;
    void prefetchNeighbour(int row) const;
    void storeChunk(int chunk, const QList<QVariantList> &rows);
    void evictLeastRecentlyUsed(int keep);
    void resizeRows(int rows);
    bool waitForChange(int timeoutMs);

    const DatabaseConfig m_config;
    const Options m_options;
    std::unique_ptr<LazyTableLoader> m_loader;
    KeysetQuery m_query;
    quint64 m_generation = 0;
    int m_rowCount = 0;
    bool m_counted = false;
    bool m_keysScanned = false;
    bool m_failed = false;
    mutable QHash<int, CachedChunk> m_cache;
    mutable QSet<int> m_requested;
    mutable quint64 m_useClock = 0;
};
