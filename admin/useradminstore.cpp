/*
 * Reads and writes the tuser table on the given connection through the Sql helpers. Codes and
 * names are trimmed before writing, and passwords go in only as PasswordHasher hashes. addUser and
 * updateUser run their write inside refusingDuplicateCode, which turns the database's unique-key
 * error into the duplicate-code message. deleteUser removes the user's qxsz rows and its tuser row
 * in one transaction.
 */
#include "admin/useradminstore.h"

#include "data/databaseerror.h"
#include "data/keyallocator.h"
#include "data/passwordhasher.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

namespace {

UserRecord userFrom(const Sql::Row &row)
{
    // FID is read as an integer and narrowed to int.
    return UserRecord{int(row.integer(QStringLiteral("FID"))), row.text(QStringLiteral("Fcode")),
                      row.text(QStringLiteral("Fname"))};
}

} // namespace

UserAdminStore::UserAdminStore(QSqlDatabase db)
    : m_db(db)
{
}

QList<UserRecord> UserAdminStore::users() const
{
    QList<UserRecord> list;
    for (const Sql::Row &row : Sql::rows(m_db, QStringLiteral("SELECT FID, Fcode, Fname FROM tuser ORDER BY FID")))
        list << userFrom(row);
    return list;
}

std::optional<UserRecord> UserAdminStore::user(int userId) const
{
    const std::optional<Sql::Row> row =
        Sql::firstRow(m_db, QStringLiteral("SELECT FID, Fcode, Fname FROM tuser WHERE FID = ?"), {userId});
    if (!row)
        return std::nullopt;
    return userFrom(*row);
}

bool UserAdminStore::isCodeTaken(const QString &code, int exceptUserId) const
{
    // UPPER on both sides makes "ab" and "AB" collide. The code is trimmed as the writes trim it,
    // and the user's own row is excluded.
    return Sql::exists(m_db, QStringLiteral("SELECT FID FROM tuser WHERE UPPER(Fcode) = UPPER(?) AND FID <> ?"),
                       {PasswordHasher::trimmed(code), exceptUserId});
}

bool UserAdminStore::isInUse(int userId) const
{
    // Only CK_StockBill is consulted: a document whose maker or checker column holds the id.
    return Sql::exists(m_db, QStringLiteral("SELECT FInterID FROM CK_StockBill WHERE FBillerID = ? OR FCheckerID = ?"),
                       {userId, userId});
}

template <typename Write> void UserAdminStore::refusingDuplicateCode(Write &&write) const
{
    try {
        write();
    } catch (const DatabaseError &error) {
        // A unique violation on tuser's FID key is not about the code, so it is rethrown
        // unchanged, like any other error; every other unique violation becomes
        // duplicateCodeMessage, keeping detail and cause.
        if (error.isUniqueViolation() && !error.isUniqueViolationOn(QStringLiteral("tuser"), {QStringLiteral("FID")}))
            throw DatabaseError(duplicateCodeMessage(), error.detail(), error.cause());
        throw;
    }
}

int UserAdminStore::addUser(const UserDraft &draft) const
{
    // Adding requires a password. One that normalizes to empty is refused before any hashing or
    // writing.
    if (!draft.password || PasswordHasher::normalize(*draft.password).isEmpty())
        throw DatabaseError(QStringLiteral("密码不能为空！"));
    const QString hash = PasswordHasher::hash(*draft.password);
    int id = 0;
    refusingDuplicateCode([&] {
        // KeyAllocator chooses the key, and the lambda inserts the row with it; new users are
        // written with fadmin false.
        id = KeyAllocator::insertWithNewKey(m_db, QStringLiteral("tuser"), QStringLiteral("FID"), [&](int key) {
            Sql::insert(m_db, QStringLiteral("tuser"),
                        {{QStringLiteral("FID"), key},
                         {QStringLiteral("Fcode"), PasswordHasher::trimmed(draft.code)},
                         {QStringLiteral("Fname"), PasswordHasher::trimmed(draft.name)},
                         {QStringLiteral("Fpwd"), hash},
                         {QStringLiteral("fadmin"), false}});
        });
    });
    return id;
}

void UserAdminStore::updateUser(int userId, const UserDraft &draft) const
{
    Sql::Fields fields{{QStringLiteral("Fcode"), PasswordHasher::trimmed(draft.code)},
                       {QStringLiteral("Fname"), PasswordHasher::trimmed(draft.name)}};
    // A missing password keeps Fpwd untouched, but one given that normalizes to empty is refused.
    if (draft.password && PasswordHasher::normalize(*draft.password).isEmpty())
        throw DatabaseError(QStringLiteral("密码不能为空！"));
    if (draft.password)
        fields << Sql::Field{QStringLiteral("Fpwd"), PasswordHasher::hash(*draft.password)};
    refusingDuplicateCode([&] {
        // Zero rows updated means the row no longer exists.
        if (Sql::update(m_db, QStringLiteral("tuser"), fields, QStringLiteral("FID = ?"), {userId}) == 0)
            throw DatabaseError(QStringLiteral("该用户已被删除，没有保存。"));
    });
}

void UserAdminStore::deleteUser(int userId) const
{
    TransactionGuard transaction(m_db);
    // Checked again inside the transaction, because the window's earlier check may be stale by
    // now.
    if (isInUse(userId))
        throw DatabaseError(inUseMessage());
    Sql::exec(m_db, QStringLiteral("DELETE FROM qxsz WHERE xh = ?"), {userId});
    Sql::exec(m_db, QStringLiteral("DELETE FROM tuser WHERE FID = ?"), {userId});
    // Commit is reached only when the check and both deletes went through without throwing.
    transaction.commit();
}
