#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

struct UserRecord
{
    int id = 0;
    QString code;
    QString name;
};

// The users of both programs as the logins see them.
class UserStore
{
public:
    explicit UserStore(QSqlDatabase db);

    // The user whose code matches (trimmed, letter case ignored) and whose
    // password matches the typed one. A password still stored in clear is
    // accepted once and replaced by its hash.
    std::optional<UserRecord> authenticate(const QString &code, const QString &typedPassword) const;

    // Replaces the stored password by the hash of `password`.
    void setPassword(int userId, const QString &password) const;

private:
    QSqlDatabase m_db;
};
