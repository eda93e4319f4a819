#include "data/transactionguard.h"

#include "data/databaseerror.h"
#include "data/errorlog.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Open guards per connection; a connection lives in one thread.
thread_local QHash<QString, int> openGuards;

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

bool runStatement(const QSqlDatabase &db, const QString &text, QSqlError *error)
{
    QSqlQuery query(db);
    if (query.exec(text))
        return true;
    *error = query.lastError();
    return false;
}

[[noreturn]] void fail(const QString &message, const QString &statement, const QSqlError &error)
{
    const DatabaseError failure(message, error.text() + QStringLiteral("\n") + statement, error);
    ErrorLog::write(failure);
    throw failure;
}

} // namespace

TransactionGuard::TransactionGuard(QSqlDatabase db)
    : TransactionGuard(std::move(db), std::nullopt)
{
}

TransactionGuard::TransactionGuard(QSqlDatabase db, Turn turn)
    : TransactionGuard(std::move(db), std::optional<Turn>(turn))
{
}

TransactionGuard::TransactionGuard(QSqlDatabase db, std::optional<Turn> turn)
    : m_db(db), m_depth(openGuards.value(db.connectionName()) + 1)
{
    // The file database takes its write lock at the start, so the largest key
    // read inside the transaction stays the largest until the commit.
    QString begin = m_depth > 1 ? QStringLiteral("SAVEPOINT ") + savepointName()
                    : isSqlite(m_db) ? QStringLiteral("BEGIN IMMEDIATE")
                                     : QStringLiteral("BEGIN");
    // Both numbers are the program's own, never typed text. The two
    // statements go as one text, so the turn costs no round trip of its own.
    const bool takesTurn = turn && !isSqlite(m_db);
    if (takesTurn)
        begin += QStringLiteral("; SELECT pg_advisory_xact_lock(%1, %2)").arg(turn->group).arg(turn->key);
    QSqlError error;
    if (!runStatement(m_db, begin, &error)) {
        // The transaction or savepoint may be open while the turn failed.
        if (takesTurn)
            rollBackQuietly();
        fail(DatabaseError(QString(), QString(), error).isTransientConflict()
                 ? QStringLiteral("数据库正忙（其他站点正在写入），请稍后再试。")
                 : QStringLiteral("无法开始数据库事务。"),
             begin, error);
    }
    openGuards[m_db.connectionName()] = m_depth;
    m_open = true;
}

TransactionGuard::~TransactionGuard()
{
    if (!m_open)
        return;
    rollBackQuietly();
    openGuards[m_db.connectionName()] = m_depth - 1;
}

void TransactionGuard::rollBackQuietly()
{
    QSqlError ignored;
    if (m_depth > 1) {
        runStatement(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(), &ignored);
        runStatement(m_db, QStringLiteral("RELEASE SAVEPOINT ") + savepointName(), &ignored);
    } else {
        runStatement(m_db, QStringLiteral("ROLLBACK"), &ignored);
    }
}

void TransactionGuard::commit()
{
    if (!m_open)
        return;
    const QString end = m_depth > 1 ? QStringLiteral("RELEASE SAVEPOINT ") + savepointName() : QStringLiteral("COMMIT");
    QSqlError error;
    if (!runStatement(m_db, end, &error))
        fail(QStringLiteral("保存没有完成，数据没有改变。"), end, error);
    m_open = false;
    openGuards[m_db.connectionName()] = m_depth - 1;
}

int TransactionGuard::depth(const QSqlDatabase &db)
{
    return openGuards.value(db.connectionName());
}

QString TransactionGuard::savepointName() const
{
    return QStringLiteral("nested_%1").arg(m_depth);
}
