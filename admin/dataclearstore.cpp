/*
 * Counts and deletes stock documents and master records in the business database. Each clear runs
 * inside a TransactionGuard that is committed only after every step has succeeded. clearDocuments
 * removes the entry lines before their bills, restarts document numbering and rebuilds the stock
 * ledger. clearMasterData refuses while any bill remains, then empties the category tables and
 * ta_Item.
 */
#include "admin/dataclearstore.h"

#include "data/databaseerror.h"
#include "data/documentids.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/transactionguard.h"

#include <QStringList>

DataClearStore::DataClearStore(QSqlDatabase db)
    : m_db(db)
{
}

int DataClearStore::documentCount() const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")).toInt();
}

int DataClearStore::masterRecordCount() const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM ta_Item")).toInt();
}

void DataClearStore::clearDocuments() const
{
    TransactionGuard transaction(m_db);
    // Lines are deleted before their headers, so no line is ever left pointing at a deleted bill.
    Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBillEntry"));
    Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBill"));
    // The next document is number 1 again, as the largest-plus-one rule gives.
    DocumentIds::restart(m_db);
    // Recomputed from no documents, every balance goes.
    StockLedger(m_db).rebuild();
    transaction.commit();
}

void DataClearStore::clearMasterData() const
{
    TransactionGuard transaction(m_db);
    // The count is taken inside the same transaction, just before the deletes.
    if (documentCount() > 0)
        throw DatabaseError(QStringLiteral("还有单据，请先清空所有单据。"));
    const QStringList tables{QStringLiteral("ta_lb_wl"), QStringLiteral("ta_lb_gys"), QStringLiteral("ta_lb_zy"),
                             QStringLiteral("ta_lb_bm"), QStringLiteral("ta_lb_ck"),  QStringLiteral("ta_lb_kh"),
                             QStringLiteral("ta_Item")};
    for (const QString &table : tables)
        Sql::exec(m_db, QStringLiteral("DELETE FROM ") + table);
    transaction.commit();
}
