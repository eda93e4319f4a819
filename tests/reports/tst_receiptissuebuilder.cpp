/*
 * Runs ReceiptIssueBuilder against the MovementCompany fixture, once per database engine, and
 * compares each material's opening, receipts, issues and closing as "quantity/amount" text. The
 * expected figures encode the rules. A red document lowers its own side. With every warehouse, a
 * transfer counts as both receipt and issue. For one warehouse it counts only on the side it
 * leaves or enters, and without transfers it counts nowhere. Further cases fix which materials get
 * a row for a number range, and how analysis spreads receipts or issues over every warehouse.
 */
#include "data/numbertext.h"
#include "reports/receiptissuebuilder.h"
#include "tests/reports/movementcompany.h"
#include "tests/support/testdatabase.h"

#include <QTest>

namespace {

// Prints both values with NumberText::plain, joined by "/", for example "10/20".
QString figureText(const StockFigure &figure)
{
    return NumberText::plain(figure.quantity) + QLatin1Char('/') + NumberText::plain(figure.amount);
}

// "opening receipts issues closing", each quantity/amount.
QString movementText(const MaterialMovement &material)
{
    // opening() and closing() are called on the movement, so these cases check the movement's
    // derivation as well as the receipts and issues the builder fills in.
    return QStringList{figureText(material.opening()), figureText(material.receipts), figureText(material.issues),
                       figureText(material.closing())}
        .join(QLatin1Char(' '));
}

// Sets only the period, warehouse and transfer flag; the material range keeps its defaults.
StockMovementRequest requestFor(const QDate &start, const QDate &end, int warehouse, bool transfers)
{
    StockMovementRequest request;
    request.start = start;
    request.end = end;
    request.warehouseId = warehouse;
    request.includeTransfers = transfers;
    return request;
}

const QDate March1(2026, 3, 1);
const QDate March31(2026, 3, 31);

} // namespace

class TestReceiptIssueBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void screwFigures_data();
    void screwFigures();
    void everyMaterialOnALineInRangeHasARow_data();
    void everyMaterialOnALineInRangeHasARow();
    void analysisSpreadsOverEveryWarehouse_data();
    void analysisSpreadsOverEveryWarehouse();
};

void TestReceiptIssueBuilder::screwFigures_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<bool>("transfers");
    QTest::addColumn<QString>("figures");

    // Ending on March 10 gives the base case: 10 + 5 − 3 = 12 and 20 + 10 − 6 = 24.
    QTest::newRow("opening 10, in 5, out 3, closing 12")
        << March1 << QDate(2026, 3, 10) << "" << true << "10/20 5/10 3/6 12/24";
    // Over the whole month without transfers, receipts are 3/6 and issues 1/2, still closing at
    // 12/24.
    QTest::newRow("red receipt of 2 and red issue of 2 lower their sides")
        << March1 << March31 << "" << false << "10/20 3/6 1/2 12/24";
    // With every warehouse, the 4/8 transfer lands on both sides: receipts 3 + 4 = 7, issues 1 + 4
    // = 5, and the closing is unchanged.
    QTest::newRow("transfer counted in and out with every warehouse")
        << March1 << March31 << "" << true << "10/20 7/14 5/10 12/24";
    // For the sending warehouse only the issues grow, so the closing is 10 + 3 − 5 = 8.
    QTest::newRow("transfer out of the one warehouse is an issue")
        << March1 << March31 << "原料仓" << true << "10/20 3/6 5/10 8/16";
    QTest::newRow("one warehouse without transfers")
        << March1 << March31 << "原料仓" << false << "10/20 3/6 1/2 12/24";
    // The receiving warehouse opens at zero and gets the 4/8 as its only receipt.
    QTest::newRow("transfer into the one warehouse is a receipt")
        << March1 << March31 << "成品仓" << true << "0/0 4/8 0/0 4/8";
    QTest::newRow("transfer counts nowhere without 包括调拨单")
        << March1 << March31 << "成品仓" << false << "0/0 0/0 0/0 0/0";
    // Starting on March 16 puts the transfer before the period, so its 4/8 moves from receipts
    // into the opening.
    QTest::newRow("transfer before the period is in the opening")
        << QDate(2026, 3, 16) << March31 << "成品仓" << true << "4/8 0/0 0/0 4/8";
}

void TestReceiptIssueBuilder::screwFigures()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, warehouse);
    QFETCH(bool, transfers);
    QFETCH(QString, figures);
    TEST_DATABASE(database);
    const MovementCompany company(database.db());

    const QList<MaterialMovement> rows = ReceiptIssueBuilder(database.db())
                                             .build(requestFor(start, end, company.warehouseNamed(warehouse), transfers));
    // The screw, 01.001, is expected as the first row in every case.
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first().number, QStringLiteral("01.001"));
    QCOMPARE(rows.first().name, QStringLiteral("螺丝"));
    QCOMPARE(rows.first().unit, QStringLiteral("个"));
    QCOMPARE(movementText(rows.first()), figures);
}

void TestReceiptIssueBuilder::everyMaterialOnALineInRangeHasARow_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");

    // The washer moves only in April: it still has its row of zeros.
    QTest::newRow("open range") << "0" << "Zz"
                                << QStringList{"01.001 10/20 7/14 5/10 12/24", "01.002 0/0 6/9 0/0 6/9",
                                               "01.003 0/0 0/0 0/0 0/0"};
    // The bounds are material numbers and both ends are included: 01.002 to 01.003 drops the
    // screw.
    QTest::newRow("range without the screw")
        << "01.002" << "01.003" << QStringList{"01.002 0/0 6/9 0/0 6/9", "01.003 0/0 0/0 0/0 0/0"};
    // Equal bounds select exactly one material.
    QTest::newRow("a single material") << "01.001" << "01.001"
                                                          << QStringList{"01.001 10/20 7/14 5/10 12/24"};
}

void TestReceiptIssueBuilder::everyMaterialOnALineInRangeHasARow()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TEST_DATABASE(database);
    const MovementCompany company(database.db());
    Builders(database.db()).material(QStringLiteral("01.009")); // never on a line: no row

    // March, every warehouse, transfers counted: the screw matches the 7/14 and 5/10 of the
    // transfer case above.
    StockMovementRequest request = requestFor(March1, March31, 0, true);
    request.materialFrom = from;
    request.materialTo = to;
    QStringList texts;
    for (const MaterialMovement &material : ReceiptIssueBuilder(database.db()).build(request))
        texts << material.number + QLatin1Char(' ') + movementText(material);
    QCOMPARE(texts, rows);
}

void TestReceiptIssueBuilder::analysisSpreadsOverEveryWarehouse_data()
{
    QTest::addColumn<bool>("receipts");
    QTest::addColumn<bool>("transfers");
    QTest::addColumn<QStringList>("cells");

    // material@warehouse=figure for every material and warehouse; the report's own warehouse plays no part.
    QTest::newRow("receipts with transfers")
        << true << true
        << QStringList{"01.001@01=3/6", "01.001@02=4/8", "01.001@03=0/0", "01.002@01=0/0", "01.002@02=0/0",
                       "01.002@03=6/9", "01.003@01=0/0", "01.003@02=0/0", "01.003@03=0/0"};
    QTest::newRow("receipts without transfers")
        << true << false
        << QStringList{"01.001@01=3/6", "01.001@02=0/0", "01.001@03=0/0", "01.002@01=0/0", "01.002@02=0/0",
                       "01.002@03=6/9", "01.003@01=0/0", "01.003@02=0/0", "01.003@03=0/0"};
    // The transfer counts under 01, the warehouse it leaves: issues of 1/2 plus 4/8 give 5/10.
    QTest::newRow("issues with transfers from the issuing warehouse")
        << false << true
        << QStringList{"01.001@01=5/10", "01.001@02=0/0", "01.001@03=0/0", "01.002@01=0/0", "01.002@02=0/0",
                       "01.002@03=0/0", "01.003@01=0/0", "01.003@02=0/0", "01.003@03=0/0"};
    QTest::newRow("issues without transfers")
        << false << false
        << QStringList{"01.001@01=1/2", "01.001@02=0/0", "01.001@03=0/0", "01.002@01=0/0", "01.002@02=0/0",
                       "01.002@03=0/0", "01.003@01=0/0", "01.003@02=0/0", "01.003@03=0/0"};
}

void TestReceiptIssueBuilder::analysisSpreadsOverEveryWarehouse()
{
    QFETCH(bool, receipts);
    QFETCH(bool, transfers);
    QFETCH(QStringList, cells);
    TEST_DATABASE(database);
    const MovementCompany company(database.db());
    const ReceiptIssueBuilder builder(database.db());

    // The same request, restricted to the finished-goods warehouse, feeds both analysis and build.
    const StockMovementRequest request = requestFor(March1, March31, company.finished, transfers);
    const WarehouseAnalysis analysis = builder.analysis(
        request, receipts ? ReceiptIssueBuilder::Direction::Receipts : ReceiptIssueBuilder::Direction::Issues);
    QStringList numbers;
    for (const AnalysisWarehouse &warehouse : analysis.warehouses)
        numbers << warehouse.number + QLatin1Char('-') + warehouse.name;
    // The warehouses are expected in number order, each as "number-name".
    QCOMPARE(numbers, (QStringList{"01-原料仓", "02-成品仓", "03-门市"}));

    QStringList texts;
    // Loops over every material the report returns and every analysis warehouse, so figure() must
    // give 0/0 for a pair where nothing moved.
    for (const MaterialMovement &material : builder.build(request))
        for (const AnalysisWarehouse &warehouse : analysis.warehouses)
            texts << QStringLiteral("%1@%2=%3").arg(material.number, warehouse.number,
                                                   figureText(analysis.figure(material.itemId, warehouse.id)));
    QCOMPARE(texts, cells);
}

QTEST_GUILESS_MAIN(TestReceiptIssueBuilder)
#include "tst_receiptissuebuilder.moc"
