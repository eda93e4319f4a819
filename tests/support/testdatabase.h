#pragma once

#include "data/databaseconfig.h"
#include "data/databasekind.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

class PgTestServer;

// A fresh business database (schema and starting rows) and layout file for
// one test, on either engine: an SQLite file in a temporary folder, or a new
// database on the private PostgreSQL test server. Copies of a per-process
// template keep each one cheap.
class TestDatabase
{
public:
    enum class Content { Seeded, Empty };

    explicit TestDatabase(DatabaseKind kind, Content content = Content::Seeded);
    ~TestDatabase();

    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    DatabaseKind kind() const { return m_config.kind; }
    // Points at this test's databases; the layout file lies in the test's folder.
    const DatabaseConfig &config() const { return m_config; }
    QString folder() const { return m_dir.path(); }

    // A connection of this test's own to the business database.
    QSqlDatabase db() const;
    // Another connection to the same database, as a second station would have.
    QSqlDatabase openSecondConnection(const QString &name) const;

    // Materials that are nothing but an id and the code "M<id>", for tests
    // whose document lines must name a stored material and care for nothing else.
    static void addBareMaterials(const QSqlDatabase &db, const QList<int> &itemIds);

    // Why the database could not be made; empty when it is ready.
    QString errorText() const { return m_error; }

    // The engines every data test runs on, as the global data of a test
    // class; tests of the order of codes add a PostgreSQL server whose
    // collation is a language's ("postgresql zh-CN").
    enum class Servers { Plain, WithLanguageCollation };
    static void addEngineRows(Servers servers = Servers::Plain);
    static DatabaseKind engineFromRow();
    // The engine named in a data row: "sqlite" or "postgresql".
    static DatabaseKind engineNamed(const QString &engine);

private:
    void makeSqlite(Content content);
    void makePostgres(Content content);
    // The server of the current global data row.
    static PgTestServer &serverOfRow();

    QTemporaryDir m_dir;
    DatabaseConfig m_config;
    QString m_connection;
    QString m_error;
    PgTestServer *m_server = nullptr;
};

// Declares `name`, a fresh database on the engine of the current global data
// row, seeded unless a TestDatabase::Content follows, and fails the test with
// the reason when it could not be made:
//     TEST_DATABASE(database);
//     TEST_DATABASE(database, TestDatabase::Content::Empty);
#define TEST_DATABASE(name, ...) TEST_DATABASE_ON(name, TestDatabase::engineFromRow() __VA_OPT__(, ) __VA_ARGS__)

// The same on an engine the test chooses itself.
#define TEST_DATABASE_ON(name, kind, ...)                                                                              \
    TestDatabase name((kind) __VA_OPT__(, ) __VA_ARGS__);                                                              \
    VERIFY_TEST_DATABASE(name)

// Fails the test when `database` (made some other way, such as inside a
// fixture) could not be made.
#define VERIFY_TEST_DATABASE(database) QVERIFY2((database).errorText().isEmpty(), qPrintable((database).errorText()))
