/*
 * Checks, without a database, how ReceiptIssueTable and StockLedgerTable turn movement figures and
 * ledger rows into a ReportGrid. The checks cover header cells with their spans, column widths,
 * the cell text that ReportGridModel::displayText produces, row kinds, and the keys a row keeps
 * for drill-down. The helpers build figures from decimal text, print header cells as "row,column
 * spanxspan text" and join a row's displayed cells with "|", so each expectation is one string.
 * Empty fields between pipes are cells that display nothing.
 */
#include "data/numbertext.h"
#include "reports/receiptissuetable.h"
#include "reports/reportgridmodel.h"
#include "reports/stockledgertable.h"

#include <QTest>

namespace {

// Dereferences the optional at once, so the text must parse as a decimal, as every literal passed
// here does.
Decimal number(const char *text)
{
    return *Decimal::fromText(QString::fromLatin1(text));
}

StockFigure figure(const char *quantity, const char *amount)
{
    return {number(quantity), number(amount)};
}

// The screw of the report's first example and a nut that only came in.
QList<MaterialMovement> twoMaterials()
{
    MaterialMovement screw;
    screw.itemId = 7;
    screw.number = QStringLiteral("01.001");
    screw.name = QStringLiteral("螺丝");
    screw.unit = QStringLiteral("个");
    screw.receiptsBefore = figure("10", "20");
    screw.receipts = figure("5", "10");
    screw.issues = figure("3", "6");
    MaterialMovement nut;
    nut.itemId = 8;
    nut.number = QStringLiteral("01.002");
    nut.name = QStringLiteral("螺母");
    nut.unit = QStringLiteral("张");
    nut.receipts = figure("1234.5", "2469");
    return {screw, nut};
}

// "row,column rowSpan×columnSpan text" for every header cell.
QStringList headerText(const ReportGrid &grid)
{
    QStringList texts;
    for (const ReportHeaderCell &cell : grid.headerCells())
        texts << QStringLiteral("%1,%2 %3x%4 %5").arg(cell.row).arg(cell.column).arg(cell.rowSpan).arg(cell.columnSpan).arg(cell.text);
    return texts;
}

// A row as the grid shows it, cells joined by "|".
QString shown(const ReportGrid &grid, int row)
{
    QStringList cells;
    for (int column = 0; column < grid.columns.size(); ++column)
        cells << ReportGridModel::displayText(grid.rows.at(row).cell(column), grid.columns.at(column).format);
    return cells.join(QLatin1Char('|'));
}

} // namespace

class TestMovementTables : public QObject
{
    Q_OBJECT

private slots:
    void reportTypesHaveTheirColumnGroups_data();
    void reportTypesHaveTheirColumnGroups();
    void zeroFiguresAreEmptyAndTheFooterSums();
    void analysisAddsTwoColumnsPerWarehouse();
    void ledgerRowsShowTheirLabelsAndKeepTheirDocument();
    void ledgerOfSeveralMaterialsNamesEachBlock();
};

void TestMovementTables::reportTypesHaveTheirColumnGroups_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("screw");

    // Type 0 shows opening, receipts, issues and closing: 10 + 5 − 3 = 12 and 20 + 10 − 6 = 24.
    QTest::newRow("商品物料收发报表") << 0 << QStringList{"期初库存数", "本期收入数", "本期发出数", "期末库存数"}
                              << "01.001|螺丝|个|10.00|20.00|5.00|10.00|3.00|6.00|12.00|24.00";
    // Type 1 shows earlier receipts, period receipts and their sum: 10 + 5 = 15 and 20 + 10 = 30.
    QTest::newRow("商品物料收入报表") << 1 << QStringList{"期初收入", "本期收入", "期末收入合计"}
                              << "01.001|螺丝|个|10.00|20.00|5.00|10.00|15.00|30.00";
    // Type 2: the screw has no earlier issues, so its first group is two empty cells and its total
    // equals the period's 3/6.
    QTest::newRow("商品物料发出报表") << 2 << QStringList{"期初发出", "本期发出", "期末发出合计"}
                              << "01.001|螺丝|个|||3.00|6.00|3.00|6.00";
}

void TestMovementTables::reportTypesHaveTheirColumnGroups()
{
    QFETCH(int, type);
    QFETCH(QStringList, groups);
    QFETCH(QString, screw);
    const ReportGrid grid = ReceiptIssueTable::grid(twoMaterials(), type);

    // The three fixed columns span all three header rows. Group i starts at column 3 + 2i, spans
    // 2×2, and has 数量 and 金额 under it in row 2. For example, the fourth group of type 0 sits at
    // columns 9 and 10.
    QStringList expected{"0,0 3x1 物料代码", "0,1 3x1 物料名称", "0,2 3x1 单位"};
    for (int i = 0; i < groups.size(); ++i) {
        const int column = 3 + 2 * i;
        expected << QStringLiteral("0,%1 2x2 %2").arg(column).arg(groups.at(i))
                 << QStringLiteral("2,%1 1x1 数量").arg(column) << QStringLiteral("2,%1 1x1 金额").arg(column + 1);
    }
    QCOMPARE(headerText(grid), expected);
    QCOMPARE(grid.headerRowCount(), 3);
    // The column count follows the group count: 11 columns for type 0, and 9 for types 1 and 2.
    QCOMPARE(grid.columns.size(), 3 + 2 * groups.size());
    QCOMPARE(grid.columns.at(0).width, 100);
    QCOMPARE(grid.columns.at(1).width, 120);
    QCOMPARE(grid.columns.at(2).width, 80);
    QCOMPARE(grid.columns.last().width, 80);
    QCOMPARE(shown(grid, 0), screw);
}

void TestMovementTables::zeroFiguresAreEmptyAndTheFooterSums()
{
    // Two material rows plus one footer row.
    const ReportGrid grid = ReceiptIssueTable::grid(twoMaterials(), 0);
    QCOMPARE(grid.rows.size(), 3);
    // Zero figures display as nothing, and 1234.5 shows as 1,234.50.
    QCOMPARE(shown(grid, 1), QStringLiteral("01.002|螺母|张|||1,234.50|2,469.00|||1,234.50|2,469.00"));
    // The nut's opening quantity is an invalid QVariant rather than a zero, which is why it prints
    // empty.
    QVERIFY(!grid.rows.at(1).cell(3).isValid());
    QCOMPARE(grid.rows.at(2).kind, ReportRowKind::Total);
    // The footer label fills the first cell and leaves the name and unit cells empty. Its sums are
    // 10 + 0 = 10.00, 5 + 1234.5 = 1,239.50, 10 + 2469 = 2,479.00 and a closing of 12 + 1234.5 =
    // 1,246.50.
    QCOMPARE(shown(grid, 2), QStringLiteral("合       计：                             ||"
                                            "|10.00|20.00|1,239.50|2,479.00|3.00|6.00|1,246.50|2,493.00"));
    // The drill-down finds the material by what the row keeps.
    QCOMPARE(grid.rows.at(1).key(ReceiptIssueTable::NumberKey).toString(), QStringLiteral("01.002"));
    QCOMPARE(grid.rows.at(1).key(ReceiptIssueTable::ItemIdKey).toInt(), 8);
}

void TestMovementTables::analysisAddsTwoColumnsPerWarehouse()
{
    // Type 1 has 9 base columns; three warehouses add two columns each, 15 in all.
    ReportGrid grid = ReceiptIssueTable::grid(twoMaterials(), 1);
    WarehouseAnalysis analysis;
    analysis.warehouses = {{31, QStringLiteral("01"), QStringLiteral("原料仓")},
                           {32, QStringLiteral("02"), QStringLiteral("成品仓")},
                           {33, QStringLiteral("03"), QStringLiteral("门市")}};
    analysis.figures[7][31] = figure("5", "10");
    analysis.figures[8][33] = figure("1234.5", "2469");
    // A negative figure keeps its sign and lowers the footer under 01: 5 + (−1) = 4 and 10 + (−2)
    // = 8.
    analysis.figures[8][31] = figure("-1", "-2");
    ReceiptIssueTable::appendAnalysis(grid, analysis, ReceiptIssueBuilder::Direction::Receipts);

    QCOMPARE(grid.columns.size(), 9 + 6);
    // Skips the 12 header cells of type 1: three fixed cells plus three cells for each of its
    // three groups.
    const QStringList header = headerText(grid).mid(12);
    // One title cell spans all six new columns. Each warehouse gets a "number-name" cell over two
    // leaf cells whose labels carry the warehouse number.
    QCOMPARE(header, (QStringList{"0,9 1x6 各仓库收入数分析", "1,9 1x2 01-原料仓", "2,9 1x1 01-数量", "2,10 1x1 01-金额",
                                  "1,11 1x2 02-成品仓", "2,11 1x1 02-数量", "2,12 1x1 02-金额", "1,13 1x2 03-门市",
                                  "2,13 1x1 03-数量", "2,14 1x1 03-金额"}));
    // Fields from 9 on: the screw has a figure only at 01, so 02 and 03 print as four empty cells.
    QCOMPARE(shown(grid, 0).section(QLatin1Char('|'), 9), QStringLiteral("5.00|10.00||||"));
    QCOMPARE(shown(grid, 1).section(QLatin1Char('|'), 9), QStringLiteral("-1.00|-2.00|||1,234.50|2,469.00"));
    QCOMPARE(shown(grid, 2).section(QLatin1Char('|'), 9), QStringLiteral("4.00|8.00|||1,234.50|2,469.00"));
}

void TestMovementTables::ledgerRowsShowTheirLabelsAndKeepTheirDocument()
{
    // A single block: the balance goes from 10/20, plus 5/10, to 15/30.
    LedgerRow opening;
    opening.kind = LedgerRow::Kind::Opening;
    opening.balanceQuantity = 10;
    opening.balanceAmount = 20;
    LedgerRow line;
    line.billNo = QStringLiteral("WIN0000002");
    line.date = QDate(2026, 3, 5);
    line.partner = QStringLiteral("华东五金");
    line.note = QStringLiteral("补货");
    line.receivingWarehouse = QStringLiteral("原料仓");
    line.receiptQuantity = 5;
    line.receiptPrice = 2;
    line.receiptAmount = 10;
    line.balanceQuantity = 15;
    line.balanceAmount = 30;
    line.tranType = 1;
    line.interId = 42;
    LedgerRow period;
    period.kind = LedgerRow::Kind::Period;
    period.receiptQuantity = 5;
    period.receiptAmount = 10;
    period.balanceQuantity = 5;
    period.balanceAmount = 10;
    LedgerRow cumulative;
    cumulative.kind = LedgerRow::Kind::Cumulative;
    cumulative.balanceQuantity = 15;
    cumulative.balanceAmount = 30;
    const ReportGrid grid = StockLedgerTable::grid({opening, line, period, cumulative});

    // Seven text columns plus three groups of three (quantity, price, amount). The first group is
    // 收入, which row 1 fills with 5.00|2.00|10.00 at columns 7 to 9.
    QCOMPARE(grid.columns.size(), 16);
    QCOMPARE(grid.headerRowCount(), 2);
    QCOMPARE(headerText(grid).mid(0, 8), (QStringList{"0,0 2x1 年度月份", "0,1 2x1 单据编号", "0,2 2x1 单据日期",
                                                       "0,3 2x1 供应商/客户", "0,4 2x1 摘要", "0,5 2x1 收入仓库",
                                                       "0,6 2x1 发出仓库", "0,7 1x3 收入"}));
    // Summary rows put their label in the date column and show only the balance quantity and
    // amount, at columns 13 and 15; the balance price stays empty.
    QCOMPARE(shown(grid, 0), QStringLiteral("||期  初|||||||||||10.00||20.00"));
    // A document line leaves column 0 empty, prints its date as yyyy-MM-dd, and shows a receipt
    // price; its empty issue warehouse and issue group print nothing.
    QCOMPARE(shown(grid, 1), QStringLiteral("|WIN0000002|2026-03-05|华东五金|补货|原料仓||5.00|2.00|10.00||||15.00||30.00"));
    // The period row carries receipt quantity and amount but no price.
    QCOMPARE(shown(grid, 2), QStringLiteral("||本期|||||5.00||10.00||||5.00||10.00"));
    QCOMPARE(shown(grid, 3), QStringLiteral("||累计|||||||||||15.00||30.00"));
    // The opening and period rows become subtotals, and the cumulative row becomes a total.
    QCOMPARE(grid.rows.at(0).kind, ReportRowKind::Subtotal);
    QCOMPARE(grid.rows.at(2).kind, ReportRowKind::Subtotal);
    QCOMPARE(grid.rows.at(3).kind, ReportRowKind::Total);
    // Only the document line keeps the transaction type and internal id that identify its
    // document; the opening keeps no keys.
    QCOMPARE(grid.rows.at(1).key(StockLedgerTable::TranTypeKey).toInt(), 1);
    QCOMPARE(grid.rows.at(1).key(StockLedgerTable::InterIdKey).toInt(), 42);
    QVERIFY(grid.rows.at(0).keys.isEmpty());
}

void TestMovementTables::ledgerOfSeveralMaterialsNamesEachBlock()
{
    // Two blocks of opening, period and cumulative rows, then one Total row: seven rows.
    QList<LedgerRow> rows;
    for (const auto &[number, name] : {std::pair{"01.001", "螺丝"}, std::pair{"01.002", "螺母"}}) {
        LedgerRow opening;
        opening.kind = LedgerRow::Kind::Opening;
        opening.materialNumber = QString::fromUtf8(number);
        opening.materialName = QString::fromUtf8(name);
        LedgerRow period = opening;
        period.kind = LedgerRow::Kind::Period;
        LedgerRow cumulative = opening;
        cumulative.kind = LedgerRow::Kind::Cumulative;
        cumulative.balanceQuantity = 2;
        cumulative.balanceAmount = 3;
        rows << opening << period << cumulative;
    }
    LedgerRow total;
    total.kind = LedgerRow::Kind::Total;
    total.receiptAmount = 9;
    total.issueAmount = -4;
    total.balanceAmount = 6;
    total.balanceQuantity = 4; // never shown: 张 and 个 do not add up
    rows << total;
    const ReportGrid grid = StockLedgerTable::grid(rows);
    // The opening row names its material as "number name" in column 4; its zero balances stay
    // empty.
    QCOMPARE(shown(grid, 0), QStringLiteral("||期  初||01.001 螺丝|||||||||||"));
    // Row 3 is the opening of the second block.
    QCOMPARE(shown(grid, 3), QStringLiteral("||期  初||01.002 螺母|||||||||||"));
    // The Total row shows only amounts: receipts 9.00 at column 9, issues -4.00 at 12 and balance
    // 6.00 at 15.
    QCOMPARE(shown(grid, 6), QStringLiteral("||合计|||||||9.00|||-4.00|||6.00"));
    // A Total ledger row becomes a GrandTotal grid row, while Cumulative became Total in the test
    // above.
    QCOMPARE(grid.rows.at(6).kind, ReportRowKind::GrandTotal);
}

QTEST_MAIN(TestMovementTables)
#include "tst_movementtables.moc"
