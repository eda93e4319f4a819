#pragma once

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

// One entry of the permission catalogue (qxlb): a number, the number of the
// group above it (0 at the top) and its caption.
struct PermissionEntry
{
    int id = 0;
    int parentId = 0;
    QString caption;
};

// The permission catalogue and the grants of each user (qxsz).
class GrantStore
{
public:
    // The super administrator keeps the grants the company was delivered with.
    static constexpr int SuperAdministratorId = 1;
    static bool isProtected(int userId) { return userId == SuperAdministratorId; }

    explicit GrantStore(QSqlDatabase db);

    // Ordered by parent number, then number: a group comes before the entries under it.
    QList<PermissionEntry> catalogue() const;
    QSet<int> grantedIds(int userId) const;

    // Replaces the user's grants by `granted` in one transaction, each row
    // carrying the caption and the user's code of this moment. Refuses the
    // super administrator and a user deleted meanwhile (DatabaseError).
    void replaceGrants(int userId, const QString &userCode, const QList<PermissionEntry> &granted) const;

private:
    QSqlDatabase m_db;
};
