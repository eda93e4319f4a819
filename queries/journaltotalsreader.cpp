/*
 * Runs one-row totals statements on a single pool thread, each on a freshly named connection, and
 * hands every answer back to the reader's own thread through a queued call. A generation counter
 * ties each answer to its request: read() bumps it, and deliver() drops any answer whose
 * generation is no longer current, so only the latest request reaches totalsRead or readFailed.
 * m_pending and m_failed describe that latest request for isReading() and waitForTotals().
 */
#include "queries/journaltotalsreader.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/sqlexec.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QTimer>
#include <QUuid>

JournalTotalsReader::JournalTotalsReader(const DatabaseConfig &config, QObject *parent)
    : QObject(parent), m_config(config)
{
    // With one thread, tasks run one at a time in order, so clear() can still drop older requests
    // that are waiting in the queue.
    m_pool.setMaxThreadCount(1);
}

JournalTotalsReader::~JournalTotalsReader()
{
    // Queued tasks are discarded first, so the destructor waits only for a task that is already
    // running.
    m_pool.clear();
    m_pool.waitForDone();
}

void JournalTotalsReader::read(const KeysetQuery::Statement &statement)
{
    const quint64 generation = ++m_generation;
    m_pending = true;
    m_failed = false;
    // A task already running is not stopped here; its answer carries the old generation and
    // deliver() discards it.
    m_pool.clear();
    const DatabaseConfig config = m_config;
    m_pool.start([this, generation, statement, config] {
        QVariantList sums;
        QString message;
        QString detail;
        // Connections are registered by name, so each task gets a unique name that cannot collide
        // with other connections.
        const QString name = QStringLiteral("journal-totals-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            try {
                QSqlDatabase db = ConnectionFactory::openBusiness(config, name);
                // If the statement returns no row, sums stays empty and totalsRead delivers an
                // empty list.
                if (const std::optional<Sql::Row> row = Sql::firstRow(db, statement.text, statement.values)) {
                    for (int column = 0; column < row->columnCount(); ++column)
                        sums << row->value(column);
                }
                db.close();
            } catch (const DatabaseError &error) {
                message = error.message();
                detail = error.detail();
            }
        }
        QSqlDatabase::removeDatabase(name);
        // The reader outlives every task: its destructor waits for them.
        QMetaObject::invokeMethod(
            this, [this, generation, sums, message, detail] { deliver(generation, sums, message, detail); },
            Qt::QueuedConnection);
    });
}

void JournalTotalsReader::deliver(quint64 generation, const QVariantList &sums, const QString &message,
                                  const QString &detail)
{
    // Example: read A takes generation 1 and read B takes 2. When A's answer arrives, 1 ≠ 2, so it
    // is dropped and m_pending stays true until B's answer.
    if (generation != m_generation)
        return;
    m_pending = false;
    if (!message.isEmpty()) {
        m_failed = true;
        emit readFailed(message, detail);
        return;
    }
    emit totalsRead(sums);
}

bool JournalTotalsReader::waitForTotals(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // A nested loop runs in 20 ms slices so the queued deliver() calls can run; a 30000 ms timeout
    // allows about 1500 slices.
    while (m_pending && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !m_pending && !m_failed;
}
