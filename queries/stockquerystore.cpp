#include "queries/stockquerystore.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"

namespace {

constexpr int MaterialClass = 6;

// Materials are ta_Item rows of their class; the class test lets both
// engines walk the unique index on (FItemClassID, FNumber) in code order.
const QString BalanceSources = QStringLiteral(
    "CK_ICInventory t JOIN ta_Item t2 ON t2.FItemID = t.FItemID "
    "JOIN ta_lb_ck t1 ON t1.FItemID = t.FStockID "
    "LEFT JOIN ta_lb_wl t3 ON t3.FItemID = t2.FItemID");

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
    KeysetQuery query(QStringLiteral("t2.FNumber, t2.FName, t3.fgg, t1.FNumber AS ckfnumber, t1.FName AS ckfname, t3.fdw, "
                                     "t.FQty, t.FItemID, t.FStockID, t2.FDetail, t3.fmax, t3.fmin"),
                      BalanceSources, {QStringLiteral("t2.FNumber"), QStringLiteral("t1.FNumber")}, columnNames());
    query.addCondition(QStringLiteral("t2.FItemClassID = ?"), {MaterialClass});
    query.addCondition(QStringLiteral("t.FQty <> 0"));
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
    const QString code = dialect.codeKey(tree == Tree::Materials ? QStringLiteral("t2.FNumber") : QStringLiteral("t1.FNumber"));
    const QString wanted = dialect.codeKey(QStringLiteral("CAST(? AS VARCHAR(255))"));
    KeysetQuery query = base();
    query.addCondition(QStringLiteral("%1 LIKE %2%3 OR %1 = %2").arg(code, wanted, SqlDialect::likeEscapeClause()),
                       {SqlDialect::escapeLikeText(number) + QStringLiteral(".%"), number});
    return query;
}

Decimal StockQueryStore::total(const KeysetQuery &list) const
{
    QString text = QStringLiteral("SELECT SUM(t.FQty) FROM ") + list.from();
    QStringList where;
    for (const QString &condition : list.conditions())
        where << QStringLiteral("(%1)").arg(condition);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return Decimal::fromSql(Sql::scalar(m_db, text, list.conditionValues())).value_or(Decimal());
}
