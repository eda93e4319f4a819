/*
 * Runs row counts on a thread of its own. count() stores the newest request under the mutex and
 * wakes run(), which takes it through nextRequest(), runs it on a connection opened on first use,
 * and reports the result through the Done callback. Only one request waits at a time, so a request
 * not yet taken is overwritten by the next count(). stop() ends the loop once the count under way
 * has finished.
 */
#include "data/lazytablecounter.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/sqlexec.h"

#include <QUuid>

LazyTableCounter::LazyTableCounter(const DatabaseConfig &config, Done done, QObject *parent)
    : QThread(parent), m_config(config), m_done(std::move(done))
{
}

LazyTableCounter::~LazyTableCounter()
{
    stop();
    wait();
}

void LazyTableCounter::count(quint64 generation, const KeysetQuery::Statement &statement)
{
    QMutexLocker lock(&m_mutex);
    m_pending = Request{generation, statement};
    m_wake.wakeOne();
}

void LazyTableCounter::stop()
{
    QMutexLocker lock(&m_mutex);
    m_stopping = true;
    m_wake.wakeOne();
}

std::optional<LazyTableCounter::Request> LazyTableCounter::nextRequest()
{
    QMutexLocker lock(&m_mutex);
    // The loop guards against spurious wakeups. Stopping is checked before the pending request, so
    // a request still waiting at stop() is never run.
    while (!m_stopping && !m_pending)
        m_wake.wait(&m_mutex);
    if (m_stopping)
        return std::nullopt;
    std::optional<Request> request = std::move(m_pending);
    m_pending.reset();
    return request;
}

qint64 LazyTableCounter::countRows(const KeysetQuery::Statement &statement)
{
    if (!m_db.isOpen()) {
        m_db = QSqlDatabase();
        m_db = ConnectionFactory::openBusiness(m_config, m_connectionName);
    }
    return Sql::scalar(m_db, statement.text, statement.values).toLongLong();
}

void LazyTableCounter::run()
{
    // Qt connection names are shared across the whole process, so a fresh UUID keeps this thread's
    // connection apart from every other one.
    m_connectionName = QStringLiteral("lazycount-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    while (const std::optional<Request> request = nextRequest()) {
        try {
            m_done(request->generation, countRows(request->statement), QString());
        } catch (const DatabaseError &error) {
            // The engine's text is appended only when it is not empty and the message does not
            // already contain it.
            const QString engine = error.cause().text().trimmed();
            m_done(request->generation, -1,
                   engine.isEmpty() || error.message().contains(engine) ? error.message()
                                                                         : error.message() + QLatin1Char('\n') + engine);
        }
    }
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}
