#include "data/statementcache.h"

#include "data/sqlquerytools.h"

#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <list>
#include <vector>

namespace {

struct Kept
{
    QString text;
    std::shared_ptr<QSqlQuery> query;
};

struct ConnectionStatements
{
    QPointer<QSqlDriver> driver;
    const void *session = nullptr;
    std::list<Kept> recent; // the most recently used first
    QHash<QString, std::list<Kept>::iterator> byText;
};

struct ThreadStatements
{
    QHash<QString, ConnectionStatements> connections;
    // Statements of a connection that was closed and opened again on the same
    // driver. Freeing them now would ask the new session to drop statements it
    // never had, an error that aborts a PostgreSQL transaction; they wait until
    // their driver is gone and then go without a word to the server.
    std::vector<std::pair<QPointer<QSqlDriver>, std::shared_ptr<QSqlQuery>>> retired;
};

thread_local ThreadStatements statements;

// The engine's own session handle (sqlite3*, PGconn*): a new one means the
// connection was opened again and the statements prepared before are gone.
const void *sessionOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || !handle.constData())
        return nullptr;
    return *static_cast<void *const *>(handle.constData());
}

void retire(ConnectionStatements &connection)
{
    for (Kept &kept : connection.recent) {
        if (kept.query.use_count() > 1 || connection.driver.isNull())
            continue; // still held by a PreparedStatement, or harmless to free
        statements.retired.emplace_back(connection.driver, std::move(kept.query));
    }
    connection.recent.clear();
    connection.byText.clear();
}

void dropGoneDrivers()
{
    for (auto it = statements.connections.begin(); it != statements.connections.end();) {
        if (it->driver.isNull())
            it = statements.connections.erase(it);
        else
            ++it;
    }
    std::erase_if(statements.retired, [](const auto &retired) { return retired.first.isNull(); });
}

ConnectionStatements &statementsOf(const QSqlDatabase &db)
{
    const QString name = db.connectionName();
    auto found = statements.connections.find(name);
    if (found == statements.connections.end()) {
        dropGoneDrivers();
        found = statements.connections.insert(name, ConnectionStatements());
        found->driver = db.driver();
        found->session = sessionOf(db);
        return *found;
    }
    ConnectionStatements &connection = *found;
    if (connection.driver != db.driver()) {
        // Another connection under the same name: the old statements belong to
        // their own driver and go with it.
        connection.recent.clear();
        connection.byText.clear();
        connection.driver = db.driver();
        connection.session = sessionOf(db);
    } else if (connection.session != sessionOf(db)) {
        retire(connection);
        connection.session = sessionOf(db);
    }
    return connection;
}

} // namespace

std::shared_ptr<QSqlQuery> StatementCache::prepared(const QSqlDatabase &db, const QString &text)
{
    ConnectionStatements &connection = statementsOf(db);
    const auto found = connection.byText.constFind(text);
    if (found != connection.byText.constEnd()) {
        connection.recent.splice(connection.recent.begin(), connection.recent, *found);
        return connection.recent.front().query;
    }
    auto query = std::make_shared<QSqlQuery>(QueryTools::newQuery(db));
    if (!query->prepare(text))
        QueryTools::fail(query->lastError(), text);
    connection.recent.push_front(Kept{text, query});
    connection.byText.insert(text, connection.recent.begin());
    if (connection.recent.size() > size_t(Capacity)) {
        connection.byText.remove(connection.recent.back().text);
        connection.recent.pop_back();
    }
    return query;
}

void StatementCache::forget(const QSqlDatabase &db)
{
    const auto found = statements.connections.find(db.connectionName());
    if (found == statements.connections.end())
        return;
    found->recent.clear();
    found->byText.clear();
}

void StatementCache::drop(const QSqlDatabase &db, const QString &text)
{
    const auto found = statements.connections.find(db.connectionName());
    if (found == statements.connections.end())
        return;
    const auto kept = found->byText.find(text);
    if (kept == found->byText.end())
        return;
    found->recent.erase(*kept);
    found->byText.erase(kept);
}

int StatementCache::size(const QSqlDatabase &db)
{
    const auto found = statements.connections.constFind(db.connectionName());
    return found == statements.connections.constEnd() ? 0 : int(found->recent.size());
}
