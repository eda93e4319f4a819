/*
 * Gives each test a fresh database by copying a template made once per process. On SQLite,
 * template files are built in a static temporary folder and copied into the test's folder. On
 * PostgreSQL, a template database on the current row's server is cloned with CREATE DATABASE …
 * TEMPLATE. engineFromRow() must run before the constructor, because it sets the static flag that
 * serverOfRow() reads to choose the C or zh-CN server. Construction errors end up in errorText()
 * instead of propagating. The destructor closes every connection named with this test's prefix and
 * drops the PostgreSQL database.
 */
#include "tests/support/testdatabase.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/databaseinitializer.h"
#include "tests/support/pgtestserver.h"
#include "data/sqlexec.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <QUuid>

namespace {

DatabaseInitializer::Options templateOptions()
{
    DatabaseInitializer::Options options;
    options.adminPassword = QStringLiteral("admin");
    return options;
}

QString uniqueName(const QString &prefix)
{
    // Id128 gives 32 hex digits without braces; the first 12 keep names distinct across tests, so
    // "test-" plus 12 digits is 17 characters.
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

const QString LanguageRow = QStringLiteral("postgresql zh-CN");

DatabaseConfig serverConfig(const PgTestServer &server, const QString &database)
{
    DatabaseConfig config;
    config.kind = DatabaseKind::Sql;
    config.host = server.host();
    config.port = server.port();
    config.user = server.user();
    config.databaseName = database;
    return config;
}

// Runs one statement on the server's maintenance database.
void runOnServer(const PgTestServer &server, const QString &statement)
{
    // The connection is destroyed at the end of the inner block, before removeDatabase, which Qt
    // requires to release the name.
    const QString name = uniqueName(QStringLiteral("admin-"));
    {
        QSqlDatabase db = ConnectionFactory::openServer(serverConfig(server, QStringLiteral("postgres")), name);
        Sql::exec(db, statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Each template is built once per test process, then copied for every test.
QString sqliteTemplate(const QString &fileName, bool business)
{
    // The static folder lasts until process exit, so an existing file means this template was
    // already built.
    static QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    if (QFile::exists(path))
        return path;
    const QString name = uniqueName(QStringLiteral("template-"));
    {
        QSqlDatabase db = ConnectionFactory::openSqliteFile(path, name, ConnectionFactory::FileMode::Create);
        if (business)
            DatabaseInitializer::createBusiness(db, templateOptions());
        else
            DatabaseInitializer::createLayout(db);
        // TRUNCATE checkpoints fold any write-ahead log into the main file, so a plain file copy
        // carries every row.
        Sql::rows(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return path;
}

QString postgresTemplate(const PgTestServer &server)
{
    // Keyed by server because each collation's server needs its own template; both servers use the
    // same database name.
    static QHash<const PgTestServer *, QString> made;
    if (made.contains(&server))
        return made.value(&server);
    const QString templateName = QStringLiteral("stock_template");
    runOnServer(server, QStringLiteral("CREATE DATABASE %1").arg(templateName));
    const QString name = uniqueName(QStringLiteral("template-"));
    {
        QSqlDatabase db = ConnectionFactory::openServer(serverConfig(server, templateName), name);
        DatabaseInitializer::createBusiness(db, templateOptions());
        // Cloning with TEMPLATE fails while any session is connected to the source, so this
        // connection is closed before the template is used.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    made.insert(&server, templateName);
    return templateName;
}

} // namespace

TestDatabase::TestDatabase(DatabaseKind kind, Content content)
    : m_connection(uniqueName(QStringLiteral("test-")))
{
    m_config.kind = kind;
    // Set on both engines, but the file is copied only for seeded content.
    m_config.layoutFile = m_dir.filePath(QStringLiteral("qhcksz.mdb"));
    try {
        if (kind == DatabaseKind::Sql)
            makePostgres(content);
        else
            makeSqlite(content);
    } catch (const DatabaseError &error) {
        m_error = error.message();
    }
}

TestDatabase::~TestDatabase()
{
    // Connections from openSecondConnection start with m_connection, so they are closed here too.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(m_connection)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    // A database is dropped only when construction succeeded; FORCE ends sessions still attached.
    if (m_config.kind == DatabaseKind::Sql && m_error.isEmpty() && m_server) {
        try {
            runOnServer(*m_server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_config.databaseName));
        } catch (const DatabaseError &) {
        }
    }
}

void TestDatabase::makeSqlite(Content content)
{
    m_config.businessFile = m_dir.filePath(QStringLiteral("ddd1.mdb"));
    if (content == Content::Seeded) {
        // Empty content copies nothing, and db() creates a bare business file on first use.
        QFile::copy(sqliteTemplate(QStringLiteral("ddd1.mdb"), true), m_config.businessFile);
        QFile::copy(sqliteTemplate(QStringLiteral("qhcksz.mdb"), false), m_config.layoutFile);
    }
    if (content == Content::Seeded)
        ConnectionFactory::openSqliteFile(m_config.businessFile, m_connection);
}

namespace {

// Whether the engine row read last names the server with a language's collation.
bool &languageRowRead()
{
    static bool language = false;
    return language;
}

} // namespace

PgTestServer &TestDatabase::serverOfRow()
{
    return PgTestServer::instance(languageRowRead() ? PgTestServer::Collation::Language : PgTestServer::Collation::C);
}

void TestDatabase::makePostgres(Content content)
{
    const PgTestServer &server = serverOfRow();
    if (!server.isRunning())
        throw DatabaseError(QStringLiteral("PostgreSQL test server did not start: ") + server.errorText());
    m_server = &serverOfRow();
    // PostgreSQL folds unquoted names to lower case, so the stored name matches the database the
    // statements create and drop.
    const QString database = uniqueName(QStringLiteral("stocktest_")).toLower();
    if (content == Content::Seeded) {
        runOnServer(server, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(database, postgresTemplate(server)));
        QFile::copy(sqliteTemplate(QStringLiteral("qhcksz.mdb"), false), m_config.layoutFile);
    } else {
        runOnServer(server, QStringLiteral("CREATE DATABASE %1").arg(database));
    }
    const DatabaseConfig config = serverConfig(server, database);
    m_config.host = config.host;
    m_config.port = config.port;
    m_config.user = config.user;
    m_config.databaseName = database;
    ConnectionFactory::openServer(m_config, m_connection);
}

QSqlDatabase TestDatabase::db() const
{
    // Reopens under the same name when the connection was never opened, as with an empty SQLite
    // database, or was removed.
    if (!QSqlDatabase::contains(m_connection)) {
        if (m_config.kind == DatabaseKind::Sql)
            return ConnectionFactory::openServer(m_config, m_connection);
        return ConnectionFactory::openSqliteFile(m_config.businessFile, m_connection, ConnectionFactory::FileMode::Create);
    }
    return QSqlDatabase::database(m_connection);
}

QSqlDatabase TestDatabase::openSecondConnection(const QString &name) const
{
    // The name suffix keeps the test's prefix, so the destructor closes this connection as well.
    return ConnectionFactory::openBusiness(m_config, m_connection + name);
}

void TestDatabase::addBareMaterials(const QSqlDatabase &db, const QList<int> &itemIds)
{
    for (const int itemId : itemIds) {
        // Each id becomes a row with code "M" followed by the id, for example 7 gives "M7".
        Sql::exec(db, QStringLiteral("INSERT INTO ta_lb_wl (FItemID, FNumber) VALUES (?, ?)"),
                  {itemId, QStringLiteral("M%1").arg(itemId)});
    }
}

void TestDatabase::addEngineRows(Servers servers)
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
    if (servers == Servers::WithLanguageCollation)
        QTest::newRow(qPrintable(LanguageRow)) << LanguageRow;
}

DatabaseKind TestDatabase::engineFromRow()
{
    QFETCH_GLOBAL(QString, engine);
    // Both PostgreSQL rows map to Sql; only the flag tells serverOfRow() which server to use.
    languageRowRead() = engine == LanguageRow;
    return engineNamed(engine);
}

DatabaseKind TestDatabase::engineNamed(const QString &engine)
{
    // Any name not starting with "postgresql", "sqlite" included, yields Access, the SQLite kind.
    return engine.startsWith(QLatin1String("postgresql")) ? DatabaseKind::Sql : DatabaseKind::Access;
}
