#pragma once

#include "data/userstore.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the user dialog writes: code and name as typed (trimmed here), and a
// new password, or none to keep the stored one.
struct UserDraft
{
    QString code;
    QString name;
    std::optional<QString> password;
};

// The users (tuser) as the administration window keeps them. Passwords are
// stored only as hashes; codes are unique without regard to letter case,
// as the logins compare them.
class UserAdminStore
{
public:
    explicit UserAdminStore(QSqlDatabase db);

    // Every user, in the order of their ids.
    QList<UserRecord> users() const;
    std::optional<UserRecord> user(int userId) const;

    // True when another user (not `exceptUserId`) has the code in any letter case.
    bool isCodeTaken(const QString &code, int exceptUserId = 0) const;
    // True when a document names the user as its maker or checker.
    bool isInUse(int userId) const;

    // Returns the new user's id. A code taken meanwhile at another station
    // is refused with the message "代码重复".
    int addUser(const UserDraft &draft) const;
    void updateUser(int userId, const UserDraft &draft) const;
    // Deletes the user and its grants in one transaction; refuses with
    // "业务已发生" when a document names the user.
    void deleteUser(int userId) const;

    static QString duplicateCodeMessage() { return QStringLiteral("代码重复"); }
    static QString inUseMessage() { return QStringLiteral("业务已发生"); }

private:
    // A code refused by the database's own uniqueness becomes the clerk's "代码重复".
    template <typename Write> void refusingDuplicateCode(Write &&write) const;

    QSqlDatabase m_db;
};
