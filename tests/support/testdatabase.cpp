#include "tests/support/testdatabase.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/databaseinitializer.h"
#include "tests/support/pgtestserver.h"
#include "data/sqlexec.h"

#include <QFile>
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
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

DatabaseConfig serverConfig(const QString &database)
{
    const PgTestServer &server = PgTestServer::instance();
    DatabaseConfig config;
    config.kind = DatabaseKind::Sql;
    config.host = server.host();
    config.port = server.port();
    config.user = server.user();
    config.databaseName = database;
    return config;
}

// Runs one statement on the server's maintenance database.
void runOnServer(const QString &statement)
{
    const QString name = uniqueName(QStringLiteral("admin-"));
    {
        QSqlDatabase db = ConnectionFactory::openServer(serverConfig(QStringLiteral("postgres")), name);
        Sql::exec(db, statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Each template is built once per test process, then copied for every test.
QString sqliteTemplate(const QString &fileName, bool business)
{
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
        Sql::rows(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return path;
}

QString postgresTemplate()
{
    static QString made;
    if (!made.isEmpty())
        return made;
    const QString templateName = QStringLiteral("stock_template");
    runOnServer(QStringLiteral("CREATE DATABASE %1").arg(templateName));
    const QString name = uniqueName(QStringLiteral("template-"));
    {
        QSqlDatabase db = ConnectionFactory::openServer(serverConfig(templateName), name);
        DatabaseInitializer::createBusiness(db, templateOptions());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    made = templateName;
    return made;
}

} // namespace

TestDatabase::TestDatabase(DatabaseKind kind, Content content)
    : m_connection(uniqueName(QStringLiteral("test-")))
{
    m_config.kind = kind;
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
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(m_connection)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    if (m_config.kind == DatabaseKind::Sql && m_error.isEmpty()) {
        try {
            runOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_config.databaseName));
        } catch (const DatabaseError &) {
        }
    }
}

void TestDatabase::makeSqlite(Content content)
{
    m_config.businessFile = m_dir.filePath(QStringLiteral("ddd1.mdb"));
    if (content == Content::Seeded) {
        QFile::copy(sqliteTemplate(QStringLiteral("ddd1.mdb"), true), m_config.businessFile);
        QFile::copy(sqliteTemplate(QStringLiteral("qhcksz.mdb"), false), m_config.layoutFile);
    }
    if (content == Content::Seeded)
        ConnectionFactory::openSqliteFile(m_config.businessFile, m_connection);
}

void TestDatabase::makePostgres(Content content)
{
    const PgTestServer &server = PgTestServer::instance();
    if (!server.isRunning())
        throw DatabaseError(QStringLiteral("PostgreSQL test server did not start: ") + server.errorText());
    const QString database = uniqueName(QStringLiteral("stocktest_")).toLower();
    if (content == Content::Seeded) {
        runOnServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(database, postgresTemplate()));
        QFile::copy(sqliteTemplate(QStringLiteral("qhcksz.mdb"), false), m_config.layoutFile);
    } else {
        runOnServer(QStringLiteral("CREATE DATABASE %1").arg(database));
    }
    const DatabaseConfig config = serverConfig(database);
    m_config.host = config.host;
    m_config.port = config.port;
    m_config.user = config.user;
    m_config.databaseName = database;
    ConnectionFactory::openServer(m_config, m_connection);
}

QSqlDatabase TestDatabase::db() const
{
    if (!QSqlDatabase::contains(m_connection)) {
        if (m_config.kind == DatabaseKind::Sql)
            return ConnectionFactory::openServer(m_config, m_connection);
        return ConnectionFactory::openSqliteFile(m_config.businessFile, m_connection, ConnectionFactory::FileMode::Create);
    }
    return QSqlDatabase::database(m_connection);
}

QSqlDatabase TestDatabase::openSecondConnection(const QString &name) const
{
    return ConnectionFactory::openBusiness(m_config, m_connection + name);
}

void TestDatabase::addBareMaterials(const QSqlDatabase &db, const QList<int> &itemIds)
{
    for (const int itemId : itemIds) {
        Sql::exec(db, QStringLiteral("INSERT INTO ta_lb_wl (FItemID, FNumber) VALUES (?, ?)"),
                  {itemId, QStringLiteral("M%1").arg(itemId)});
    }
}

void TestDatabase::addEngineRows()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

DatabaseKind TestDatabase::engineFromRow()
{
    QFETCH_GLOBAL(QString, engine);
    return engineNamed(engine);
}

DatabaseKind TestDatabase::engineNamed(const QString &engine)
{
    return engine == QLatin1String("postgresql") ? DatabaseKind::Sql : DatabaseKind::Access;
}
