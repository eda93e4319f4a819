/*
 * Tests DataClearStore directly on a test database, once per engine row, with no widgets. Company
 * seeds a user with one grant, two materials, a warehouse and a receipt for each material.
 * keptTables snapshots the row counts of the tables that a clear must not touch. clearDocuments
 * removes the bills, their entries and the stock balances. clearMasterData removes the master
 * records but throws DatabaseError while documents remain, so the tests call the two clears in
 * that order.
 */
#include "admin/dataclearstore.h"
#include "data/databaseerror.h"
#include "data/keyallocator.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "tests/admin/adminfixture.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using namespace AdminFixture;

namespace {

// What a clear must leave alone, with its row count.
QMap<QString, int> keptTables(const QSqlDatabase &db)
{
    QMap<QString, int> counts;
    // These are users, grants, calendar months and the setting tables. Comparing the map before
    // and after a clear catches any row removed from or added to them.
    for (const QString table : {"tuser", "qxsz", "qxlb", "kjzq", "tjldw", "CK_ywlx", "CK_djsz", "CK_djsjly", "CK_print",
                                 "CK_Vlbl", "CK_vlbfs", "CK_hzfs", "ta_lbl", "ta_lb", "ck_cpbl", "ck_bom"})
        counts.insert(table, count(db, table));
    return counts;
}

// A company with a user, two materials in a warehouse and two receipts.
struct Company
{
    explicit Company(const QSqlDatabase &db)
    {
        // User 2 is the author of the receipts, and its grant 3014 lets keptTables show that
        // grants survive.
        Sql::exec(db, QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd) VALUES (2, 'li', 'li', '')"));
        Sql::exec(db, QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (2, 3014)"));
        screw = masterRecord(db, Material, QStringLiteral("01"));
        nut = masterRecord(db, Material, QStringLiteral("02"));
        store = masterRecord(db, Warehouse, QStringLiteral("A"));
        // Receipts of 5 screws and 2.5 nuts into the same warehouse give two bills and two balance
        // rows.
        receipt(db, 2, 0, screw, store, QStringLiteral("5"));
        receipt(db, 2, 1, nut, store, QStringLiteral("2.5"));
    }
    int screw = 0;
    int nut = 0;
    int store = 0;
};

} // namespace

class TestDataClearStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void documentsGoWithTheirBalances();
    void masterDataGoesAfterTheDocuments();
    void masterDataStaysWhileDocumentsExist();
    void emptyCompanyClearsWithoutChange();
};

void TestDataClearStore::documentsGoWithTheirBalances()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const Company company(db);
    const QMap<QString, int> kept = keptTables(db);
    const DataClearStore store(db);
    QCOMPARE(store.documentCount(), 2);
    // There is one balance row per material and warehouse.
    QCOMPARE(count(db, QStringLiteral("CK_ICInventory")), 2);

    store.clearDocuments();

    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 0);
    QCOMPARE(count(db, QStringLiteral("CK_StockBillEntry")), 0);
    QCOMPARE(count(db, QStringLiteral("CK_ICInventory")), 0);
    // The master records stay: the two materials and the warehouse in ta_Item, and the materials
    // again in ta_lb_wl.
    QCOMPARE(count(db, QStringLiteral("ta_Item")), 3);
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl")), 2);
    QCOMPARE(keptTables(db), kept);
    // The next document starts the numbering again.
    QCOMPARE(receipt(db, 2, 0, company.screw, company.store, QStringLiteral("1")), 1);
    // The balance is 1, not 6, so the old balance went with the documents.
    QCOMPARE(StockLedger(db).balance(company.screw, company.store).toString(), QStringLiteral("1"));
}

void TestDataClearStore::masterDataGoesAfterTheDocuments()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const Company company(db);
    const QMap<QString, int> kept = keptTables(db);
    const DataClearStore store(db);

    store.clearDocuments();
    store.clearMasterData();

    for (const QString table : {"ta_Item", "ta_lb_wl", "ta_lb_gys", "ta_lb_zy", "ta_lb_bm", "ta_lb_ck", "ta_lb_kh"})
        QVERIFY2(count(db, table) == 0, qPrintable(table));
    QCOMPARE(keptTables(db), kept);
    // The next master record gets key 1 again.
    QCOMPARE(masterRecord(db, Material, QStringLiteral("01")), 1);
}

void TestDataClearStore::masterDataStaysWhileDocumentsExist()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const Company company(db);

    // The refused clear leaves every row in place, as the counts after it show.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DataClearStore(db).clearMasterData());
    QCOMPARE(count(db, QStringLiteral("ta_Item")), 3);
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl")), 2);
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 2);
}

void TestDataClearStore::emptyCompanyClearsWithoutChange()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const QMap<QString, int> kept = keptTables(db);
    const DataClearStore store(db);

    // Both clears run on tables with nothing to remove, and both succeed.
    store.clearDocuments();
    store.clearMasterData();

    QCOMPARE(keptTables(db), kept);
    QCOMPARE(store.documentCount(), 0);
    QCOMPARE(store.masterRecordCount(), 0);
}

QTEST_GUILESS_MAIN(TestDataClearStore)
#include "tst_dataclearstore.moc"
