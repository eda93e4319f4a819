#include "data/userstore.h"

#include "data/passwordhasher.h"
#include "data/sqlexec.h"

UserStore::UserStore(QSqlDatabase db)
    : m_db(db)
{
}

std::optional<UserRecord> UserStore::authenticate(const QString &code, const QString &typedPassword) const
{
    const QString wanted = PasswordHasher::trimmed(code);
    QSqlQuery query = Sql::exec(m_db, QStringLiteral("SELECT FID, Fcode, Fname, Fpwd FROM tuser WHERE LOWER(Fcode) = LOWER(?)"),
                                {wanted});
    if (!query.next())
        return std::nullopt;
    const QString stored = query.value(3).toString();
    if (PasswordHasher::normalize(typedPassword).isEmpty() || !PasswordHasher::matches(stored, typedPassword))
        return std::nullopt;

    UserRecord user{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()};
    if (!PasswordHasher::isHash(stored))
        setPassword(user.id, typedPassword);
    return user;
}

void UserStore::setPassword(int userId, const QString &password) const
{
    Sql::exec(m_db, QStringLiteral("UPDATE tuser SET Fpwd = ? WHERE FID = ?"), {PasswordHasher::hash(password), userId});
}
