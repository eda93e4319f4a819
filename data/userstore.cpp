/*
 * Checks a login against tuser and, after the first successful login with a password still stored
 * in clear, stores its hash instead.
 */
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
    const std::optional<Sql::Row> row = Sql::firstRow(
        m_db, QStringLiteral("SELECT FID, Fcode, Fname, Fpwd FROM tuser WHERE LOWER(Fcode) = LOWER(?)"), {wanted});
    if (!row)
        return std::nullopt;
    const QString stored = row->text(QStringLiteral("Fpwd"));
    // An empty typed password, after PasswordHasher::normalize, is refused before any comparison
    // with the stored value.
    if (PasswordHasher::normalize(typedPassword).isEmpty() || !PasswordHasher::matches(stored, typedPassword))
        return std::nullopt;

    UserRecord user{int(row->integer(QStringLiteral("FID"))), row->text(QStringLiteral("Fcode")),
                    row->text(QStringLiteral("Fname"))};
    // This runs only after the match, so a wrong password never rewrites the row.
    if (!PasswordHasher::isHash(stored))
        setPassword(user.id, typedPassword);
    return user;
}

void UserStore::setPassword(int userId, const QString &password) const
{
    Sql::exec(m_db, QStringLiteral("UPDATE tuser SET Fpwd = ? WHERE FID = ?"), {PasswordHasher::hash(password), userId});
}
