#include "data/transactionguard.h"

#include "data/databaseerror.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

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

} // namespace

TransactionGuard::TransactionGuard(QSqlDatabase db)
    : m_db(db)
{
    QSqlError error;
    // The file database takes its write lock at the start, so the largest key
    // read inside the transaction stays the largest until the commit.
    const bool begun = isSqlite(m_db) ? runStatement(m_db, QStringLiteral("BEGIN IMMEDIATE"), &error)
                                      : (m_db.transaction() || (error = m_db.lastError(), false));
    if (!begun)
        throw DatabaseError(QStringLiteral("无法开始事务：%1").arg(error.text()), error);
    m_open = true;
}

TransactionGuard::~TransactionGuard()
{
    if (!m_open)
        return;
    QSqlError ignored;
    if (isSqlite(m_db))
        runStatement(m_db, QStringLiteral("ROLLBACK"), &ignored);
    else
        m_db.rollback();
}

void TransactionGuard::commit()
{
    if (!m_open)
        return;
    QSqlError error;
    const bool committed = isSqlite(m_db) ? runStatement(m_db, QStringLiteral("COMMIT"), &error)
                                          : (m_db.commit() || (error = m_db.lastError(), false));
    if (!committed)
        throw DatabaseError(QStringLiteral("提交事务失败：%1").arg(error.text()), error);
    m_open = false;
}
