/*
 * Answers whether a user holds a permission by a qxsz row matching the user id and the permission
 * as a whole number; other text is never held.
 */
#include "shell/permissionstore.h"

#include "data/sqlexec.h"

PermissionStore::PermissionStore(QSqlDatabase db)
    : m_db(db)
{
}

bool PermissionStore::has(int userId, const QString &permission) const
{
    bool ok = false;
    const int id = permission.trimmed().toInt(&ok);
    if (!ok)
        return false;
    return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM qxsz WHERE xh = ? AND ID = ?"), {userId, id});
}
