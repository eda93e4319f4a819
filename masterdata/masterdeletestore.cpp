#include "masterdata/masterdeletestore.h"

#include "data/databaseerror.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

MasterDeleteStore::MasterDeleteStore(QSqlDatabase db, const MasterClass &masterClass)
    : m_db(std::move(db)), m_class(masterClass)
{
}

bool MasterDeleteStore::anyDocument() const
{
    return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_StockBill"));
}

bool MasterDeleteStore::isInUse(int itemId) const
{
    for (const MasterClass::UsageColumn &usage : m_class.usage) {
        const QString text = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                 .arg(Sql::checkedIdentifier(usage.table), Sql::checkedIdentifier(usage.column));
        if (Sql::exists(m_db, text, {itemId}))
            return true;
    }
    return false;
}

MasterDeleteStore::Result MasterDeleteStore::deleteClass()
{
    TransactionGuard transaction(m_db);
    if (anyDocument())
        return Result::DocumentsExist;
    Sql::exec(m_db, QStringLiteral("DELETE FROM %1").arg(Sql::checkedIdentifier(m_class.detailTable)));
    Sql::exec(m_db, QStringLiteral("DELETE FROM ta_Item WHERE FItemClassID = ?"), {m_class.classId});
    transaction.commit();
    return Result::Deleted;
}

int MasterDeleteStore::deleteGroup(int groupId)
{
    TransactionGuard transaction(m_db);
    const QString number =
        Sql::scalar(m_db, QStringLiteral("SELECT FNumber FROM ta_Item WHERE FItemID = ? AND FItemClassID = ?"),
                    {groupId, m_class.classId})
            .toString()
            .trimmed();
    if (number.isEmpty())
        return 0;

    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    const QString below = QStringLiteral("FItemClassID = ? AND (FNumber %1 ?%2 OR FNumber = ?)")
                              .arg(dialect.caseInsensitiveLike(), SqlDialect::likeEscapeClause());
    const QVariantList values{m_class.classId, SqlDialect::escapeLikeText(number) + QStringLiteral(".%"), number};
    try {
        Sql::exec(m_db,
                  QStringLiteral("DELETE FROM %1 WHERE FItemID IN (SELECT FItemID FROM ta_Item WHERE %2)")
                      .arg(Sql::checkedIdentifier(m_class.detailTable), below),
                  values);
    } catch (const DatabaseError &error) {
        // Document lines keep their materials (declared foreign keys): a
        // group whose materials are in use stays whole.
        if (!error.isForeignKeyViolation())
            throw;
        throw DatabaseError(QStringLiteral("“%1”下有已被单据使用的记录，不能删除！").arg(number), error.detail(), error.cause());
    }
    const int deleted = Sql::exec(m_db, QStringLiteral("DELETE FROM ta_Item WHERE ") + below, values);
    transaction.commit();
    return deleted;
}

MasterDeleteStore::Result MasterDeleteStore::deleteRecord(int itemId)
{
    TransactionGuard transaction(m_db);
    if (isInUse(itemId))
        return Result::InUse;
    Sql::exec(m_db, QStringLiteral("DELETE FROM %1 WHERE FItemID = ?").arg(Sql::checkedIdentifier(m_class.detailTable)),
              {itemId});
    Sql::exec(m_db, QStringLiteral("DELETE FROM ta_Item WHERE FItemID = ? AND FItemClassID = ?"), {itemId, m_class.classId});
    transaction.commit();
    return Result::Deleted;
}
