/*
 * Checks how DocumentStore gives new stock documents their ids and bill numbers, once per database
 * engine row. Each test starts from a fresh database made by TEST_DATABASE and seeds it through
 * DocumentFixture, Builders or plain SQL. It then calls nextBillNo and save and reads CK_StockBill
 * back. One test runs two threads, each on its own named connection, saving different kinds at
 * once. The others cover the numeric part of stored numbers, a shown number taken meanwhile, an
 * upgrade from schema version 3 and a data clear.
 */
#include "admin/dataclearstore.h"
#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/schemaupgrader.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/transactionguard.h"
#include "documents/documentstore.h"
#include "tests/documents/documentfixture.h"
#include "tests/support/testdatabase.h"

#include <QMap>
#include <QSet>
#include <QTest>
#include <QUuid>
#include <thread>

// Ids and bill numbers of new documents: ids never collide between
// stations; numbers are consecutive per kind and stations saving different
// kinds never wait for each other's turn; numbers past seven digits keep
// counting by their numeric part.
class TestDocumentNumbers : public QObject
{
    Q_OBJECT

private slots:
    // Adding the engine rows here makes every test below run once for each engine.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void twoConnectionsSaveTwoKindsAtOnce();
    void nextNumberByNumericPart_data();
    void nextNumberByNumericPart();
    void aShownNumberTakenMeanwhileMovesOn();
    void anUpgradedCompanyContinuesAfterItsLargestId();
    void dataClearStartsIdsAgainAtOne();
};

namespace {

// Dereferences the result of DocumentKind::forCode directly, so each code passed here must have a
// kind.
const DocumentKind &kindOf(int code)
{
    return *DocumentKind::forCode(code);
}

using Balances = QMap<QPair<qint64, qint64>, Decimal>;

// Keys each nonzero inventory quantity by item and warehouse. Zero rows are skipped so that a pair
// stored as zero and a pair with no row compare equal.
Balances balances(const QSqlDatabase &db)
{
    Balances result;
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT FItemID, FStockID, FQty FROM CK_ICInventory"))) {
        const Decimal quantity = row.decimalOrZero(QStringLiteral("FQty"));
        if (!quantity.isZero())
            result.insert({row.integer(QStringLiteral("FItemID")), row.integer(QStringLiteral("FStockID"))}, quantity);
    }
    return result;
}

} // namespace

// Each station saves 200 documents and alternates kinds. Station 0 starts on receipts and station
// 1 on sales issues, so at each step the two save different kinds. Together they save 200 of each
// kind, which must number 1 to 200 with no gap.
void TestDocumentNumbers::twoConnectionsSaveTwoKindsAtOnce()
{
    TEST_DATABASE(database);
    constexpr int PerStation = 200;
    const DocumentFixture fixture(database.db());
    const DatabaseConfig config = database.config();
    // One slot per station, so each thread writes only its own entry.
    QStringList failures(2);
    const auto station = [&](int index) {
        // A connection cannot be shared between threads, so each station opens its own under a
        // unique name. It removes that name after the try block, once db and store are destroyed.
        const QString name = QStringLiteral("station-") + QUuid::createUuid().toString(QUuid::Id128);
        try {
            QSqlDatabase db = ConnectionFactory::openBusiness(config, name);
            DocumentStore store(db);
            for (int i = 0; i < PerStation; ++i) {
                // Receipts and sales issues in turn, each station starting with another kind.
                const int kind = (i + index) % 2 == 0 ? DocumentKind::PurchaseReceipt : DocumentKind::SalesIssue;
                DocumentDraft draft = fixture.draft(kind);
                draft.lines.first().quantity = QString::number(1 + i % 7);
                draft.billNo = store.nextBillNo(kindOf(kind));
                store.save(kindOf(kind), draft);
            }
            db.close();
        } catch (const DatabaseError &error) {
            failures[index] = error.message() + QLatin1Char('\n') + error.detail();
        } catch (const std::exception &error) {
            failures[index] = QString::fromUtf8(error.what());
        }
        QSqlDatabase::removeDatabase(name);
    };
    std::thread first(station, 0);
    std::thread second(station, 1);
    first.join();
    second.join();
    // An empty join means neither station threw.
    QVERIFY2(failures.join(QString()).isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    const QSqlDatabase db = database.db();
    // 400 distinct ids for 400 saves: no id went to both stations.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(DISTINCT FInterID) FROM CK_StockBill")).toInt(), 2 * PerStation);
    for (const auto &[kind, prefix] : {std::pair{1, "WIN"}, std::pair{30, "XOUT"}}) {
        QStringList expected;
        for (int n = 1; n <= PerStation; ++n)
            expected << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 7, 10, QLatin1Char('0'));
        QStringList stored;
        // Text order equals numeric order here because every expected number has seven digits.
        for (const Sql::Row &row :
             Sql::rows(db, QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FTranType = ? ORDER BY FBillNo"), {kind}))
            stored << row.text(QStringLiteral("FBillNo"));
        QCOMPARE(stored, expected);
    }
    // The balances the saves left must equal those StockLedger rebuilds. The guard is never
    // committed, so the rebuild is rolled back when it goes out of scope.
    const Balances saved = balances(db);
    TransactionGuard rebuilding(db);
    StockLedger(db).rebuild();
    QCOMPARE(balances(db), saved);
}

void TestDocumentNumbers::nextNumberByNumericPart_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("none") << QStringList{} << QStringLiteral("WIN0000001");
    QTest::newRow("seven digits") << QStringList{QStringLiteral("WIN0000009"), QStringLiteral("WIN0000010")}
                                  << QStringLiteral("WIN0000011");
    // 9999999 plus one keeps counting into eight digits instead of wrapping.
    QTest::newRow("past seven digits") << QStringList{QStringLiteral("WIN9999999")} << QStringLiteral("WIN10000000");
    // As text, WIN10000000 sorts before WIN9999999. Going by the numeric part, the largest is
    // 10000000, so the next is 10000001.
    QTest::newRow("eight digits beside seven")
        << QStringList{QStringLiteral("WIN9999999"), QStringLiteral("WIN10000000"), QStringLiteral("WIN9999998")}
        << QStringLiteral("WIN10000001");
    // A tail with a letter in it is passed over, leaving 4 as the largest.
    QTest::newRow("a tail that is not a number") << QStringList{QStringLiteral("WIN0000004"), QStringLiteral("WIN00000x99")}
                                                 << QStringLiteral("WIN0000005");
    // Only numbers with the kind's own prefix count.
    QTest::newRow("another prefix") << QStringList{QStringLiteral("WIN0000002"), QStringLiteral("OLD0000099")}
                                    << QStringLiteral("WIN0000003");
}

// Stores the row's numbers as receipts, plus a sales issue numbered WIN99999999. Then it checks
// that nextBillNo and a save of a draft carrying an already taken number both give the expected
// next number.
void TestDocumentNumbers::nextNumberByNumericPart()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    Builders make(database.db());
    for (const QString &number : stored)
        make.receipt(QDate(2026, 12, 1)).warehouse(fixture.warehouseA.id).line(fixture.screw.id, QStringLiteral("1")).number(number).save();
    // A number of another kind never counts.
    make.issue(DocumentKind::SalesIssue, QDate(2026, 12, 1))
        .warehouse(fixture.warehouseA.id)
        .line(fixture.screw.id, QStringLiteral("1"))
        .number(QStringLiteral("WIN99999999"))
        .save();
    DocumentStore store(database.db());
    QCOMPARE(store.nextBillNo(kindOf(1)), next);
    DocumentDraft draft = fixture.draft(1);
    // With nothing stored the draft carries no number, and the save still assigns WIN0000001.
    draft.billNo = stored.isEmpty() ? QString() : stored.first();
    QCOMPARE(store.save(kindOf(1), draft).billNo, next);
}

// Both drafts are shown WIN0000001 because nothing is saved between the two nextBillNo calls.
// Theirs saves first, so mine moves on to WIN0000002, and load confirms that this number was
// stored.
void TestDocumentNumbers::aShownNumberTakenMeanwhileMovesOn()
{
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    DocumentStore store(database.db());
    DocumentDraft mine = fixture.draft(1);
    mine.billNo = store.nextBillNo(kindOf(1));
    DocumentDraft theirs = fixture.draft(1);
    theirs.billNo = store.nextBillNo(kindOf(1));
    QCOMPARE(store.save(kindOf(1), theirs).billNo, QStringLiteral("WIN0000001"));
    const DocumentStore::Saved saved = store.save(kindOf(1), mine);
    QCOMPARE(saved.billNo, QStringLiteral("WIN0000002"));
    QCOMPARE(store.load(saved.id).draft.billNo, QStringLiteral("WIN0000002"));
}

// Rebuilds a version-3 company holding documents with ids 7 and 41, then upgrades it. New ids must
// continue at 42 for every kind, and the bill number must follow the largest stored one,
// WIN0000041.
void TestDocumentNumbers::anUpgradedCompanyContinuesAfterItsLargestId()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    // The schema of version 3: no document id sequence, no indexes of version 5.
    if (db.driverName() == QLatin1String("QPSQL"))
        Sql::exec(db, QStringLiteral("DROP SEQUENCE ck_stockbill_finterid_seq"));
    for (const char *index : {"ta_item_class_code_any_case", "ck_cpbl_code_any_case", "ck_bom_series_code_any_case",
                              "ck_stockbill_kind_number", "ta_item_code_order"})
        Sql::exec(db, QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    Sql::exec(db, QStringLiteral("UPDATE schema_version SET version = 3"));
    for (const int id : {7, 41}) {
        Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate) VALUES (?, 1, ?, ?)"),
                  {id, QStringLiteral("WIN00000%1").arg(id, 2, 10, QLatin1Char('0')), QDate(2026, 11, 2)});
    }

    SchemaUpgrader::upgrade(db);
    QCOMPARE(SchemaUpgrader::version(db), SchemaUpgrader::CurrentVersion);
    DocumentStore store(db);
    const DocumentStore::Saved first = store.save(kindOf(1), fixture.draft(1));
    QCOMPARE(first.id, 42);
    QCOMPARE(first.billNo, QStringLiteral("WIN0000042"));
    // A sales issue takes the next id, 43: ids are shared across kinds while numbers are not.
    QCOMPARE(store.save(kindOf(30), fixture.draft(30)).id, 43);
}

// Two saves take ids 1 and 2. After clearDocuments the next save takes id 1 and number WIN0000001
// again.
void TestDocumentNumbers::dataClearStartsIdsAgainAtOne()
{
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    DocumentStore store(database.db());
    store.save(kindOf(1), fixture.draft(1));
    QCOMPARE(store.save(kindOf(1), fixture.draft(1)).id, 2);
    DataClearStore(database.db()).clearDocuments();
    const DocumentStore::Saved saved = store.save(kindOf(1), fixture.draft(1));
    QCOMPARE(saved.id, 1);
    QCOMPARE(saved.billNo, QStringLiteral("WIN0000001"));
}

QTEST_GUILESS_MAIN(TestDocumentNumbers)
#include "tst_documentnumbers.moc"
