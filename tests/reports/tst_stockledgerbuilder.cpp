/*
 * Tests StockLedgerBuilder, which turns a StockMovementRequest (date range, material range,
 * optional warehouse, transfer switch) into LedgerRow lists. Per material, it gives an opening
 * row, one line per movement with its running balance, a 本期 period row and a 累计 cumulative row,
 * and in the two-material case a 合计 total follows the blocks. rowText flattens each row kind into
 * one text line, so a whole ledger compares as a string list. The data rows trace movements that
 * MovementCompany provides; the other tests add their own documents.
 */
#include "data/numbertext.h"
#include "reports/stockledgerbuilder.h"
#include "tests/reports/movementcompany.h"
#include "tests/support/testdatabase.h"

#include <QTest>

namespace {

QString pair(const Decimal &quantity, const Decimal &amount)
{
    // Quantity and amount as plain numbers joined by a slash, e.g. 5 and 10 give "5/10".
    return NumberText::plain(quantity) + QLatin1Char('/') + NumberText::plain(amount);
}

// One ledger row as a line of text: kind, then what the row shows.
QString rowText(const LedgerRow &row)
{
    const QString receipt = QStringLiteral("R") + pair(row.receiptQuantity, row.receiptAmount);
    const QString issue = QStringLiteral("I") + pair(row.issueQuantity, row.issueAmount);
    const QString balance = QStringLiteral("B") + pair(row.balanceQuantity, row.balanceAmount);
    switch (row.kind) {
    case LedgerRow::Kind::Opening:
        // The material number can be empty, as the ledger of a material without movements shows
        // ("期初  B0/0").
        return QStringLiteral("期初 %1 %2").arg(row.materialNumber, balance);
    case LedgerRow::Kind::Line:
        // Warehouses print as receiving>issuing: a receipt fills only the left side, an issue only
        // the right, and a transfer seen across every warehouse fills both.
        return QStringLiteral("%1 %2 %3 %4 %5>%6")
            .arg(row.date.toString(Qt::ISODate), receipt, issue, balance, row.receivingWarehouse, row.issuingWarehouse);
    case LedgerRow::Kind::Period:
        // The period's balance is the net change, receipts minus issues, e.g. 5 − 3 = 2 pieces and
        // 10 − 6 = 4 yuan.
        return QStringLiteral("本期 %1 %2 %3").arg(receipt, issue, balance);
    case LedgerRow::Kind::Cumulative:
        return QStringLiteral("累计 %1").arg(balance);
    case LedgerRow::Kind::Total:
        return QStringLiteral("合计 R%1 I%2 B%3")
            .arg(NumberText::plain(row.receiptAmount), NumberText::plain(row.issueAmount), NumberText::plain(row.balanceAmount));
    }
    // Reached only for a kind the switch does not list.
    return {};
}

// The ledger of one material over a period, every warehouse, transfers counted.
QList<LedgerRow> ledgerOf(const QSqlDatabase &db, const QString &material, const QDate &start, const QDate &end)
{
    StockMovementRequest request;
    request.start = start;
    request.end = end;
    request.materialFrom = request.materialTo = material;
    return StockLedgerBuilder(db).build(request);
}

} // namespace

class TestStockLedgerBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void ledger_data();
    void ledger();
    void linesKeepTheirDocument();
    void openingOfManyFractionsIsExact();
};

void TestStockLedgerBuilder::ledger_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // An empty warehouse name stands for every warehouse; transfers is the request's
    // includeTransfers switch.
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<bool>("transfers");
    QTest::addColumn<QStringList>("rows");

    const QDate march1(2026, 3, 1);
    const QDate march13(2026, 3, 13);
    const QDate march20(2026, 3, 20);
    const QDate march31(2026, 3, 31);
    // Opening 10/20, a receipt of 5/10 gives 15/30, an issue of 3/6 gives 12/24, and the period
    // row nets 2/4.
    QTest::newRow("balances 15 and 12")
        << "01.001" << "01.001" << march1 << QDate(2026, 3, 10) << "" << true
        << QStringList{"期初 01.001 B10/20", "2026-03-05 R5/10 I0/0 B15/30 原料仓>", "2026-03-08 R0/0 I3/6 B12/24 >原料仓",
                       "本期 R5/10 I3/6 B2/4", "累计 B12/24"};
    // A red issue is a negative issue: −2 pieces raise the balance from 6 to 8.
    QTest::newRow("red issue raises the balance")
        << "01.001" << "01.001" << QDate(2026, 3, 26) << march31 << "原料仓" << true
        << QStringList{"期初 01.001 B6/12", "2026-03-28 R0/0 I-2/-4 B8/16 >原料仓", "本期 R0/0 I-2/-4 B2/4", "累计 B8/16"};
    // A red receipt of −2 lowers the balance from 12 to 10, and the period row nets −2/−4.
    QTest::newRow("red receipt lowers the balance")
        << "01.001" << "01.001" << QDate(2026, 3, 10) << march13 << "" << false
        << QStringList{"期初 01.001 B12/24", "2026-03-12 R-2/-4 I0/0 B10/20 原料仓>", "本期 R-2/-4 I0/0 B-2/-4",
                       "累计 B10/20"};
    // Seen from the receiving warehouse alone, a transfer is a receipt line.
    QTest::newRow("transfer into the one warehouse is a receipt line")
        << "01.001" << "01.001" << march1 << march31 << "成品仓" << true
        << QStringList{"期初 01.001 B0/0", "2026-03-15 R4/8 I0/0 B4/8 成品仓>", "本期 R4/8 I0/0 B4/8", "累计 B4/8"};
    QTest::newRow("transfer out of the one warehouse is an issue line")
        << "01.001" << "01.001" << march13 << march20 << "原料仓" << true
        << QStringList{"期初 01.001 B10/20", "2026-03-15 R0/0 I4/8 B6/12 >原料仓", "本期 R0/0 I4/8 B-4/-8", "累计 B6/12"};
    // Across every warehouse, a transfer is a receipt and an issue of the same 4/8, so the balance
    // stays 10/20.
    QTest::newRow("transfer with every warehouse leaves the balance alone")
        << "01.001" << "01.001" << march13 << march20 << "" << true
        << QStringList{"期初 01.001 B10/20", "2026-03-15 R4/8 I4/8 B10/20 成品仓>原料仓", "本期 R4/8 I4/8 B0/0",
                       "累计 B10/20"};
    // Without transfers, the transfer line is dropped and the period nets zero.
    QTest::newRow("no transfer line without 包括调拨单")
        << "01.001" << "01.001" << march13 << march20 << "原料仓" << false
        << QStringList{"期初 01.001 B10/20", "本期 R0/0 I0/0 B0/0", "累计 B10/20"};
    // The opening, period and cumulative rows appear even for a material that never moved.
    QTest::newRow("a material without movements still has its three rows")
        << "01.009" << "01.009" << march1 << march31 << "" << true
        << QStringList{"期初  B0/0", "本期 R0/0 I0/0 B0/0", "累计 B0/0"};
    // The washer moves only after the period: no block of its own.
    QTest::newRow("two materials, one block each, then 合计")
        << "01.001" << "01.003" << QDate(2026, 3, 16) << march31 << "" << true
        << QStringList{"期初 01.001 B10/20",      "2026-03-28 R0/0 I-2/-4 B12/24 >原料仓",
                       "本期 R0/0 I-2/-4 B2/4",   "累计 B12/24",
                       "期初 01.002 B0/0",        "2026-03-20 R6/9 I0/0 B6/9 门市>",
                       "本期 R6/9 I0/0 B6/9",     "累计 B6/9",
                       "合计 R9 I-4 B33"};
}

void TestStockLedgerBuilder::ledger()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, warehouse);
    QFETCH(bool, transfers);
    QFETCH(QStringList, rows);
    TEST_DATABASE(database);
    const MovementCompany company(database.db());

    StockMovementRequest request;
    request.start = start;
    request.end = end;
    request.warehouseId = company.warehouseNamed(warehouse);
    request.includeTransfers = transfers;
    request.materialFrom = from;
    request.materialTo = to;
    QStringList texts;
    for (const LedgerRow &row : StockLedgerBuilder(database.db()).build(request))
        texts << rowText(row);
    QCOMPARE(texts, rows);
}

void TestStockLedgerBuilder::linesKeepTheirDocument()
{
    TEST_DATABASE(database);
    const MovementCompany company(database.db());
    Builders make(database.db());
    const auto supplier = make.supplier(QStringLiteral("S1"), {.name = QStringLiteral("华东五金")});
    // A receipt after all of MovementCompany's March movements, with a partner and a note, so its
    // line can be told apart.
    const int document = make.receipt(QDate(2026, 5, 3))
                             .warehouse(company.raw)
                             .partner(supplier)
                             .note(QStringLiteral("补货"))
                             .line(company.screw, QStringLiteral("1"), QStringLiteral("2.5"))
                             .save();

    const QList<LedgerRow> rows = ledgerOf(database.db(), QStringLiteral("01.001"), QDate(2026, 5, 1), QDate(2026, 5, 31));
    // Opening, the one receipt line, 本期 and 累计.
    QCOMPARE(rows.size(), 4);
    const LedgerRow &line = rows.at(1);
    // The line keeps its document id, transaction type and bill number, and these are what lets
    // the ledger window open the document.
    QCOMPARE(line.interId, document);
    QCOMPARE(line.tranType, 1);
    QCOMPARE(line.billNo, QStringLiteral("WIN0000007"));
    QCOMPARE(line.partner, QStringLiteral("华东五金"));
    QCOMPARE(line.note, QStringLiteral("补货"));
    QCOMPARE(line.receiptPrice, *Decimal::fromText(u"2.5"));
    QCOMPARE(line.receiptAmount, *Decimal::fromText(u"2.5"));
    // The running balance after this line already includes the received piece.
    QCOMPARE(line.balanceQuantity, Decimal(20));
}

// SQLite adds the earlier lines in binary floating point, where thirty
// times 100000.1 is 3000003.0000000014: the opening must still be the exact decimal.
void TestStockLedgerBuilder::openingOfManyFractionsIsExact()
{
    TEST_DATABASE(database);
    Builders make(database.db());
    const auto bolt = make.material(QStringLiteral("02.001"), {.name = QStringLiteral("螺栓"), .unit = QStringLiteral("个")});
    const auto store = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
    for (int day = 1; day <= 30; ++day)
        make.receipt(QDate(2026, 1, day)).warehouse(store).line(bolt, QStringLiteral("100000.1"), QStringLiteral("0.7")).save();
    for (int day = 1; day <= 7; ++day)
        make.issue(DocumentBuilder::SalesIssue, QDate(2026, 2, day)).warehouse(store).line(bolt, QStringLiteral("300000.3"), QStringLiteral("0.7")).save();

    const QList<LedgerRow> rows = ledgerOf(database.db(), QStringLiteral("02.001"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Only three rows, because nothing moves in March; the opening is made entirely of earlier
    // lines.
    QCOMPARE(rows.size(), 3);
    // 30 × 100000.1 − 7 × 300000.3 pieces; 30 × 70000.07 − 7 × 210000.21 yuan.
    QCOMPARE(NumberText::plain(rows.first().balanceQuantity), QStringLiteral("900000.9"));
    QCOMPARE(NumberText::plain(rows.first().balanceAmount), QStringLiteral("630000.63"));
    // With no movement in the period, the closing balance equals the opening.
    QCOMPARE(rows.last().balanceQuantity, rows.first().balanceQuantity);
}

// The builder needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestStockLedgerBuilder)
#include "tst_stockledgerbuilder.moc"
