/*
 * Builds a new company's databases in a fixed order: refuse when any target already holds data,
 * then build the business database (a file or the server), then the layout file. Each step opens
 * its own connection under one fixed name through withConnection, which removes that connection
 * whether the step returns or throws. A file that fails midway is deleted along with its WAL and
 * shared-memory companions. A failed layout file also deletes a business file made in the same
 * run.
 */
#include "data/databasecreator.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString CreatorConnection = QStringLiteral("stock-create");

// Runs `fill` on a connection that is removed afterwards, whatever happens.
template <typename Open, typename Fill>
void withConnection(Open &&open, Fill &&fill)
{
    // The inner block ends the local handle before removeDatabase runs, so the connection is not
    // removed while a handle to it is still alive.
    try {
        {
            QSqlDatabase db = open();
            fill(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(CreatorConnection);
    } catch (...) {
        // openSqliteFile and openServer already remove a connection that would not open, so it may
        // be gone here. database(..., false) fetches the connection without trying to open it
        // again.
        if (QSqlDatabase::contains(CreatorConnection)) {
            QSqlDatabase::database(CreatorConnection, false).close();
            QSqlDatabase::removeDatabase(CreatorConnection);
        }
        throw;
    }
}

void removeFileAndJournal(const QString &path)
{
    // In WAL mode SQLite keeps "-wal" and "-shm" files beside the database, so all three are
    // removed. A file that does not exist is simply skipped.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

} // namespace

DatabaseCreator::DatabaseCreator(DatabaseConfig config)
    : m_config(std::move(config))
{
}

QStringList DatabaseCreator::create(const DatabaseInitializer::Options &options)
{
    // Throws before anything is written, so an existing database is never touched.
    refuseExistingData();
    QStringList done;
    if (m_config.kind == DatabaseKind::Sql) {
        createBusinessOnServer(options);
        done << QStringLiteral("业务数据库：服务器 %1:%2 上的数据库 %3")
                    .arg(m_config.host)
                    .arg(m_config.port)
                    .arg(m_config.databaseName);
    } else {
        createBusinessFile(options);
        done << QStringLiteral("业务数据库：%1").arg(QFileInfo(m_config.businessFile).absoluteFilePath());
    }
    try {
        createLayoutFile();
    } catch (...) {
        // Only the file kind made a business file in this run. A business database on the server
        // is left as it was created.
        if (m_config.kind == DatabaseKind::Access)
            removeFileAndJournal(m_config.businessFile);
        throw;
    }
    done << QStringLiteral("布局数据库：%1").arg(QFileInfo(m_config.layoutFile).absoluteFilePath());
    return done;
}

void DatabaseCreator::refuseExistingData()
{
    const QString exists = QStringLiteral("“%1”已存在，未做任何改动。");
    // With the server kind the business file name is not used. Only the layout file and then the
    // server's tables are checked.
    if (m_config.kind == DatabaseKind::Access && QFileInfo::exists(m_config.businessFile))
        throw DatabaseError(exists.arg(QFileInfo(m_config.businessFile).absoluteFilePath()));
    if (QFileInfo::exists(m_config.layoutFile))
        throw DatabaseError(exists.arg(QFileInfo(m_config.layoutFile).absoluteFilePath()));
    if (m_config.kind == DatabaseKind::Sql) {
        // Connecting is part of the check: an unreachable server throws here, before any file has
        // been created.
        withConnection([&] { return ConnectionFactory::openServer(m_config, CreatorConnection); },
                       [&](const QSqlDatabase &db) {
                           if (DatabaseInitializer::hasBusinessTables(db))
                               throw DatabaseError(
                                   QStringLiteral("服务器上的数据库 %1 已有业务数据表，未做任何改动。")
                                       .arg(m_config.databaseName));
                       });
    }
}

void DatabaseCreator::createBusinessFile(const DatabaseInitializer::Options &options)
{
    try {
        // Create mode skips the existence check, so opening makes the file. Any later failure
        // deletes it and its journal files before the error is rethrown.
        withConnection(
            [&] {
                return ConnectionFactory::openSqliteFile(m_config.businessFile, CreatorConnection,
                                                         ConnectionFactory::FileMode::Create);
            },
            [&](const QSqlDatabase &db) { DatabaseInitializer::createBusiness(db, options); });
    } catch (...) {
        removeFileAndJournal(m_config.businessFile);
        throw;
    }
}

void DatabaseCreator::createBusinessOnServer(const DatabaseInitializer::Options &options)
{
    // Nothing is removed on failure here; the server database itself existed before this run.
    withConnection([&] { return ConnectionFactory::openServer(m_config, CreatorConnection); },
                   [&](const QSqlDatabase &db) { DatabaseInitializer::createBusiness(db, options); });
}

void DatabaseCreator::createLayoutFile()
{
    try {
        // Same pattern as the business file: made on open and deleted on any failure.
        withConnection(
            [&] {
                return ConnectionFactory::openSqliteFile(m_config.layoutFile, CreatorConnection,
                                                         ConnectionFactory::FileMode::Create);
            },
            [&](const QSqlDatabase &db) { DatabaseInitializer::createLayout(db); });
    } catch (...) {
        removeFileAndJournal(m_config.layoutFile);
        throw;
    }
}
