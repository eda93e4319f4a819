#pragma once

#include <QSqlDatabase>
#include <QString>

// The grants of qxsz. Every question goes to the database: a grant given or
// taken away at another station counts at once, and nobody, not even the
// administrator, holds a right without its row.
class PermissionStore
{
public:
    explicit PermissionStore(QSqlDatabase db);

    // `permission` is the number as the windows write it ("3014"); anything
    // that is not a number is never granted. Throws DatabaseError.
    bool has(int userId, const QString &permission) const;

private:
    QSqlDatabase m_db;
};
