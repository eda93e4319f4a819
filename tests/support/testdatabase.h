#pragma once

#include "data/databaseconfig.h"
#include "data/databasekind.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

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

    // Why the database could not be made; empty when it is ready.
    QString errorText() const { return m_error; }

    // The engines every data test runs on, as the global data of a test class.
    static void addEngineRows();
    static DatabaseKind engineFromRow();

private:
    void makeSqlite(Content content);
    void makePostgres(Content content);

    QTemporaryDir m_dir;
    DatabaseConfig m_config;
    QString m_connection;
    QString m_error;
};
