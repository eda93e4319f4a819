/*
 * Builds the keyset statements behind the stock balance list and the sum of their quantities.
 * Every list starts in base, which first asks the database whether any non-zero balance names a
 * material or warehouse that no longer exists, and then picks one of two FROM forms and its key;
 * everything, underNode and underCode add their conditions on top. Each list therefore costs one
 * extra probe statement when it is built. total reuses a list's FROM and conditions, so the sum
 * always covers exactly the rows that list shows.
 */
#include "queries/stockquerystore.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"

namespace {

// The class id that ta_Item rows must carry to count as materials in every statement here.
constexpr int MaterialClass = 6;

// %1 and %2 take the material and warehouse code expressions from Codes, which differ between the
// two FROM forms. Each selected column lines up by position with a name in columnNames.
const QString SelectList = QStringLiteral("%1 AS FNumber, t2.FName, t3.fgg, %2 AS ckfnumber, t1.FName AS ckfname, t3.fdw, "
                                          "t.FQty, t.FItemID, t.FStockID, t2.FDetail, t3.fmax, t3.fmin");

// Materials are ta_Item rows of their class; the class test lets both
// engines walk the unique index on (FItemClassID, FNumber) in code order.
const QString StoredRecords = QStringLiteral(
    "CK_ICInventory t JOIN ta_Item t2 ON t2.FItemID = t.FItemID AND t2.FItemClassID = %1 "
    "JOIN ta_lb_ck t1 ON t1.FItemID = t.FStockID "
    "LEFT JOIN ta_lb_wl t3 ON t3.FItemID = t2.FItemID").arg(MaterialClass);

// Every balance, also of a material or warehouse whose record is gone: its
// code is empty, never NULL, since the key compares codes as row values,
// and the ids complete the key. No index gives this order, so this form
// serves only a company that holds such balances.
const QString EveryRecord = QStringLiteral(
    "(SELECT t.FItemID, t.FStockID, t.FQty, COALESCE(t2.FNumber, '') AS FNumber, COALESCE(t1.FNumber, '') AS ckfnumber "
    "FROM CK_ICInventory t LEFT JOIN ta_Item t2 ON t2.FItemID = t.FItemID AND t2.FItemClassID = %1 "
    "LEFT JOIN ta_lb_ck t1 ON t1.FItemID = t.FStockID) t "
    "LEFT JOIN ta_Item t2 ON t2.FItemID = t.FItemID AND t2.FItemClassID = %1 "
    "LEFT JOIN ta_lb_ck t1 ON t1.FItemID = t.FStockID "
    "LEFT JOIN ta_lb_wl t3 ON t3.FItemID = t2.FItemID").arg(MaterialClass);

} // namespace

StockQueryStore::StockQueryStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QStringList StockQueryStore::columnNames()
{
    // The names follow the order of Column, and each matches the column or alias that SelectList
    // puts in the same position.
    return {QStringLiteral("FNumber"), QStringLiteral("FName"),     QStringLiteral("fgg"),
            QStringLiteral("ckfnumber"), QStringLiteral("ckfname"), QStringLiteral("fdw"),
            QStringLiteral("fqty"),    QStringLiteral("fitemid"),   QStringLiteral("fstockid"),
            QStringLiteral("FDetail"), QStringLiteral("fmax"),      QStringLiteral("fmin")};
}

bool StockQueryStore::holdsBalancesOfGoneRecords() const
{
    // Only non-zero balances count, the same test base adds to every list, so a gone record with a
    // zero balance never forces the slower form. LIMIT 1 stops at the first hit.
    return Sql::exists(
        m_db,
        QStringLiteral("SELECT t.FItemID FROM CK_ICInventory t WHERE t.FQty <> 0 AND ("
                       "NOT EXISTS (SELECT 1 FROM ta_Item m WHERE m.FItemID = t.FItemID AND m.FItemClassID = ?) "
                       "OR NOT EXISTS (SELECT 1 FROM ta_lb_ck w WHERE w.FItemID = t.FStockID)) LIMIT 1"),
        {MaterialClass});
}

KeysetQuery StockQueryStore::base(Codes &codes) const
{
    KeysetQuery query;
    // In this form several balances can share empty codes, so the two ids are appended to the key
    // to keep every key distinct and the keyset paging stable.
    if (holdsBalancesOfGoneRecords()) {
        codes = {QStringLiteral("t.FNumber"), QStringLiteral("t.ckfnumber")};
        query = KeysetQuery(SelectList.arg(codes.material, codes.warehouse), EveryRecord,
                            {codes.material, codes.warehouse, QStringLiteral("t.FItemID"), QStringLiteral("t.FStockID")},
                            columnNames());
    } else {
        codes = {QStringLiteral("t2.FNumber"), QStringLiteral("t1.FNumber")};
        query = KeysetQuery(SelectList.arg(codes.material, codes.warehouse), StoredRecords,
                            {codes.material, codes.warehouse}, columnNames());
    }
    // Added after either form is chosen, so both forms list only non-zero balances.
    query.addCondition(QStringLiteral("t.FQty <> 0"));
    return query;
}

KeysetQuery StockQueryStore::everything() const
{
    Codes codes;
    return base(codes);
}

KeysetQuery StockQueryStore::underNode(Tree tree, int itemId) const
{
    const QString number =
        Sql::scalar(m_db, QStringLiteral("SELECT FNumber FROM ta_Item WHERE FItemID = ?"), {itemId}).toString();
    // A missing row and an empty code both give an empty text. The 1 = 0 condition keeps the
    // list's columns and key but returns no rows.
    if (number.isEmpty()) {
        // The record has gone since the tree was read: nothing lies under it.
        KeysetQuery nothing = everything();
        nothing.addCondition(QStringLiteral("1 = 0"));
        return nothing;
    }
    return underCode(tree, number);
}

KeysetQuery StockQueryStore::underCode(Tree tree, const QString &number) const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    Codes codes;
    KeysetQuery query = base(codes);
    // Both sides go through codeKey, and the parameter is cast to VARCHAR first, so the code
    // column and the bound text are compared in the same form. The text contains two placeholders,
    // bound in order. For number 01 the values are 01.% and 01: the LIKE matches 01.001 but not
    // 010, and the equality matches 01 itself. escapeLikeText makes any wildcard characters inside
    // the code match literally.
    const QString code = dialect.codeKey(tree == Tree::Materials ? codes.material : codes.warehouse);
    const QString wanted = dialect.codeKey(QStringLiteral("CAST(? AS VARCHAR(255))"));
    query.addCondition(QStringLiteral("%1 LIKE %2%3 OR %1 = %2").arg(code, wanted, SqlDialect::likeEscapeClause()),
                       {SqlDialect::escapeLikeText(number) + QStringLiteral(".%"), number});
    return query;
}

Decimal StockQueryStore::total(const KeysetQuery &list) const
{
    // Each condition is wrapped in parentheses, so the OR from underCode cannot bind across the
    // AND that joins the conditions. With no rows, SUM yields NULL, and fromSql's empty result
    // becomes a zero Decimal.
    QString text = QStringLiteral("SELECT SUM(t.FQty) FROM ") + list.from();
    QStringList where;
    for (const QString &condition : list.conditions())
        where << QStringLiteral("(%1)").arg(condition);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return Decimal::fromSql(Sql::scalar(m_db, text, list.conditionValues())).value_or(Decimal());
}
