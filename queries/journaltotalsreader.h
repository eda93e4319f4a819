#pragma once

#include "data/databaseconfig.h"
#include "data/keysetquery.h"

#include <QObject>
#include <QThreadPool>
#include <QVariantList>

// Adds up a journal list's columns for its footer on a thread and a
// connection of its own, so a list of a million lines opens without waiting
// for the sums. Only the answer to the latest request is delivered.
class JournalTotalsReader : public QObject
{
    Q_OBJECT

public:
    explicit JournalTotalsReader(const DatabaseConfig &config, QObject *parent = nullptr);
    // Waits for a statement under way.
    ~JournalTotalsReader() override;

    // Runs a statement of one row; older requests not yet started are dropped.
    void read(const KeysetQuery::Statement &statement);
    bool isReading() const { return m_pending; }
    // For tests and tools: runs the event loop until the latest answer came;
    // false after an error or a timeout.
    bool waitForTotals(int timeoutMs = 30000);

signals:
    void totalsRead(const QVariantList &sums);
    // message is the clerk's sentence, detail the statement and the engine's text.
    void readFailed(const QString &message, const QString &detail);

private:
    void deliver(quint64 generation, const QVariantList &sums, const QString &message, const QString &detail);

    const DatabaseConfig m_config;
    QThreadPool m_pool;
    quint64 m_generation = 0;
    bool m_pending = false;
    bool m_failed = false;
};
