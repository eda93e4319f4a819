/*
 * Checks the data layer's building blocks on each engine. KeyAllocator hands out the next free key
 * and retries when another connection takes it first. TransactionGuard undoes an uncommitted
 * write. SqlDialect builds LIKE searches that match special characters literally and ignore letter
 * case. Sql::Row looks up columns without regard to case, and TData opens its connections on first
 * use and reuses them afterwards.
 */
#include "data/databaseerror.h"
#include "data/keyallocator.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/tdata.h"
#include "tests/support/testdatabase.h"
#include "data/transactionguard.h"

#include <QSqlRecord>
#include <QTest>

class TestDataModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void firstKeyOfEmptyTableIsOne();
    void itemKeysAreSharedByAllClasses();
    void failedWriteLeavesNothing();
    void keyTakenByAnotherStationIsRetried();
    void likeEscapeMatchesLiterally_data();
    void likeEscapeMatchesLiterally();
    void columnNamesIgnoreCase();
    void dataModuleOpensOnFirstUse();
};

namespace {

// Writes a top-level detail record with the code in every name column. The caller chooses the key,
// so clashes are possible.
void insertItem(const QSqlDatabase &db, int key, int classId, const QString &number)
{
    Sql::exec(db,
              QStringLiteral("INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName, FFullName, FShortNumber, "
                             "FLevel, FParentID, FDetail) VALUES (?, ?, ?, ?, ?, ?, 1, 0, TRUE)"),
              {key, classId, number, number, number, number});
}

} // namespace

void TestDataModule::firstKeyOfEmptyTableIsOne()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    QCOMPARE(KeyAllocator::nextKey(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID")), 1);
    QCOMPARE(KeyAllocator::nextKey(db, QStringLiteral("CK_StockBill"), QStringLiteral("FInterID")), 1);
    // The administrator is the seeded user 1.
    QCOMPARE(KeyAllocator::nextKey(db, QStringLiteral("tuser"), QStringLiteral("FID")), 2);
}

void TestDataModule::itemKeysAreSharedByAllClasses()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    // Both classes draw on one key for ta_Item: the supplier gets 2 after the material's 1, not 1
    // again.
    const int material = KeyAllocator::insertWithNewKey(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID"),
                                                        [&](int key) { insertItem(db, key, 6, QStringLiteral("01")); });
    const int supplier = KeyAllocator::insertWithNewKey(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID"),
                                                        [&](int key) { insertItem(db, key, 4, QStringLiteral("01")); });
    QCOMPARE(material, 1);
    QCOMPARE(supplier, 2);
}

void TestDataModule::failedWriteLeavesNothing()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    TestDatabase::addBareMaterials(db, {5});
    try {
        // The guard is destroyed before commit while the exception leaves the block. The empty
        // tables below show that the header insert was undone together with the failing line.
        TransactionGuard transaction(db);
        Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate) VALUES (1, 1, 'WIN0000001', ?)"),
                  {QDate(2026, 12, 1)});
        Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (1, 1, 5, 2)"));
        // The same line again: the declared key refuses it.
        Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (1, 1, 5, 2)"));
        transaction.commit();
        QFAIL("the duplicate line was accepted");
    } catch (const DatabaseError &error) {
        QVERIFY(error.isUniqueViolation());
    }
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")).toInt(), 0);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBillEntry")).toInt(), 0);
    // The connection is usable afterwards.
    QCOMPARE(KeyAllocator::nextKey(db, QStringLiteral("CK_StockBill"), QStringLiteral("FInterID")), 1);
}

void TestDataModule::keyTakenByAnotherStationIsRetried()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    // A second connection plays the other station writing to the same database.
    QSqlDatabase other = database.openSecondConnection(QStringLiteral("-other"));
    int attempts = 0;
    // The callback runs once per candidate key. When its insert clashes, the allocator calls it
    // again with a fresh candidate.
    const int key = KeyAllocator::insertWithNewKey(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID"), [&](int candidate) {
        ++attempts;
        if (attempts == 1 && database.kind() == DatabaseKind::Sql) {
            // Another station commits the same key after ours was read.
            insertItem(other, candidate, 3, QStringLiteral("99"));
        }
        insertItem(db, candidate, 6, QStringLiteral("01"));
    });
    if (database.kind() == DatabaseKind::Sql) {
        // On the server the other station's record takes key 1, so the first insert fails and the
        // second attempt gets 2.
        QCOMPARE(attempts, 2);
        QCOMPARE(key, 2);
    } else {
        // The file database holds its write lock from the key read on: no collision can occur.
        QCOMPARE(attempts, 1);
        QCOMPARE(key, 1);
    }
    // The returned key holds our class-6 record, not the other station's class-3 one.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FItemClassID FROM ta_Item WHERE FItemID = ?"), {key}).toInt(), 6);
}

void TestDataModule::likeEscapeMatchesLiterally_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("percent") << QStringLiteral("50%") << QStringList{QStringLiteral("A50%B")};
    QTest::newRow("underscore") << QStringLiteral("a_b") << QStringList{QStringLiteral("xa_b")};
    QTest::newRow("quote") << QStringLiteral("O'N") << QStringList{QStringLiteral("O'Neil")};
    QTest::newRow("backslash") << QStringLiteral("c\\d") << QStringList{QStringLiteral("c\\d")};
    QTest::newRow("letter case") << QStringLiteral("neil") << QStringList{QStringLiteral("O'Neil")};
    // Expected names are in code order. 物料8 is left out because it has no 9.
    QTest::newRow("chinese and digits") << QStringLiteral("料9") << QStringList{QStringLiteral("物料9"), QStringLiteral("物料90")};
    // "50" matches with or without the literal %, so both A50%B and A500B are found.
    QTest::newRow("digits") << QStringLiteral("50") << QStringList{QStringLiteral("A50%B"), QStringLiteral("A500B")};
    // Letter case is ignored next to Chinese text as well: 料a finds 物料A1.
    QTest::newRow("chinese and a letter") << QStringLiteral("料a") << QStringList{QStringLiteral("物料A1")};
}

void TestDataModule::likeEscapeMatchesLiterally()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    // The near misses xaab and cd would match if _ or the backslash kept their pattern meaning.
    const QStringList names{QStringLiteral("A50%B"), QStringLiteral("A500B"), QStringLiteral("xa_b"), QStringLiteral("xaab"),
                            QStringLiteral("O'Neil"), QStringLiteral("c\\d"),  QStringLiteral("cd"),
                            QStringLiteral("物料9"),  QStringLiteral("物料90"), QStringLiteral("物料8"),
                            QStringLiteral("物料A1")};
    int key = 1;
    for (const QString &name : names)
        insertItem(db, key++, 6, name);
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    // The operator chosen for the searched text finds what the general one finds.
    for (const QString &like : {dialect.caseInsensitiveLike(), dialect.caseInsensitiveLike(search)}) {
        const Sql::Rows rows = Sql::rows(db,
                                         QStringLiteral("SELECT FNumber FROM ta_Item WHERE FNumber %1 ?%2 ORDER BY FNumber")
                                             .arg(like, SqlDialect::likeEscapeClause()),
                                         {QStringLiteral("%") + SqlDialect::escapeLikeText(search) + QStringLiteral("%")});
        QStringList found;
        for (const Sql::Row &row : rows)
            found << row.text(QStringLiteral("FNumber"));
        QCOMPARE(found, expected);
    }
}

void TestDataModule::columnNamesIgnoreCase()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    insertItem(db, 1, 6, QStringLiteral("01"));
    const Sql::Rows rows = Sql::rows(db, QStringLiteral("select fitemid, FITEMCLASSID, FNumber from TA_ITEM where FItemId = 1"));
    QCOMPARE(rows.size(), 1);
    // fitemid was selected in lower case, yet the mixed-case name still finds column 0.
    QCOMPARE(rows.first().indexOf(QStringLiteral("FItemID")), 0);
    QCOMPARE(rows.first().integer(QStringLiteral("fItemClassId")), 6);
}

void TestDataModule::dataModuleOpensOnFirstUse()
{
    TEST_DATABASE(database);
    TData data(database.config());
    QCOMPARE(data.databaseKindName(), database.kind() == DatabaseKind::Sql ? QStringLiteral("sql") : QStringLiteral("access"));
    // No business connection exists until the first call below.
    QVERIFY(!QSqlDatabase::contains(TData::businessConnectionName()));
    const QSqlDatabase business = data.businessDatabase();
    QVERIFY(business.isOpen());
    QCOMPARE(Sql::scalar(business, QStringLiteral("SELECT Fcode FROM tuser WHERE FID = 1")).toString(), QStringLiteral("admin"));
    // A second call hands back the same named connection rather than opening a new one.
    QCOMPARE(data.businessDatabase().connectionName(), business.connectionName());
    QVERIFY(Sql::exists(data.layoutDatabase(), QStringLiteral("SELECT * FROM cgdjsz")));
}

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
