#include "data/connectionfactory.h"

#include "data/databaseerror.h"
#include "data/errorlog.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Drops the connection that would not open (the caller's handle first, so
// that nothing still uses it when it is removed) and throws.
[[noreturn]] void failed(QSqlDatabase &db, const QString &message)
{
    const QSqlError error = db.lastError();
    const QString connectionName = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    const DatabaseError failure(message, error.text(), error);
    ErrorLog::write(failure);
    throw failure;
}

void applyFilePragmas(const QSqlDatabase &db)
{
    // WAL lets the kiosk read while the desk writes; FULL keeps committed
    // documents through a crash; the busy timeout waits out the other writer;
    // SQLite checks the declared foreign keys only when told to.
    static const char *pragmas[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA busy_timeout=5000",
                                    "PRAGMA foreign_keys=ON"};
    for (const char *pragma : pragmas) {
        QSqlQuery query(db);
        query.exec(QString::fromLatin1(pragma));
    }
}

} // namespace

QSqlDatabase ConnectionFactory::openSqliteFile(const QString &path, const QString &connectionName, FileMode mode)
{
    const QFileInfo info(path);
    if (mode == FileMode::MustExist && !info.isFile())
        throw DatabaseError(QStringLiteral("找不到数据库文件“%1”。").arg(info.absoluteFilePath()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(info.absoluteFilePath());
    if (!db.open())
        failed(db, QStringLiteral("无法打开数据库文件“%1”。").arg(info.absoluteFilePath()));
    applyFilePragmas(db);
    return db;
}

QSqlDatabase ConnectionFactory::openServer(const DatabaseConfig &config, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(config.host);
    db.setPort(config.port);
    db.setDatabaseName(config.databaseName);
    if (!config.user.isEmpty())
        db.setUserName(config.user);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!db.open())
        failed(db, QStringLiteral("无法连接数据库服务器 %1:%2 上的数据库 %3。")
                       .arg(config.host)
                       .arg(config.port)
                       .arg(config.databaseName));
    return db;
}

QSqlDatabase ConnectionFactory::openBusiness(const DatabaseConfig &config, const QString &connectionName)
{
    if (config.kind == DatabaseKind::Sql)
        return openServer(config, connectionName);
    return openSqliteFile(config.businessFile, connectionName);
}

QSqlDatabase ConnectionFactory::openLayout(const DatabaseConfig &config, const QString &connectionName)
{
    return openSqliteFile(config.layoutFile, connectionName);
}
