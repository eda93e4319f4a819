/*
 * Carries out the three deletions a master record window offers, each inside its own
 * TransactionGuard: the whole class, a group with everything coded below it, or one record. Use is
 * judged from the class's usage columns. A single record is checked with one query per column, a
 * group with one combined EXISTS condition. Each deletion removes detail-table rows before ta_Item
 * rows, and a refusal returns before commit.
 */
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
    // Stops at the first usage column that names the record; table and column names pass through
    // checkedIdentifier before going into the text.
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
    // Any row at all in CK_StockBill blocks deleting the whole class.
    if (anyDocument())
        return Result::DocumentsExist;
    Sql::exec(m_db, QStringLiteral("DELETE FROM %1").arg(Sql::checkedIdentifier(m_class.detailTable)));
    Sql::exec(m_db, QStringLiteral("DELETE FROM ta_Item WHERE FItemClassID = ?"), {m_class.classId});
    transaction.commit();
    return Result::Deleted;
}

QString MasterDeleteStore::usedCondition(const QString &item) const
{
    QStringList used;
    for (const MasterClass::UsageColumn &usage : m_class.usage) {
        used << QStringLiteral("EXISTS (SELECT 1 FROM %1 u WHERE u.%2 = %3.FItemID)")
                    .arg(Sql::checkedIdentifier(usage.table), Sql::checkedIdentifier(usage.column), item);
    }
    // No usage columns gives "1 = 0", which no row meets. For warehouses the result is two EXISTS
    // tests, on ckid and on ykid, joined by OR.
    return used.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("(") + used.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

MasterDeleteStore::GroupDeletion MasterDeleteStore::deleteGroup(int groupId)
{
    TransactionGuard transaction(m_db);
    GroupDeletion deletion;
    const QString number =
        Sql::scalar(m_db, QStringLiteral("SELECT FNumber FROM ta_Item WHERE FItemID = ? AND FItemClassID = ?"),
                    {groupId, m_class.classId})
            .toString()
            .trimmed();
    // An unknown group, a group of another class or a group with a blank code returns the
    // GroupDeletion untouched.
    if (number.isEmpty())
        return deletion;

    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    const QString below = QStringLiteral("FItemClassID = ? AND (FNumber %1 ?%2 OR FNumber = ?)")
                              .arg(dialect.caseInsensitiveLike(), SqlDialect::likeEscapeClause());
    // Covers the group's own code and every code that starts with it plus a dot, with LIKE
    // wildcards in the code escaped. Group "01" takes "01" and "01.002.005" but not "011".
    const QVariantList values{m_class.classId, SqlDialect::escapeLikeText(number) + QStringLiteral(".%"), number};

    const std::optional<Sql::Row> used =
        Sql::firstRow(m_db,
                      QStringLiteral("SELECT i.FNumber, i.FName FROM ta_Item i WHERE %1 AND %2 ORDER BY %3, i.FItemID")
                          .arg(below, usedCondition(QStringLiteral("i")), dialect.codeKey(QStringLiteral("i.FNumber"))),
                      values);
    // The first used record in code order is reported back, and nothing is deleted.
    if (used) {
        deletion.inUseNumber = used->text(QStringLiteral("FNumber"));
        deletion.inUseName = used->text(QStringLiteral("FName"));
        return deletion;
    }

    // Detail rows go first because their subquery finds ids through the ta_Item rows deleted next.
    Sql::exec(m_db,
              QStringLiteral("DELETE FROM %1 WHERE FItemID IN (SELECT FItemID FROM ta_Item WHERE %2)")
                  .arg(Sql::checkedIdentifier(m_class.detailTable), below),
              values);
    deletion.deleted = Sql::exec(m_db, QStringLiteral("DELETE FROM ta_Item WHERE ") + below, values);
    transaction.commit();
    return deletion;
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
