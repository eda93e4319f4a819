#include "queries/stockquerystore.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"

namespace {

// A balance whose material or warehouse record is gone stays listed, its
// code empty, so that the total is always the sum of CK_ICInventory. The
// codes the list is ordered by are therefore never NULL (the key compares
// them as row values); the two ids make the key unique.
const QString BalanceSources = QStringLiteral(
    "(SELECT t.FItemID, t.FStockID, t.FQty, COALESCE(t2.FNumber, '') AS FNumber, t2.FName, t2.FDetail, "
    "COALESCE(t1.FNumber, '') AS ckfnumber, t1.FName AS ckfname, t3.fgg, t3.fdw, t3.fmax, t3.fmin "
    "FROM CK_ICInventory t LEFT JOIN ta_Item t2 ON t2.FItemID = t.FItemID "
    "LEFT JOIN ta_lb_ck t1 ON t1.FItemID = t.FStockID "
    "LEFT JOIN ta_lb_wl t3 ON t3.FItemID = t2.FItemID) b");

} // namespace

StockQueryStore::StockQueryStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QStringList StockQueryStore::columnNames()
{
    return {QStringLiteral("FNumber"), QStringLiteral("FName"),     QStringLiteral("fgg"),
            QStringLiteral("ckfnumber"), QStringLiteral("ckfname"), QStringLiteral("fdw"),
            QStringLiteral("fqty"),    QStringLiteral("fitemid"),   QStringLiteral("fstockid"),
            QStringLiteral("FDetail"), QStringLiteral("fmax"),      QStringLiteral("fmin")};
}

KeysetQuery StockQueryStore::base()
{
    KeysetQuery query(QStringLiteral("b.FNumber, b.FName, b.fgg, b.ckfnumber, b.ckfname, b.fdw, "
                                     "b.FQty, b.FItemID, b.FStockID, b.FDetail, b.fmax, b.fmin"),
                      BalanceSources,
                      {QStringLiteral("b.FNumber"), QStringLiteral("b.ckfnumber"), QStringLiteral("b.FItemID"),
                       QStringLiteral("b.FStockID")},
                      columnNames());
    query.addCondition(QStringLiteral("b.FQty <> 0"));
    return query;
}

KeysetQuery StockQueryStore::everything() const
{
    return base();
}

KeysetQuery StockQueryStore::underNode(Tree tree, int itemId) const
{
    const QString number =
        Sql::scalar(m_db, QStringLiteral("SELECT FNumber FROM ta_Item WHERE FItemID = ?"), {itemId}).toString();
    if (number.isEmpty()) {
        // The record has gone since the tree was read: nothing lies under it.
        KeysetQuery nothing = base();
        nothing.addCondition(QStringLiteral("1 = 0"));
        return nothing;
    }
    return underCode(tree, number);
}

KeysetQuery StockQueryStore::underCode(Tree tree, const QString &number) const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    const QString code = dialect.codeKey(tree == Tree::Materials ? QStringLiteral("b.FNumber") : QStringLiteral("b.ckfnumber"));
    const QString wanted = dialect.codeKey(QStringLiteral("CAST(? AS VARCHAR(255))"));
    KeysetQuery query = base();
    query.addCondition(QStringLiteral("%1 LIKE %2%3 OR %1 = %2").arg(code, wanted, SqlDialect::likeEscapeClause()),
                       {SqlDialect::escapeLikeText(number) + QStringLiteral(".%"), number});
    return query;
}

Decimal StockQueryStore::total(const KeysetQuery &list) const
{
    QString text = QStringLiteral("SELECT SUM(b.FQty) FROM ") + list.from();
    QStringList where;
    for (const QString &condition : list.conditions())
        where << QStringLiteral("(%1)").arg(condition);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return Decimal::fromSql(Sql::scalar(m_db, text, list.conditionValues())).value_or(Decimal());
}
