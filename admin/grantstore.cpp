/*
 * Reads the permission catalogue qxlb and each user's grants in qxsz, and rewrites a user's
 * grants. replaceGrants rejects the protected super administrator before opening a transaction. It
 * then confirms the user still exists in tuser, deletes the old grant rows and inserts one row per
 * entry through a single prepared statement, committing only at the end.
 */
#include "admin/grantstore.h"

#include "data/databaseerror.h"
#include "data/preparedstatement.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

GrantStore::GrantStore(QSqlDatabase db)
    : m_db(db)
{
}

QList<PermissionEntry> GrantStore::catalogue() const
{
    QList<PermissionEntry> entries;
    for (const Sql::Row &row : Sql::rows(m_db, QStringLiteral("SELECT ID, PID, fname FROM qxlb ORDER BY PID, ID"))) {
        entries << PermissionEntry{int(row.integer(QStringLiteral("ID"))), int(row.integer(QStringLiteral("PID"))),
                                   row.text(QStringLiteral("fname")).trimmed()};
    }
    return entries;
}

QSet<int> GrantStore::grantedIds(int userId) const
{
    QSet<int> ids;
    for (const Sql::Row &row : Sql::rows(m_db, QStringLiteral("SELECT ID FROM qxsz WHERE xh = ?"), {userId}))
        ids.insert(int(row.integer(QStringLiteral("ID"))));
    return ids;
}

void GrantStore::replaceGrants(int userId, const QString &userCode, const QList<PermissionEntry> &granted) const
{
    if (isProtected(userId))
        throw DatabaseError(QStringLiteral("超级管理员用户权限不能修改"));
    TransactionGuard transaction(m_db);
    if (!Sql::exists(m_db, QStringLiteral("SELECT FID FROM tuser WHERE FID = ?"), {userId}))
        throw DatabaseError(QStringLiteral("该用户已被删除，权限没有保存。"));
    Sql::exec(m_db, QStringLiteral("DELETE FROM qxsz WHERE xh = ?"), {userId});
    PreparedStatement insert(m_db, QStringLiteral("INSERT INTO qxsz (xh, ID, FQXMC, FBH) VALUES (?, ?, ?, ?)"));
    // An empty list leaves the user with no grant rows at all.
    for (const PermissionEntry &entry : granted)
        insert.run({userId, entry.id, entry.caption.trimmed(), userCode});
    transaction.commit();
}
