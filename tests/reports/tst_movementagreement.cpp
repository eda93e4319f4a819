/*
 * Checks, once per database engine, that three readings of the same stock agree on a generated
 * company. The three readings are the receipt-issue report's closing quantity per material, the
 * FQty summed from CK_ICInventory, and the closing row of a stock ledger narrowed to that one
 * material. Each data row picks every warehouse or one of them, and a day for the period to start.
 * A last pass builds one ledger over all materials and requires its cumulative rows to add up to
 * the stored total, which must not be zero.
 */
#include "data/sqlexec.h"
#include "reports/receiptissuebuilder.h"
#include "reports/stockledgerbuilder.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Indexed by day % 3, so the receipt days use every kind: day 0 gives PurchaseReceipt, day 1
// ProductReceipt and day 5 OtherReceipt.
const QList<int> ReceiptKinds{DocumentBuilder::PurchaseReceipt, DocumentBuilder::ProductReceipt,
                              DocumentBuilder::OtherReceipt};
const QList<int> IssueKinds{DocumentBuilder::SalesIssue, DocumentBuilder::ProductionIssue, DocumentBuilder::OtherIssue};
const QDate FirstDay(2026, 1, 1);

// A generated company: six materials, three warehouses, and ninety days of
// documents of every kind, some of them red, with transfers and stock-takes.
// The same seed gives the same company on both engines.
struct GeneratedCompany
{
    QList<Builders::Record> materials;
    QList<Builders::Record> warehouses;
    QDate lastDay;

    explicit GeneratedCompany(const QSqlDatabase &db)
    {
        Builders make(db);
        for (int i = 1; i <= 6; ++i)
            materials << make.material(QStringLiteral("0%1.00%2").arg(1 + i % 2).arg(i));
        for (int i = 1; i <= 3; ++i)
            warehouses << make.warehouse(QStringLiteral("0%1").arg(i));
        // The lambdas below draw from this generator in call order, so adding, removing or
        // reordering a quantity() or price() call changes every later figure.
        QRandomGenerator random(24);
        // Quantities run from 1 to 39 with a fraction that is not zero-padded, so a draw of 5
        // gives ".5" rather than ".05".
        const auto quantity = [&random] { return QStringLiteral("%1.%2").arg(random.bounded(1, 40)).arg(random.bounded(0, 100)); };
        const auto price = [&random] { return QStringLiteral("%1.%2").arg(random.bounded(1, 9)).arg(random.bounded(0, 100)); };
        // day % 5 picks the document: 0 and 1 a receipt, 2 an issue, 3 a transfer, 4 two
        // stock-takes. day % 7 == 3 makes it red, for example day 3 (transfer), day 10 (receipt)
        // and day 17 (issue). Day 24 falls on a stock-take, which ignores red.
        for (int day = 0; day < 90; ++day) {
            const QDate date = FirstDay.addDays(day);
            lastDay = date;
            // Warehouses rotate by day, and other is the next one, so a transfer always goes
            // between two different warehouses.
            const int warehouse = warehouses.at(day % 3);
            const int other = warehouses.at((day + 1) % 3);
            const bool red = day % 7 == 3;
            const auto &material = materials.at(day % 6);
            // The second material is two further on, so the two lines of a receipt or transfer
            // never share a material.
            const auto &second = materials.at((day + 2) % 6);
            switch (day % 5) {
            case 0:
            case 1: {
                DocumentBuilder document = make.receipt(ReceiptKinds.at(day % 3), date).warehouse(warehouse);
                if (red)
                    document.red();
                document.line(material, quantity(), price()).line(second, quantity(), price()).save();
                break;
            }
            case 2: {
                DocumentBuilder document = make.issue(IssueKinds.at(day % 3), date).warehouse(warehouse);
                if (red)
                    document.red();
                document.line(material, quantity(), price()).save();
                break;
            }
            case 3: {
                DocumentBuilder document = make.transfer(date).from(warehouse).to(other);
                if (red)
                    document.red();
                document.line(material, quantity(), price()).line(second, quantity()).save();
                break;
            }
            case 4:
                // The two stock-takes of a day differ in both warehouse and material: the surplus
                // uses the day's pair, the loss uses other and second.
                make.stockTake(DocumentBuilder::StockTakeSurplus, date).warehouse(warehouse).countedLine(material, QStringLiteral("5"), QStringLiteral("7.25"), price()).save();
                make.stockTake(DocumentBuilder::StockTakeLoss, date).warehouse(other).countedLine(second, QStringLiteral("9"), QStringLiteral("3.5"), price()).save();
                break;
            }
        }
    }
};

// Sums over every warehouse when warehouse is 0, otherwise over that one. An item with no stored
// rows gives the default Decimal. The sum is rounded to four places so it compares with the report
// figures.
Decimal storedBalance(const QSqlDatabase &db, int item, int warehouse)
{
    QString text = QStringLiteral("SELECT SUM(FQty) FROM CK_ICInventory WHERE FItemID = ?");
    QVariantList values{item};
    if (warehouse != 0) {
        text += QStringLiteral(" AND FStockID = ?");
        values << warehouse;
    }
    return Decimal::fromSql(Sql::scalar(db, text, values)).value_or(Decimal()).rounded(4);
}

// Takes the request by value and narrows the material range to one number, so the ledger has one
// block ending in its Cumulative row. Any other last row returns -999999, and the caller's
// comparison then fails.
Decimal ledgerClosing(const QSqlDatabase &db, StockMovementRequest request, const QString &number)
{
    request.materialFrom = request.materialTo = number;
    const QList<LedgerRow> rows = StockLedgerBuilder(db).build(request);
    return rows.last().kind == LedgerRow::Kind::Cumulative ? rows.last().balanceQuantity : Decimal(-999999);
}

} // namespace

class TestMovementAgreement : public QObject
{
    Q_OBJECT

private slots:
    // Adds one global row per engine, so every test slot runs against each engine.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void reportBalanceAndLedgerAgree_data();
    void reportBalanceAndLedgerAgree();
};

void TestMovementAgreement::reportBalanceAndLedgerAgree_data()
{
    QTest::addColumn<int>("warehouse"); // 0 every warehouse, else the n-th
    // Days after FirstDay at which the period starts: 0 puts all 90 days in the period, while 80
    // leaves 80 days of documents before it.
    QTest::addColumn<int>("startDay");
    QTest::newRow("every warehouse") << 0 << 30;
    QTest::newRow("every warehouse, period from the first day") << 0 << 0;
    QTest::newRow("first warehouse") << 1 << 45;
    QTest::newRow("second warehouse") << 2 << 10;
    QTest::newRow("third warehouse") << 3 << 80;
}

void TestMovementAgreement::reportBalanceAndLedgerAgree()
{
    QFETCH(int, warehouse);
    QFETCH(int, startDay);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const GeneratedCompany company(db);

    StockMovementRequest request;
    request.start = FirstDay.addDays(startDay);
    // The period ends three days past the last document, so no document falls after it.
    request.end = company.lastDay.addDays(3);
    // Turns the 1-based row value into a warehouse id; 0 stays 0, which storedBalance reads as
    // every warehouse.
    request.warehouseId = warehouse == 0 ? 0 : company.warehouses.at(warehouse - 1).id;
    request.includeTransfers = true;
    const QList<MaterialMovement> report = ReceiptIssueBuilder(db).build(request);
    // One report row per generated material, six, even when a single warehouse is chosen.
    QCOMPARE(report.size(), company.materials.size());

    Decimal everything;
    for (const MaterialMovement &material : report) {
        const Decimal stored = storedBalance(db, material.itemId, request.warehouseId);
        QVERIFY2(material.closing().quantity == stored,
                 qPrintable(QStringLiteral("%1: report %2, stored %3")
                                .arg(material.number, material.closing().quantity.toString(), stored.toString())));
        // The one-material ledger must close at the same stored figure as the report.
        QCOMPARE(ledgerClosing(db, request, material.number), stored);
        everything += stored;
    }
    // The whole range in one ledger: its blocks close where the materials do.
    const QList<LedgerRow> all = StockLedgerBuilder(db).build(request);
    Decimal closings;
    for (const LedgerRow &row : all)
        if (row.kind == LedgerRow::Kind::Cumulative)
            closings += row.balanceQuantity;
    // The cumulative rows over all blocks must add up to the per-material stored balances
    // collected above.
    QCOMPARE(closings, everything);
    // Rejects a vacuous pass in which every balance is zero.
    QVERIFY(!everything.isZero());
}

QTEST_GUILESS_MAIN(TestMovementAgreement)
#include "tst_movementagreement.moc"
