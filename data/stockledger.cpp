#include "data/stockledger.h"

#include "data/sqlexec.h"
#include "data/transactionguard.h"

namespace {

// The signed quantities of documents, one row per line and warehouse: the
// headers in `headers` (alias b) with their lines in `lines` (alias e); the
// caller narrows the documents with `condition` on b.
// Each line counts with four places, as the grid takes it: a finer quantity
// from an imported database then moves a balance by the same amount on
// save and on rebuild.
QString effects(const QString &headers, const QString &lines, const QString &condition)
{
    return QStringLiteral(
               "SELECT e.FItemID AS FItemID, b.ckid AS FStockID, "
               "ROUND(e.FQty, 4) * b.FROB * (CASE WHEN b.FTranType > 29 THEN -1 ELSE 1 END) AS FQty "
               "FROM %1 b JOIN %2 e ON e.FInterID = b.FInterID "
               "WHERE (b.FTranType < 12 OR b.FTranType > 29 OR b.FTranType = 21) AND %3 "
               "UNION ALL "
               "SELECT e.FItemID, b.ykid, -1 * ROUND(e.FQty, 4) * b.FROB "
               "FROM %1 b JOIN %2 e ON e.FInterID = b.FInterID "
               "WHERE b.FTranType = 21 AND %3")
        .arg(headers, lines, condition);
}

QString effects(const QString &condition)
{
    return effects(QStringLiteral("CK_StockBill"), QStringLiteral("CK_StockBillEntry"), condition);
}

// Adds the grouped rows of `source` (FItemID, FStockID, FQty) to the balances.
// "WHERE TRUE" keeps SQLite from reading ON CONFLICT as a join condition.
QString upsertFrom(const QString &source)
{
    return QStringLiteral(
               "INSERT INTO CK_ICInventory (FItemID, FStockID, FQty) "
               "SELECT FItemID, FStockID, ROUND(SUM(FQty), 4) FROM (%1) effect WHERE TRUE "
               "GROUP BY FItemID, FStockID ORDER BY FItemID, FStockID "
               "ON CONFLICT (FItemID, FStockID) DO UPDATE SET FQty = ROUND(CK_ICInventory.FQty + excluded.FQty, 4)")
        .arg(source);
}

} // namespace

StockLedger::StockLedger(QSqlDatabase db)
    : m_db(std::move(db))
{
}

void StockLedger::apply(int documentId)
{
    applySigned(documentId, 1);
}

void StockLedger::reverse(int documentId)
{
    applySigned(documentId, -1);
}

void StockLedger::applySigned(int documentId, int sign)
{
    const QString signedEffects =
        QStringLiteral("SELECT FItemID, FStockID, FQty * ? AS FQty FROM (%1) document")
            .arg(effects(QStringLiteral("b.FInterID = ?")));
    Sql::exec(m_db, upsertFrom(signedEffects), {sign, documentId, documentId});
}

QString StockLedger::applyingStatement(const QString &headers, const QString &lines)
{
    return upsertFrom(effects(headers, lines, QStringLiteral("TRUE")));
}

void StockLedger::add(int itemId, int warehouseId, const Decimal &quantity)
{
    Sql::exec(m_db,
              upsertFrom(QStringLiteral("SELECT CAST(? AS INTEGER) AS FItemID, CAST(? AS INTEGER) AS FStockID, CAST(? AS NUMERIC) AS FQty")),
              {itemId, warehouseId, QVariant::fromValue(quantity)});
}

void StockLedger::rebuild()
{
    TransactionGuard transaction(m_db);
    // Stations saving meanwhile wait until the new balances are in: a pair
    // one of them inserted between the delete and the insert would collide.
    // SQLite's write lock, taken when the transaction began, does the same.
    if (m_db.driverName() != QLatin1String("QSQLITE"))
        Sql::exec(m_db, QStringLiteral("LOCK TABLE CK_ICInventory IN EXCLUSIVE MODE"));
    Sql::exec(m_db, QStringLiteral("DELETE FROM CK_ICInventory"));
    Sql::exec(m_db, QStringLiteral("INSERT INTO CK_ICInventory (FItemID, FStockID, FQty) "
                                   "SELECT FItemID, FStockID, FQty FROM ("
                                   "SELECT FItemID, FStockID, ROUND(SUM(FQty), 4) AS FQty FROM (%1) effect "
                                   "GROUP BY FItemID, FStockID) total WHERE FQty <> 0 ORDER BY FItemID, FStockID")
                        .arg(effects(QStringLiteral("TRUE"))));
    transaction.commit();
}

Decimal StockLedger::balance(int itemId, int warehouseId) const
{
    const std::optional<Sql::Row> row = Sql::firstRow(
        m_db, QStringLiteral("SELECT FQty FROM CK_ICInventory WHERE FItemID = ? AND FStockID = ?"), {itemId, warehouseId});
    return row ? row->decimalOrZero(QStringLiteral("FQty")) : Decimal();
}
