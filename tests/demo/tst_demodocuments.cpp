/*
 * Checks the demo document generator run on a freshly created demo company, and runs each test
 * once for every engine row that initTestCase_data adds. makeDemo creates the company and then its
 * documents up to a fixed last day. The helpers read the results back as nonzero stock balances
 * per (item, stock) pair, as one text line per document line, and as counts of headers matching a
 * condition. The tests check the content of a default run, check that two databases given the same
 * seed end up identical, and check that creation throws and writes nothing when the database is
 * not a fresh demo company.
 */
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "demo/democompany.h"
#include "demo/demodocuments.h"
#include "documents/documentkind.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QMap>
#include <QTest>

namespace {

// A fixed last day keeps two runs alike however long the test takes.
const QDate LastDay(2025, 6, 28);

// The company has to be created first, because DemoDocuments throws DatabaseError when the master
// records are missing.
DemoDocuments::Summary makeDemo(const QSqlDatabase &db, quint32 seed)
{
    DemoCompany(db).create();
    return DemoDocuments(db, seed, LastDay).create();
}

using Balances = QMap<QPair<qint64, qint64>, Decimal>;

// Zero quantities are skipped so that a row holding 0 and a missing row give the same map, which
// lets balances be compared across a rebuild.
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

// Every header and line column a document keeps, one text per line, in
// the order the documents were written.
QStringList documentDump(const QSqlDatabase &db)
{
    QStringList dump;
    const Sql::Rows rows = Sql::rows(
        db, QStringLiteral("SELECT b.FInterID, b.FBillNo, b.FTranType, b.FDate, b.FROB, b.FSupplyID, b.ckid, b.ykid, b.FDeptID, "
                           "b.FEmpID, b.xslx, b.xsfs, b.FNote, b.FBillerID, b.FCheckerID, b.FEntryCount, e.FEntryID, e.FItemID, "
                           "e.FQty, e.FPrice, e.FAmount, e.xsprice, e.xsamount, e.FQtyMust, e.FQtyActual "
                           "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                           "ORDER BY b.FInterID, e.FEntryID"));
    for (const Sql::Row &row : rows) {
        QStringList fields;
        for (const QString &column : row.columns()) {
            // A column that reads as a decimal is written in Decimal's own text, and any other
            // column is written as plain text.
            const std::optional<Decimal> number = row.decimal(column);
            fields << (number ? number->toString() : row.text(column));
        }
        // Rows come ordered by FInterID, then FEntryID, so two dumps compare equal only when the
        // documents were written in the same order.
        dump << fields.join(QLatin1Char('|'));
    }
    return dump;
}

// The condition is appended to a query over CK_StockBill aliased b, so it must name columns as
// b.X, and values bind to its ? placeholders in order.
int count(const QSqlDatabase &db, const QString &condition, const QVariantList &values = {})
{
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill b WHERE ") + condition, values).toInt();
}

} // namespace

class TestDemoDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void threeMonthsOfEveryKind();
    void sameSeedSameDocuments();
    void refusesWhatIsNotAFreshDemoCompany_data();
    void refusesWhatIsNotAFreshDemoCompany();
};

void TestDemoDocuments::threeMonthsOfEveryKind()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const DemoDocuments::Summary summary = makeDemo(db, DemoDocuments::DefaultSeed);

    // The counts in the summary must match what was actually stored.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")).toInt(), summary.documents);
    QVERIFY2(summary.documents > 150, qPrintable(QString::number(summary.documents)));
    // The kinds of the table, each numbered from 0000001 up without a gap, in the order written.
    for (const DocumentKind &kind : DocumentKind::all()) {
        const Sql::Rows numbers = Sql::rows(
            db, QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FTranType = ? ORDER BY FInterID"), {kind.code});
        QVERIFY2(!numbers.isEmpty(), qPrintable(kind.title));
        QCOMPARE(summary.byKind.value(kind.code), int(numbers.size()));
        // With prefix P, the third document of a kind must be P0000003, because arg(3, 7, 10, '0')
        // pads to seven digits.
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers.at(i).text(QStringLiteral("FBillNo")),
                     kind.prefix + QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0')));
    }

    // Three months up to the last day, the opening stock on the first.
    const QDate first = LastDay.addMonths(-3).addDays(1);
    const Sql::Row span = *Sql::firstRow(db, QStringLiteral("SELECT MIN(FDate) AS firstDay, MAX(FDate) AS lastDay FROM CK_StockBill"));
    // 2025-06-28 minus three months is 2025-03-28, plus one day gives 2025-03-29, which must be
    // the earliest date; the latest date may fall up to three days before LastDay.
    QCOMPARE(span.date(QStringLiteral("firstDay")), first);
    const QDate last = span.date(QStringLiteral("lastDay"));
    QVERIFY2(last <= LastDay && last >= LastDay.addDays(-3), qPrintable(last.toString(Qt::ISODate)));

    // Red purchase returns, customer returns and returned materials; stock-takes always blue.
    for (const int kind : {1, 30, 31})
        QVERIFY2(count(db, QStringLiteral("b.FTranType = ? AND b.FROB = -1"), {kind}) > 0, qPrintable(QString::number(kind)));
    // FROB -1 marks a red document, and the summary's red count must equal every such header.
    QCOMPARE(count(db, QStringLiteral("b.FROB = -1")), summary.red);
    QCOMPARE(count(db, QStringLiteral("b.FTranType IN (9, 39) AND b.FROB <> 1")), 0);

    // The supervisor audited the older documents, not all of the last week's.
    const int supervisor = Sql::scalar(db, QStringLiteral("SELECT fid FROM tuser WHERE fcode = 'supervisor'")).toInt();
    // Every document the supervisor checked is counted as audited, more than half of them are, and
    // at least one from the last seven days has no checker (null or 0).
    QCOMPARE(count(db, QStringLiteral("b.FCheckerID = ?"), {supervisor}), summary.audited);
    QVERIFY(summary.audited > summary.documents / 2);
    QVERIFY(count(db, QStringLiteral("b.FDate > ? AND (b.FCheckerID IS NULL OR b.FCheckerID = 0)"), {LastDay.addDays(-7)}) > 0);

    // Header references as each kind has them.
    QCOMPARE(count(db, QStringLiteral("b.FTranType IN (1, 30) AND b.FSupplyID = 0")), 0);
    // Kind 30 needs both xslx and xsfs, kind 31 appears both with and without xsfs, and kind 21
    // needs a ykid different from ckid.
    QCOMPARE(count(db, QStringLiteral("b.FTranType = 30 AND (b.xslx = 0 OR b.xsfs = 0)")), 0);
    QVERIFY(count(db, QStringLiteral("b.FTranType = 31 AND b.xsfs = 0")) > 0);
    QVERIFY(count(db, QStringLiteral("b.FTranType = 31 AND b.xsfs <> 0")) > 0);
    QCOMPARE(count(db, QStringLiteral("b.FTranType IN (31, 41, 21) AND b.xslx = 0")), 0);
    QCOMPARE(count(db, QStringLiteral("b.FTranType = 21 AND (b.ykid = 0 OR b.ykid = b.ckid)")), 0);
    QCOMPARE(count(db, QStringLiteral("b.ckid = 0 OR b.FDeptID = 0 OR b.FEmpID = 0")), 0);
    // Each header's FEntryCount must equal its number of entry rows.
    QCOMPARE(count(db, QStringLiteral("b.FEntryCount <> (SELECT COUNT(*) FROM CK_StockBillEntry e WHERE e.FInterID = b.FInterID)")), 0);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBillEntry")).toInt(), summary.lines);

    // Prices where the kinds want them: purchase prices and sales prices always.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBillEntry e JOIN CK_StockBill b ON b.FInterID = e.FInterID "
                                            "WHERE (b.FTranType = 1 AND NOT e.FPrice > 0) OR (b.FTranType = 30 AND NOT e.xsprice > 0)"))
                 .toInt(),
             0);

    // The balances are those of the documents, and no issue took more than there was.
    // What was used up leaves no row, as after a rebuild.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_ICInventory WHERE FQty = 0")).toInt(), 0);
    // The generated balances are snapshotted, recomputed from the documents, and compared, so any
    // difference between what was written and what the documents imply fails the test.
    const Balances stored = balances(db);
    StockLedger(db).rebuild();
    QCOMPARE(balances(db), stored);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_ICInventory WHERE FQty < 0")).toInt(), 0);
    QVERIFY(stored.size() > 100);
}

void TestDemoDocuments::sameSeedSameDocuments()
{
    TEST_DATABASE(one);
    TEST_DATABASE(other);
    // Seed 7 goes to two separate databases, so any nondeterminism outside the seed shows up as a
    // difference in the dumps or balances.
    const DemoDocuments::Summary first = makeDemo(one.db(), 7);
    const DemoDocuments::Summary second = makeDemo(other.db(), 7);
    QCOMPARE(second.documents, first.documents);
    const QStringList dump = documentDump(one.db());
    QCOMPARE(documentDump(other.db()), dump);
    QCOMPARE(balances(other.db()), balances(one.db()));
}

void TestDemoDocuments::refusesWhatIsNotAFreshDemoCompany_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::newRow("no master records") << false;
    QTest::newRow("documents already there") << true;
}

// With withDocument set, one receipt of 2 units leaves one document and one nonzero balance row,
// so the expected count (1 or 0) also serves for inventory, which shows that the failed create
// left nothing behind.
void TestDemoDocuments::refusesWhatIsNotAFreshDemoCompany()
{
    QFETCH(bool, withDocument);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    if (withDocument) {
        Builders make(db);
        make.receipt(LastDay).warehouse(make.warehouse(QStringLiteral("01"))).line(make.material(QStringLiteral("01.001")), "2").save();
    }
    const int documents = withDocument ? 1 : 0;
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DemoDocuments(db, 1, LastDay).create());
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")).toInt(), documents);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_ICInventory WHERE FQty <> 0")).toInt(), documents);
}

QTEST_GUILESS_MAIN(TestDemoDocuments)
#include "tst_demodocuments.moc"
