#pragma once

#include "data/databaseconfig.h"
#include "data/keysetquery.h"
#include "data/lazytablecounter.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QThread>
#include <QVariantList>
#include <QWaitCondition>
#include <memory>
#include <optional>

// Reads the chunks of a LazyTableModel on a thread and a connection of its
// own, so the window never waits for the database.
//
// For each load it reads the first chunk and hands the count to a
// LazyTableCounter, which runs it on a connection of its own, so a new load
// never waits for the count of an older one; it serves chunk requests newest
// first; while idle it scans the keys alone, in slices, and
// keeps the key that ends each chunk, so that any chunk can be read after
// its predecessor's last key. Before that scan reaches a chunk, the chunk is
// served when a neighbour's key is known, and the last chunk is read from
// the end.
//
// Every signal carries the generation of the load it belongs to; the owner
// drops what belongs to an older one.
class LazyTableLoader : public QThread
{
    Q_OBJECT

public:
    struct Settings
    {
        int chunkRows = 256;
        // Keys read per statement while scanning; 0 scans none.
        int keyScanSliceRows = 16384;
        // Older requests beyond this many are dropped: the window has moved on.
        int maxPendingRequests = 16;
    };

    LazyTableLoader(const DatabaseConfig &config, const Settings &settings, QObject *parent = nullptr);
    // Stops the thread; a statement under way runs to its end first.
    ~LazyTableLoader() override;

    // The calls below come from the owner's thread.

    // Replaces the statement; pending requests of the older one are dropped.
    void load(quint64 generation, const KeysetQuery &query);
    // Asks for one chunk of the current load. Returns the chunks whose
    // requests were dropped to make room, which the owner may ask for again.
    QList<int> requestChunk(quint64 generation, int chunk);
    void stop();

signals:
    // The rows of one chunk, in key order, with the query's columns only.
    void chunkLoaded(quint64 generation, int chunk, const QList<QVariantList> &rows);
    // The number of rows; sent again when the key scan finds another number.
    void rowsCounted(quint64 generation, int rows);
    // The key of every chunk is known: any chunk is one statement away.
    void keysScanned(quint64 generation, int rows);
    // The technical text of a statement or connection the database refused.
    void failed(quint64 generation, const QString &detail);

protected:
    void run() override;

private:
    enum class Job { Stop, Load, Counted, Chunk, ScanKeys };

    // What the thread knows about the load it is serving; touched by the thread only.
    struct Current
    {
        quint64 generation = 0;
        KeysetQuery query;
        bool active = false;
        int rowCount = -1;
        // Chunk -> key of the row just before its first row.
        QHash<int, QVariantList> startsAfter;
        // Chunk -> key of the row just after its last row.
        QHash<int, QVariantList> endsBefore;
        QVariantList lastScannedKey;
        int scannedKeys = 0;
        bool keysDone = false;
    };

    Job nextJob(int &chunk);
    bool isServable(int chunk) const;
    int lastChunk() const;

    void openConnection();
    void closeConnection();
    void readFirstChunk();
    void takeCount(qint64 rows, const QString &failure);
    void counted(quint64 generation, qint64 rows, const QString &failure);
    void readChunk(int chunk);
    void scanKeySlice();
    QList<QVariantList> readChunkRows(const KeysetQuery::Statement &statement, bool newestFirst);
    void rememberKeys(int chunk, const QList<QVariantList> &rows);
    QList<QVariantList> withoutKeys(const QList<QVariantList> &rows) const;

    const DatabaseConfig m_config;
    const Settings m_settings;

    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stopping = false;
    std::optional<std::pair<quint64, KeysetQuery>> m_pendingLoad;
    quint64 m_requestGeneration = 0;
    QList<int> m_requests;
    struct Count
    {
        quint64 generation = 0;
        qint64 rows = -1;
        QString failure;
    };
    std::optional<Count> m_count;
    std::unique_ptr<LazyTableCounter> m_counter;

    Current m_current;
    QString m_connectionName;
    QSqlDatabase m_db;
};
