/*
 * Tests DocumentStore's save, update, remove, load, audit, unaudit and nextBillNo, once per
 * database engine row, using documents built by DocumentFixture. Balances are read through
 * StockLedger and formatted by NumberText, so every check compares text such as "10" or "-2.5".
 * Two helpers install triggers that make the engine fail half-way through a write. With them,
 * tests show that a failed save or rewrite leaves documents, lines and balances as they were.
 * Thread tests open separate named connections to check that ids and numbers stay unique and that
 * a station waiting for a kind's turn takes the next number.
 */
#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/errorlog.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/transactionguard.h"
#include "documents/documentstore.h"
#include "tests/documents/documentfixture.h"
#include "tests/support/testdatabase.h"

#include <QSet>
#include <QFile>
#include <QTest>
#include <QUuid>
#include <optional>
#include <thread>

// Writing, rewriting, deleting and auditing documents: every write is whole
// or nothing, balances follow exactly, ids and numbers are never shared.
class TestDocumentStore : public QObject
{
    Q_OBJECT

private slots:
    // Adding the engine rows makes each test below run once per engine.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void numbering_data();
    void numbering();
    void takenNumberMovesOn();
    void savedDocumentReadsBackAsWritten();
    void saveInsideAnOuterTransaction();
    void balanceEffects_data();
    void balanceEffects();
    void rewriteMovesTheDifference_data();
    void rewriteMovesTheDifference();
    void transferMovesBetweenWarehouses();
    void headerReferencesLeftOpenStoreZero();
    void failureInTheMiddleLeavesNothing();
    void lineOfADeletedMaterialIsRefused();
    void removeTakesTheDocumentAndItsEffectAway();
    void auditAndUnaudit();
    void auditedDocumentIsNeitherRewrittenNorDeleted();
    void quantityWithAFifthDecimalIsRefused_data();
    void quantityWithAFifthDecimalIsRefused();
    void balancesEqualTheRebuildAfterManyWrites();
    void twoStationsSavingAtOnce();
    void aStationWaitingForTheKindsTurnTakesTheNextNumber();
};

namespace {

// The text form of the ledger balance; an item with nothing stored reads as "0".
QString balance(const QSqlDatabase &db, int item, int warehouse)
{
    return NumberText::balance(StockLedger(db).balance(item, warehouse));
}

// Dereferences the result of DocumentKind::forCode directly, so each code passed must have a kind.
const DocumentKind &kindOf(int code)
{
    return *DocumentKind::forCode(code);
}

// Makes the engine refuse a line of quantity 13, half-way through a write.
void refuseQuantityThirteen(const QSqlDatabase &db)
{
    if (db.driverName() == QLatin1String("QSQLITE")) {
        Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse13 BEFORE INSERT ON CK_StockBillEntry WHEN NEW.FQty = 13 "
                                     "BEGIN SELECT RAISE(ABORT, 'thirteen'); END"));
    } else {
        Sql::exec(db, QStringLiteral("CREATE FUNCTION refuse13() RETURNS trigger AS $$ BEGIN IF NEW.FQty = 13 THEN "
                                     "RAISE EXCEPTION 'thirteen'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse13 BEFORE INSERT ON CK_StockBillEntry FOR EACH ROW "
                                     "EXECUTE FUNCTION refuse13()"));
    }
}

// The table name is pasted into the SQL text; callers pass only fixed table names.
int count(const QSqlDatabase &db, const QString &table)
{
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

void TestDocumentStore::numbering_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("first purchase receipt") << 1 << QStringList() << "WIN0000001";
    QTest::newRow("after WIN0000010") << 1 << QStringList{"WIN0000009", "WIN0000010"} << "WIN0000011";
    // numbering saves CIN0000005 as kind 2, so a receipt's numbering ignores it and starts at 1.
    QTest::newRow("other kinds do not count") << 1 << QStringList{"CIN0000005"} << "WIN0000001";
    QTest::newRow("four-letter prefix") << 30 << QStringList{"XOUT0000003"} << "XOUT0000004";
    QTest::newRow("first stock-take loss") << 39 << QStringList() << "KADJ0000001";
    // Kind 21 goes from CHG9999999 to the eight-digit CHG10000000.
    QTest::newRow("past seven digits") << 21 << QStringList{"CHG9999999"} << "CHG10000000";
}

void TestDocumentStore::numbering()
{
    QFETCH(int, kind);
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    DocumentStore store(database.db());
    for (const QString &number : stored) {
        // Numbers starting with CIN are saved as kind 2, every other number as the row's own kind.
        DocumentDraft draft = fixture.draft(number.startsWith(QLatin1String("CIN")) ? 2 : kind);
        draft.billNo = number;
        store.save(kindOf(draft.kind), draft);
    }
    QCOMPARE(store.nextBillNo(kindOf(kind)), next);
}

void TestDocumentStore::takenNumberMovesOn()
{
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    DocumentStore store(database.db());
    // Two windows showed WIN0000001; the second to save gets the next number.
    DocumentDraft first = fixture.draft(1);
    first.billNo = store.nextBillNo(kindOf(1));
    // A copy, so both drafts carry WIN0000001 and the same lines.
    DocumentDraft second = first;
    QCOMPARE(store.save(kindOf(1), first).billNo, QStringLiteral("WIN0000001"));
    const DocumentStore::Saved saved = store.save(kindOf(1), second);
    QCOMPARE(saved.billNo, QStringLiteral("WIN0000002"));
    QCOMPARE(saved.id, 2);
}

void TestDocumentStore::saveInsideAnOuterTransaction()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    // A caller's transaction that is rolled back takes the document, its
    // number and its balance change with it.
    {
        TransactionGuard outer(db);
        QCOMPARE(store.save(kindOf(1), fixture.draft(1)).billNo, QStringLiteral("WIN0000001"));
    }
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 0);
    QCOMPARE(count(db, QStringLiteral("CK_StockBillEntry")), 0);
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("0"));
    {
        TransactionGuard outer(db);
        store.save(kindOf(1), fixture.draft(1));
        store.save(kindOf(1), fixture.draft(1));
        outer.commit();
    }
    // Two committed saves of 10 screws each: the next number is 3 and the balance is 20.
    QCOMPARE(store.nextBillNo(kindOf(1)), QStringLiteral("WIN0000003"));
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("20"));
}

// Saves a red sales issue with a quoted note, amounts on the first line, a nut line and a blank
// third line. It reads the document back field by field, including names looked up from the
// fixture's codes.
void TestDocumentStore::savedDocumentReadsBackAsWritten()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    DocumentDraft draft = fixture.draft(DocumentKind::SalesIssue);
    draft.billNo = store.nextBillNo(kindOf(30));
    draft.rob = -1;
    // A single quote in the note checks that the text reaches the database intact.
    draft.note = QStringLiteral("退货 'A'");
    draft.lines.first().amount = QStringLiteral("50");
    draft.lines.first().salesAmount = QStringLiteral("80");
    DocumentDraft::Line second = DocumentFixture::line(fixture.nut, QStringLiteral("3"), QStringLiteral("1.1"));
    // Stored with two decimals: 3.333333333333 reads back as 3.33.
    second.amount = QStringLiteral("3.333333333333");
    second.note = QStringLiteral("整箱");
    // The blank default line is not stored: two lines come back and FEntryCount is 2.
    draft.lines << second << DocumentDraft::Line();

    const DocumentStore::Saved saved = store.save(kindOf(30), draft);
    const StoredDocument stored = store.load(saved.id);
    QCOMPARE(stored.id, saved.id);
    QCOMPARE(stored.draft.kind, 30);
    QCOMPARE(stored.draft.billNo, QStringLiteral("XOUT0000001"));
    QCOMPARE(stored.draft.date, QDate(2026, 12, 1));
    QCOMPARE(stored.draft.rob, -1);
    QCOMPARE(stored.draft.note, draft.note);
    QCOMPARE(stored.draft.partnerCode, QStringLiteral("C01"));
    QCOMPARE(stored.partnerName, QStringLiteral("宜家家居"));
    QCOMPARE(stored.warehouseName, QStringLiteral("原材料仓"));
    QCOMPARE(stored.draft.typeCode, QStringLiteral("T1"));
    QCOMPARE(stored.wayName, QStringLiteral("类型2"));
    QCOMPARE(stored.staffName, QStringLiteral("王芳"));
    QCOMPARE(stored.makerCode, QStringLiteral("admin"));
    QVERIFY(!stored.isAudited());
    QCOMPARE(stored.draft.lines.size(), 2);
    const DocumentDraft::Line &first = stored.draft.lines.at(0);
    QCOMPARE(first.code, QStringLiteral("01.001"));
    QCOMPARE(first.spec, QStringLiteral("M4"));
    QCOMPARE(first.unit, QStringLiteral("个"));
    QCOMPARE(first.quantity, QStringLiteral("10"));
    QCOMPARE(first.salesPrice, QStringLiteral("8"));
    QCOMPARE(first.salesAmount, QStringLiteral("80"));
    QCOMPARE(stored.draft.lines.at(1).amount, QStringLiteral("3.33"));
    QCOMPARE(stored.draft.lines.at(1).note, QStringLiteral("整箱"));
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FEntryCount FROM CK_StockBill WHERE FInterID = ?"), {saved.id}).toInt(), 2);
    // A red sales issue brings the goods back.
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("10"));
    QCOMPARE(balance(db, fixture.nut, fixture.warehouseA), QStringLiteral("3"));
    // An id with no document loads as id 0 rather than throwing.
    QCOMPARE(store.load(999).id, 0);
}

void TestDocumentStore::balanceEffects_data()
{
    QTest::addColumn<QList<int>>("kinds");      // one document each, signed: a negative code is red
    QTest::addColumn<QStringList>("quantities"); // screws of each document; "3+4" is two lines
    QTest::addColumn<QString>("expected");
    QTest::newRow("new pair") << QList<int>{1} << QStringList{"10"} << "10";
    QTest::newRow("second receipt") << QList<int>{1, 1} << QStringList{"10", "5"} << "15";
    // A red receipt on a pair with no balance yet leaves -10.
    QTest::newRow("red receipt on a new pair") << QList<int>{-1} << QStringList{"10"} << "-10";
    // Two equal lines of one material both count: 6, not 3.
    QTest::newRow("equal quantities of one material") << QList<int>{11} << QStringList{"3+3"} << "6";
    QTest::newRow("different quantities of one material") << QList<int>{2} << QStringList{"3+4"} << "7";
    QTest::newRow("issue after receipt") << QList<int>{1, 31} << QStringList{"10", "4"} << "6";
    QTest::newRow("red issue") << QList<int>{1, -30} << QStringList{"10", "4"} << "14";
    // An issue may take a balance below zero.
    QTest::newRow("issue below zero") << QList<int>{41} << QStringList{"2.5"} << "-2.5";
    QTest::newRow("150 lines") << QList<int>{1} << QStringList{QStringList(150, QStringLiteral("1")).join(QLatin1Char('+'))}
                               << "150";
    // 200 come in, then 150 lines of 1 go out, leaving 50.
    QTest::newRow("150 lines out") << QList<int>{1, 30}
                                   << QStringList{"200", QStringList(150, QStringLiteral("1")).join(QLatin1Char('+'))} << "50";
}

void TestDocumentStore::balanceEffects()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, quantities);
    QFETCH(QString, expected);
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    DocumentStore store(database.db());
    for (int i = 0; i < kinds.size(); ++i) {
        // The sign of the code chooses red or blue and its absolute value chooses the kind: -30 is
        // a red sales issue.
        DocumentDraft draft = fixture.draft(std::abs(kinds.at(i)));
        draft.rob = kinds.at(i) < 0 ? -1 : 1;
        // The fixture's lines are replaced by screw lines of the row's quantities.
        draft.lines.clear();
        for (const QString &quantity : quantities.at(i).split(QLatin1Char('+')))
            draft.lines << DocumentFixture::line(fixture.screw, quantity, QStringLiteral("5"));
        store.save(kindOf(draft.kind), draft);
    }
    QCOMPARE(balance(database.db(), fixture.screw, fixture.warehouseA), expected);
}

void TestDocumentStore::rewriteMovesTheDifference_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("toWarehouseB");
    QTest::addColumn<int>("rob");
    QTest::addColumn<QString>("balanceA");
    QTest::addColumn<QString>("balanceB");
    // Before: 7 in A from another receipt, then a receipt of 10 into A.
    QTest::newRow("10 becomes 12") << "12" << false << 1 << "19" << "0";
    QTest::newRow("moved to B") << "10" << true << 1 << "7" << "10";
    QTest::newRow("moved to B with 12") << "12" << true << 1 << "7" << "12";
    QTest::newRow("turned red") << "10" << false << -1 << "-3" << "0";
}

// Rewrites the second of two receipts, 7 and 10 into A, and checks both warehouses. Changing 10 to
// 12 gives 7 + 12 = 19 in A, moving it to B leaves A at 7, and turning it red gives 7 - 10 = -3.
// The bill number stays WIN0000002.
void TestDocumentStore::rewriteMovesTheDifference()
{
    QFETCH(QString, quantity);
    QFETCH(bool, toWarehouseB);
    QFETCH(int, rob);
    QFETCH(QString, balanceA);
    QFETCH(QString, balanceB);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    DocumentDraft other = fixture.draft(1);
    other.lines.first().quantity = QStringLiteral("7");
    store.save(kindOf(1), other);
    const int id = store.save(kindOf(1), fixture.draft(1)).id;

    // The rewrite starts from the stored draft, so only the changed fields differ.
    DocumentDraft changed = store.load(id).draft;
    changed.lines.first().quantity = quantity;
    changed.rob = rob;
    if (toWarehouseB)
        changed.warehouseCode = fixture.warehouseB.number;
    store.update(kindOf(1), id, changed);

    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), balanceA);
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseB), balanceB);
    const StoredDocument stored = store.load(id);
    QCOMPARE(stored.draft.billNo, QStringLiteral("WIN0000002"));
    QCOMPARE(stored.draft.lines.first().quantity, quantity);
    QCOMPARE(stored.draft.rob, rob);
}

// A transfer of 5 takes the screws from A and puts them in B. Changing warehouseCode moves only
// the receiving side to C, and turning the transfer red reverses both sides.
void TestDocumentStore::transferMovesBetweenWarehouses()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    const auto balances = [&] {
        return QStringList{balance(db, fixture.screw, fixture.warehouseA), balance(db, fixture.screw, fixture.warehouseB),
                           balance(db, fixture.screw, fixture.warehouseC)};
    };
    DocumentDraft transfer = fixture.draft(DocumentKind::Transfer); // 10 screws from A to B
    transfer.lines.first().quantity = QStringLiteral("5");
    const int id = store.save(kindOf(21), transfer).id;
    QCOMPARE(balances(), (QStringList{"-5", "5", "0"}));

    transfer.warehouseCode = fixture.warehouseC.number; // the receiving warehouse changes from B to C
    store.update(kindOf(21), id, transfer);
    QCOMPARE(balances(), (QStringList{"-5", "0", "5"}));

    transfer.rob = -1;
    store.update(kindOf(21), id, transfer);
    QCOMPARE(balances(), (QStringList{"5", "0", "-5"}));

    // A transfer whose receiving warehouse is also A leaves all three balances unchanged.
    DocumentDraft sameWarehouse = fixture.draft(DocumentKind::Transfer);
    sameWarehouse.warehouseCode = fixture.warehouseA.number;
    store.save(kindOf(21), sameWarehouse);
    QCOMPARE(balances(), (QStringList{"5", "0", "-5"}));
    // The first transfer's ykid still holds A's id after its rewrites moved the receiving side to
    // C.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT ykid FROM CK_StockBill WHERE FInterID = ?"), {id}).toInt(),
             fixture.warehouseA.id);
}

void TestDocumentStore::headerReferencesLeftOpenStoreZero()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    DocumentDraft requisition = fixture.draft(DocumentKind::ProductionIssue);
    requisition.wayCode.clear();
    requisition.note = QStringLiteral("不记");
    const int id = store.save(kindOf(31), requisition).id;
    const std::optional<Sql::Row> header = Sql::firstRow(
        db, QStringLiteral("SELECT xslx, xsfs, FSupplyID, ykid FROM CK_StockBill WHERE FInterID = ?"), {id});
    // xslx is filled, while xsfs, FSupplyID and ykid, left open on this production issue, store 0
    // rather than NULL.
    QVERIFY(header->integer(QStringLiteral("xslx")) > 0);
    QCOMPARE(header->integer(QStringLiteral("xsfs")), 0);
    QCOMPARE(header->integer(QStringLiteral("FSupplyID")), 0);
    QCOMPARE(header->integer(QStringLiteral("ykid")), 0);
    // A note left empty is no note, for the header and the lines.
    DocumentDraft noNote = fixture.draft(DocumentKind::PurchaseReceipt);
    // A note of only spaces is stored as NULL.
    noNote.note = QStringLiteral("  ");
    const int plain = store.save(kindOf(1), noNote).id;
    QVERIFY(Sql::exists(db, QStringLiteral("SELECT 1 FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                                           "WHERE b.FInterID = ? AND b.FNote IS NULL AND e.FNote IS NULL"),
                        {plain}));
    // A stock-take has neither colour nor note: always blue, no note stored.
    DocumentDraft stockTake = fixture.draft(DocumentKind::StockTakeSurplus);
    // Red and a note are asked for, but the store keeps a stock-take blue and drops the note.
    stockTake.rob = -1;
    stockTake.note = QStringLiteral("不记");
    stockTake.lines.first().quantity = QStringLiteral("10");
    const StoredDocument stored = store.load(store.save(kindOf(9), stockTake).id);
    QCOMPARE(stored.draft.rob, 1);
    QVERIFY(stored.draft.note.isEmpty());
    // With the quantity set to 10, the line reads back with book 10 and counted 20.
    QCOMPARE(stored.draft.lines.first().book, QStringLiteral("10"));
    QCOMPARE(stored.draft.lines.first().counted, QStringLiteral("20"));
}

// Adds a nut line of 13 to a new save and to a rewrite of a stored receipt. The trigger fails each
// write midway, and counts, lines and balances must stay as they were.
void TestDocumentStore::failureInTheMiddleLeavesNothing()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    const int id = store.save(kindOf(1), fixture.draft(1)).id;
    refuseQuantityThirteen(db);

    DocumentDraft failing = fixture.draft(1);
    failing.lines << DocumentFixture::line(fixture.nut, QStringLiteral("13"), QStringLiteral("1"));
    // The trigger refuses the nut line of 13, so the whole save must leave nothing behind.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, store.save(kindOf(1), failing));
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 1);
    QCOMPARE(count(db, QStringLiteral("CK_StockBillEntry")), 1);
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("10"));
    QCOMPARE(balance(db, fixture.nut, fixture.warehouseA), QStringLiteral("0"));

    // A failed rewrite keeps the stored document and its balances.
    DocumentDraft rewrite = store.load(id).draft;
    rewrite.lines.first().quantity = QStringLiteral("4");
    // The rewrite changes the screw line to 4 and adds the refused nut line; neither change may
    // stay.
    rewrite.lines << DocumentFixture::line(fixture.nut, QStringLiteral("13"), QStringLiteral("1"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, store.update(kindOf(1), id, rewrite));
    QCOMPARE(store.load(id).draft.lines.size(), 1);
    QCOMPARE(store.load(id).draft.lines.value(0).quantity, QStringLiteral("10"));
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("10"));

    // The next save after a failure derives its number afresh; on PostgreSQL
    // the sequence never gives the failed save's id again.
    const DocumentStore::Saved next = store.save(kindOf(1), fixture.draft(1));
    // A PostgreSQL sequence is not rolled back, so the failed save used id 2 and the next save
    // gets 3, while on SQLite the next id is 2 again. The number comes from the stored numbers, so
    // it is WIN0000002 on both.
    QCOMPARE(next.id, db.driverName() == QLatin1String("QPSQL") ? 3 : 2);
    QCOMPARE(next.billNo, QStringLiteral("WIN0000002"));
}

void TestDocumentStore::lineOfADeletedMaterialIsRefused()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    // The window read the material before another station deleted it.
    DocumentDraft draft = fixture.draft(1);
    draft.lines << DocumentFixture::line(fixture.nut, QStringLiteral("2"), QStringLiteral("1"));
    // The nut is deleted after the draft was built, so the draft still names it.
    Sql::exec(db, QStringLiteral("DELETE FROM ta_lb_wl WHERE FItemID = ?"), {fixture.nut.id});
    try {
        store.save(kindOf(1), draft);
        QFAIL("a line of a deleted material was stored");
    } catch (const DatabaseError &error) {
        // The foreign key refuses the line; the detail is printed if the error is of another kind.
        QVERIFY2(error.isForeignKeyViolation(), qPrintable(error.detail()));
    }
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 0);
    // Not even the screw line's balance row is left.
    QCOMPARE(count(db, QStringLiteral("CK_ICInventory")), 0);
}

void TestDocumentStore::removeTakesTheDocumentAndItsEffectAway()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    store.save(kindOf(1), fixture.draft(1));
    DocumentDraft issue = fixture.draft(DocumentKind::OtherIssue);
    issue.rob = -1;
    const int red = store.save(kindOf(41), issue).id;
    // The receipt adds 10 and the red other issue adds 10 more, making 20.
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("20"));

    store.remove(red);
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("10"));
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 1);
    QCOMPARE(count(db, QStringLiteral("CK_StockBillEntry")), 1);
    // A removed id can be neither removed nor rewritten again.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, store.remove(red));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, store.update(kindOf(41), red, issue));
}

void TestDocumentStore::auditAndUnaudit()
{
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    DocumentStore store(database.db());
    const int id = store.save(kindOf(1), fixture.draft(1)).id;
    QVERIFY(!store.isAudited(id));
    // audit returns true when it audits and false when the document is already audited.
    QVERIFY(store.audit(id, 1));
    QVERIFY(store.isAudited(id));
    QCOMPARE(store.load(id).checkerCode, QStringLiteral("admin"));
    QVERIFY(!store.audit(id, 1));
    store.unaudit(id);
    QVERIFY(!store.isAudited(id));
    // Unauditing clears the checker.
    QVERIFY(store.load(id).checkerCode.isEmpty());
}

// The clerk's window still shows the document unaudited while another
// station audits it: the rewrite and the delete look again under their lock.
void TestDocumentStore::auditedDocumentIsNeitherRewrittenNorDeleted()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    const int id = store.save(kindOf(1), fixture.draft(1)).id;
    // The audit goes through another DocumentStore on the same connection, so the clerk's store
    // was not told of it.
    QVERIFY(DocumentStore(db).audit(id, 1));

    DocumentDraft changed = fixture.draft(1);
    changed.lines.first().quantity = QStringLiteral("12");
    // Neither call throws, and both leave the audited document and its balance unchanged.
    store.update(kindOf(1), id, changed);
    store.remove(id);
    QCOMPARE(store.load(id).draft.lines.value(0).quantity, QStringLiteral("10"));
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("10"));

    // Once un-audited, both go through.
    store.unaudit(id);
    store.update(kindOf(1), id, changed);
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("12"));
    store.remove(id);
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("0"));
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 0);
}

void TestDocumentStore::quantityWithAFifthDecimalIsRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("column");
    QTest::newRow("purchase receipt: quantity") << 1 << "quantity";
    QTest::newRow("stock-take surplus: book quantity") << 9 << "book";
    QTest::newRow("stock-take loss: counted quantity") << 39 << "counted";
}

void TestDocumentStore::quantityWithAFifthDecimalIsRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, column);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    DocumentDraft draft = fixture.draft(kind);
    DocumentDraft::Line &line = draft.lines.first();
    // A reference to the chosen field, so each later assignment goes to this data row's column.
    QString &quantity = column == QLatin1String("book") ? line.book : column == QLatin1String("counted") ? line.counted
                                                                                                        : line.quantity;
    // Five decimals are refused with the store's own message before anything is written.
    quantity = QStringLiteral("0.00003");
    try {
        store.save(kindOf(kind), draft);
        QFAIL("a quantity with a fifth decimal was stored");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QStringLiteral("数量最多保留4位小数"));
    }
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 0);

    // Four decimals go in exactly, and a rewrite refuses a fifth as well.
    quantity = QStringLiteral("1234567.0001");
    const int id = store.save(kindOf(kind), draft).id;
    quantity = QStringLiteral("1.00001");
    // The refused rewrite leaves the stored value as it was.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, store.update(kindOf(kind), id, draft));
    const DocumentDraft::Line stored = store.load(id).draft.lines.first();
    QCOMPARE(column == QLatin1String("book") ? stored.book : column == QLatin1String("counted") ? stored.counted : stored.quantity,
             QStringLiteral("1234567.0001"));
}

// Fractional documents of every direction saved, rewritten and deleted in
// turn: the balances the saves left are exactly those the rebuild computes.
void TestDocumentStore::balancesEqualTheRebuildAfterManyWrites()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    DocumentStore store(db);
    const QStringList quantities{"0.0001", "0.3333", "1.0005", "2.5", "0.0007", "12345.6789", "0.9999"};
    const QList<int> kinds{1, 30, 21, 11, 41, 9, 39};
    QList<int> stored;
    // 42 steps cycle through seven kinds and seven quantities. Every third step is red, every
    // fourth rewrites the document saved the step before into warehouse C, and every fifth deletes
    // the document in the middle of the list.
    for (int step = 0; step < 42; ++step) {
        const int kind = kinds.at(step % kinds.size());
        DocumentDraft draft = fixture.draft(kind);
        draft.rob = step % 3 == 2 ? -1 : 1;
        DocumentDraft::Line &first = draft.lines.first();
        first.quantity = quantities.at(step % quantities.size());
        // Stock-take kinds also get book and counted values taken from other positions of the
        // quantity list.
        if (kindOf(kind).isStockTake()) {
            first.book = quantities.at((step + 1) % quantities.size());
            first.counted = quantities.at((step + 3) % quantities.size());
        }
        // Every document also gets a nut line, so both materials carry balances.
        DocumentDraft::Line second = DocumentFixture::line(fixture.nut, quantities.at((step + 2) % quantities.size()),
                                                           QStringLiteral("1"));
        draft.lines << second;
        stored << store.save(kindOf(kind), draft).id;
        if (step % 4 == 3) {
            // The one before is rewritten: other quantities, another warehouse.
            const int id = stored.at(stored.size() - 2);
            DocumentDraft changed = store.load(id).draft;
            changed.lines.first().quantity = quantities.at((step + 5) % quantities.size());
            changed.warehouseCode = fixture.warehouseC.number;
            store.update(*DocumentKind::forCode(changed.kind), id, changed);
        }
        if (step % 5 == 4)
            store.remove(stored.takeAt(stored.size() / 2));
    }
    // Zero rows are left out, so a zero balance the saves left and one the rebuild dropped compare
    // equal.
    const QString read = QStringLiteral("SELECT FItemID, FStockID, FQty FROM CK_ICInventory WHERE FQty <> 0 ORDER BY FItemID, FStockID");
    const auto balances = [&] {
        QStringList texts;
        for (const Sql::Row &row : Sql::rows(db, read))
            texts << QStringLiteral("%1/%2=%3")
                         .arg(row.integer(QStringLiteral("FItemID")))
                         .arg(row.integer(QStringLiteral("FStockID")))
                         .arg(Decimal::fromSql(row.value(QStringLiteral("FQty")))->toString());
        return texts;
    };
    const QStringList saved = balances();
    // At least four nonzero balances, so the comparison is not of near-empty lists.
    QVERIFY(saved.size() >= 4);
    StockLedger(db).rebuild();
    QCOMPARE(balances(), saved);
}

// Two threads, each on its own connection, save 25 receipts of 10 screws each and take a number
// from nextBillNo before every save. 50 rows with 50 distinct numbers and ids and a balance of 500
// show that no number or id went to both.
void TestDocumentStore::twoStationsSavingAtOnce()
{
    TEST_DATABASE(database);
    constexpr int PerStation = 25;
    const DocumentFixture fixture(database.db());
    const DocumentDraft draft = fixture.draft(1);
    const DatabaseConfig config = database.config();
    QString failure;
    const auto station = [&] {
        // Each thread opens its own connection under a unique name, since a connection may not be
        // used from another thread.
        const QString name = QStringLiteral("station-") + QUuid::createUuid().toString(QUuid::Id128);
        try {
            QSqlDatabase db = ConnectionFactory::openBusiness(config, name);
            DocumentStore store(db);
            for (int i = 0; i < PerStation; ++i) {
                DocumentDraft mine = draft;
                mine.billNo = store.nextBillNo(kindOf(1));
                store.save(kindOf(1), mine);
            }
            db.close();
        } catch (const DatabaseError &error) {
            failure = error.message() + QLatin1Char('\n') + error.detail();
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        // Removed outside the try block, after db and store are destroyed.
        QSqlDatabase::removeDatabase(name);
    };
    std::thread first(station);
    std::thread second(station);
    first.join();
    second.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const QSqlDatabase db = database.db();
    const Sql::Rows rows = Sql::rows(db, QStringLiteral("SELECT FInterID, FBillNo FROM CK_StockBill"));
    QSet<QString> numbers;
    QSet<qint64> ids;
    for (const Sql::Row &row : rows) {
        numbers.insert(row.text(QStringLiteral("FBillNo")));
        ids.insert(row.integer(QStringLiteral("FInterID")));
    }
    QCOMPARE(rows.size(), 2 * PerStation);
    QCOMPARE(numbers.size(), 2 * PerStation);
    QCOMPARE(ids.size(), 2 * PerStation);
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QString::number(2 * PerStation * 10));
    QCOMPARE(count(db, QStringLiteral("CK_StockBillEntry")), 2 * PerStation);
}

void TestDocumentStore::aStationWaitingForTheKindsTurnTakesTheNextNumber()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DocumentFixture fixture(db);
    const DatabaseConfig config = database.config();
    // The log is deleted first, so the check at the end sees only what this test wrote.
    QFile::remove(ErrorLog::path());
    // This station holds the kind's turn with WIN0000001 written but not yet committed.
    std::optional<TransactionGuard> holding;
    // The guard keeps the transaction open after save returns, so the other station must wait
    // until the commit.
    holding.emplace(db);
    QCOMPARE(DocumentStore(db).save(kindOf(1), fixture.draft(1)).billNo, QStringLiteral("WIN0000001"));

    DocumentStore::Saved other;
    QString failure;
    // The thread needs its own connection, because db belongs to this thread and holds the open
    // transaction.
    std::thread station([&] {
        const QString name = QStringLiteral("station-") + QUuid::createUuid().toString(QUuid::Id128);
        try {
            QSqlDatabase connection = ConnectionFactory::openBusiness(config, name);
            DocumentDraft draft = fixture.draft(1);
            draft.billNo = QStringLiteral("WIN0000001"); // what its window showed
            other = DocumentStore(connection).save(kindOf(1), draft);
            connection.close();
        } catch (const DatabaseError &error) {
            failure = error.message() + QLatin1Char('\n') + error.detail();
        }
        QSqlDatabase::removeDatabase(name);
    });
    // 300 ms gives the thread time to reach the wait before the commit releases it.
    QTest::qWait(300); // the other station now waits for the turn
    holding->commit();
    holding.reset();
    station.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Its window showed WIN0000001, which was taken meanwhile, so it gets WIN0000002 instead of
    // failing.
    QCOMPARE(other.billNo, QStringLiteral("WIN0000002"));
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), 2);
    // Both saves count: 10 + 10 screws.
    QCOMPARE(balance(db, fixture.screw, fixture.warehouseA), QStringLiteral("20"));
    // Meeting another station is no failure: the error log stays empty.
    QFile log(ErrorLog::path());
    // A log that does not open because it is absent counts as empty.
    QVERIFY2(!log.open(QIODevice::ReadOnly) || log.readAll().isEmpty(), qPrintable(log.fileName()));
}

QTEST_MAIN(TestDocumentStore)
#include "tst_documentstore.moc"
