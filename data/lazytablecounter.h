#pragma once

#include "data/databaseconfig.h"
#include "data/keysetquery.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QThread>
#include <QWaitCondition>
#include <functional>
#include <optional>

// Counts the rows of a lazy list on a thread and a connection of its own, so
// that the loader serves a new load at once while the count of an older one
// still runs (Qt SQL cannot cancel a running statement). A request that has
// not started yet is replaced by a newer one.
class LazyTableCounter : public QThread
{
public:
    // Called on the counter's thread: the rows counted, or the technical text
    // of a failure (rows then -1).
    using Done = std::function<void(quint64 generation, qint64 rows, const QString &failure)>;

    LazyTableCounter(const DatabaseConfig &config, Done done, QObject *parent = nullptr);
    // Stops the thread; a count under way runs to its end first.
    ~LazyTableCounter() override;

    void count(quint64 generation, const KeysetQuery::Statement &statement);
    void stop();

protected:
    void run() override;

private:
    struct Request
    {
        quint64 generation = 0;
        KeysetQuery::Statement statement;
    };

    std::optional<Request> nextRequest();
    qint64 countRows(const KeysetQuery::Statement &statement);

    const DatabaseConfig m_config;
    const Done m_done;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stopping = false;
    std::optional<Request> m_pending;
    QString m_connectionName;
    QSqlDatabase m_db;
};
