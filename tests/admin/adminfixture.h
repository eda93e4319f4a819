/*
 * Test helpers that write master records and a one-line purchase receipt. Each helper runs inside
 * KeyAllocator::insertWithNewKey, which hands the new key to a callback that writes the header row
 * and its detail row. The receipt callback also has StockLedger apply the bill before it returns,
 * and passes a DerivedKey naming CK_StockBill's FBillNo column. count gives a table's row count
 * for assertions.
 */
#pragma once

#include "data/decimal.h"
#include "data/keyallocator.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The few rows the administration tests stand on, written as the program
// writes them: keys by KeyAllocator, a document with its stock through
// StockLedger in one transaction.
namespace AdminFixture {

// Master record classes (FItemClassID) and their detail tables.
constexpr int Warehouse = 3;
constexpr int Material = 6;

inline int masterRecord(const QSqlDatabase &db, int itemClass, const QString &number)
{
    // Material records get their detail row in ta_lb_wl; any other class, Warehouse included, goes
    // to ta_lb_ck.
    const QString detailTable = itemClass == Material ? QStringLiteral("ta_lb_wl") : QStringLiteral("ta_lb_ck");
    return KeyAllocator::insertWithNewKey(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID"), [&](int id) {
        // The number fills every name column, so number "W1" also becomes FName, FFullName and
        // FShortNumber, at level 1 with parent 0.
        Sql::insert(db, QStringLiteral("ta_Item"),
                    {{QStringLiteral("FItemID"), id},
                     {QStringLiteral("FItemClassID"), itemClass},
                     {QStringLiteral("FNumber"), number},
                     {QStringLiteral("FName"), number},
                     {QStringLiteral("FFullName"), number},
                     {QStringLiteral("FShortNumber"), number},
                     {QStringLiteral("FLevel"), 1},
                     {QStringLiteral("FParentID"), 0},
                     {QStringLiteral("FDetail"), true}});
        Sql::insert(db, detailTable,
                    {{QStringLiteral("FItemID"), id},
                     {QStringLiteral("FNumber"), number},
                     {QStringLiteral("FName"), number},
                     {QStringLiteral("FFullName"), number}});
    });
}

// A purchase receipt of one line, made by `billerId` and checked by
// `checkerId` (0: unchecked); returns its FInterID.
inline int receipt(const QSqlDatabase &db, int billerId, int checkerId, int material, int warehouse,
                   const QString &quantity)
{
    return KeyAllocator::insertWithNewKey(
        db, QStringLiteral("CK_StockBill"), QStringLiteral("FInterID"),
        [&](int id) {
            Sql::insert(db, QStringLiteral("CK_StockBill"),
                        {{QStringLiteral("FInterID"), id},
                         {QStringLiteral("FTranType"), 1},
                         {QStringLiteral("FBillNo"), QStringLiteral("WIN%1").arg(id, 7, 10, QLatin1Char('0'))},
                         {QStringLiteral("FDate"), QDate(2026, 3, 2)},
                         {QStringLiteral("FROB"), 1},
                         {QStringLiteral("ckid"), warehouse},
                         {QStringLiteral("FBillerID"), billerId},
                         {QStringLiteral("FCheckerID"), checkerId == 0 ? QVariant() : QVariant(checkerId)},
                         {QStringLiteral("FEntryCount"), 1}});
            Sql::insert(db, QStringLiteral("CK_StockBillEntry"),
                        {{QStringLiteral("FInterID"), id},
                         {QStringLiteral("FEntryID"), 1},
                         {QStringLiteral("FItemID"), material},
                         {QStringLiteral("FQty"), QVariant::fromValue(*Decimal::fromText(quantity))}});
            // Stock is applied only after both rows exist, inside the same callback.
            StockLedger(db).apply(id);
        },
        {KeyAllocator::DerivedKey{QStringLiteral("CK_StockBill"), {QStringLiteral("FBillNo")}}});
}

inline int count(const QSqlDatabase &db, const QString &table)
{
    // The table name is part of the SQL text, not a bound value.
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace AdminFixture
