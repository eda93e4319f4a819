/*
 * Checks the purchase-receipt detail and summary reports against the ReportCompany fixture, once
 * per database engine row. The detail and summary helpers give each build a fresh, uncancelled
 * ReportProgress. shownRows turns a grid into "kind:cell|cell" strings so that whole reports
 * compare as lists. Other cases cover the period list drawn from the kjzq calendar, red documents,
 * column titles per kind, code ranges, the keys a summary row passes to a drill-down,
 * cancellation, and unit price rounding.
 */
#include "reports/documentdetailreport.h"
#include "reports/documentsummaryreport.h"
#include "reports/reportperiod.h"
#include "reports/unitprice.h"
#include "tests/reports/reportfixture.h"
#include "tests/support/testdatabase.h"

#include <QTest>

namespace {

using Detail = DocumentDetailReport;
using Summary = DocumentSummaryReport;

// Period label, note, bill number, material, quantity, price, amount.
const QList<int> DetailColumns{Detail::Period, Detail::Note, Detail::BillNo, Detail::MaterialNumber,
                               Detail::Quantity, Detail::Price, Detail::Amount};
// Period label, material, name or caption, group, quantity, price, amount.
const QList<int> SummaryColumns{Summary::Period, Summary::MaterialNumber, Summary::MaterialName, Summary::GroupName,
                                Summary::Quantity, Summary::Price, Summary::Amount};

// A fresh progress is never cancelled, so the build runs to the end unless it fails.
ReportGrid detail(const QSqlDatabase &db, const DocumentReportRequest &request)
{
    ReportProgress progress;
    return Detail::build(db, request, progress);
}

// The request is taken by value, so the default grouping only fills this copy. A caller that sets
// its own idColumn keeps its grouping.
ReportGrid summary(const QSqlDatabase &db, DocumentReportRequest request)
{
    if (request.grouping.idColumn.isEmpty())
        request.grouping = byMaterialGroup();
    ReportProgress progress;
    return Summary::build(db, request, progress);
}

} // namespace

class TestDocumentReports : public QObject
{
    Q_OBJECT

private slots:
    // Global data: every test function runs once for each engine row added here.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void monthsOfTheCalendar_data();
    void monthsOfTheCalendar();
    void detailSignsRedDocuments_data();
    void detailSignsRedDocuments();
    void summaryShowsWhatItIsAskedFor_data();
    void summaryShowsWhatItIsAskedFor();
    void zeroQuantityGroupHasNoUnitPrice();
    void salesIssueColumns_data();
    void salesIssueColumns();
    void rangesNarrowTheLines_data();
    void rangesNarrowTheLines();
    void drillDownRequestListsOneGroup();
    void cancelledBuildStops();
    void unitPriceRoundsHalfAwayFromZero_data();
    void unitPriceRoundsHalfAwayFromZero();
};

void TestDocumentReports::monthsOfTheCalendar_data()
{
    // Each key is split as key / 100 for the year and key % 100 for the month, so 201012 removes
    // 2010.12.
    QTest::addColumn<QList<int>>("removedMonths"); // yyyymm keys taken out of the calendar
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("totals"); // the detail report's subtotal and total rows
    // Month 2010.11 runs from 2010-10-26 to 2010-11-25. It therefore takes receipt 2 (20 @ 5.00 =
    // 100.00) and red receipt 3 (-10, -50.00), giving 10.00 and 50.00. Receipt 1 falls in 2010.10.
    // The sales issue belongs to another kind. January still appears with zeros because it stays
    // in the calendar.
    QTest::newRow("November to February") << QList<int>{}
                                          << QStringList{QStringLiteral("2010.11"), QStringLiteral("2010.12"),
                                                         QStringLiteral("2011.1"), QStringLiteral("2011.2")}
                                          << QStringList{QStringLiteral("S:2010.11|本期|||10.00||50.00"),
                                                         QStringLiteral("S:2010.12|本期|||7.00||19.99"),
                                                         QStringLiteral("S:2011.1|本期|||0.00||0.00"),
                                                         QStringLiteral("S:2011.2|本期|||1.00||10.00"),
                                                         QStringLiteral("T:|合计|||18.00||79.99")};
    // With December deleted from the calendar, it is dropped rather than shown empty. The total
    // loses its 7.00 and 19.99, leaving 18.00 − 7.00 = 11.00 and 79.99 − 19.99 = 60.00.
    QTest::newRow("December missing") << QList<int>{201012}
                                      << QStringList{QStringLiteral("2010.11"), QStringLiteral("2011.1"), QStringLiteral("2011.2")}
                                      << QStringList{QStringLiteral("S:2010.11|本期|||10.00||50.00"),
                                                     QStringLiteral("S:2011.1|本期|||0.00||0.00"),
                                                     QStringLiteral("S:2011.2|本期|||1.00||10.00"),
                                                     QStringLiteral("T:|合计|||11.00||60.00")};
}

void TestDocumentReports::monthsOfTheCalendar()
{
    QFETCH(QList<int>, removedMonths);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, totals);
    TEST_DATABASE(database);
    const ReportCompany company(database.db());
    for (const int key : removedMonths)
        Sql::exec(database.db(), QStringLiteral("DELETE FROM kjzq WHERE KjYear = ? AND yf = ?"), {key / 100, key % 100});
    // Kind 1 is the purchase receipt, as in the salesIssueColumns rows.
    const DocumentReportRequest request = monthsOf(1, 2010, 11, 2011, 2);

    QStringList read;
    for (const ReportPeriod &period : ReportPeriod::of(database.db(), request))
        read << period.label;
    QCOMPARE(read, labels);

    QStringList sums;
    // Only subtotal and total rows are compared; detail rows start with D.
    for (const QString &row : shownRows(detail(database.db(), request), DetailColumns)) {
        if (!row.startsWith(QLatin1Char('D')))
            sums << row;
    }
    QCOMPARE(sums, totals);
}

void TestDocumentReports::detailSignsRedDocuments_data()
{
    QTest::addColumn<bool>("byMonths");
    QTest::addColumn<QStringList>("rows");
    // The red receipt shows negative quantity and amount with a positive price. Dates 2010-11-01
    // to 2010-11-25 pick the same two lines as month 2010.11.
    QTest::newRow("dates") << false
                           << QStringList{QStringLiteral("D:||WIN0000002|01.001|20.00|5.00|100.00"),
                                          QStringLiteral("D:||WIN0000003|01.001|-10.00|5.00|-50.00"),
                                          QStringLiteral("S:|本期|||10.00||50.00"), QStringLiteral("T:|合计|||10.00||50.00")};
    // In months mode, the period label appears on the month's first detail row and on its
    // subtotal, not on later lines or on the total.
    QTest::newRow("months") << true
                            << QStringList{QStringLiteral("D:2010.11||WIN0000002|01.001|20.00|5.00|100.00"),
                                           QStringLiteral("D:||WIN0000003|01.001|-10.00|5.00|-50.00"),
                                           QStringLiteral("S:2010.11|本期|||10.00||50.00"),
                                           QStringLiteral("T:|合计|||10.00||50.00")};
}

void TestDocumentReports::detailSignsRedDocuments()
{
    QFETCH(bool, byMonths);
    QFETCH(QStringList, rows);
    TEST_DATABASE(database);
    const ReportCompany company(database.db());
    const DocumentReportRequest request =
        byMonths ? monthsOf(1, 2010, 11, 2010, 11) : datesOf(1, QDate(2010, 11, 1), QDate(2010, 11, 25));
    const ReportGrid grid = detail(database.db(), request);
    QCOMPARE(shownRows(grid, DetailColumns), rows);
    // Each line keeps its document for 单据.
    QCOMPARE(grid.rows.at(1).keys, (QVariantList{1, 3}));
    // The subtotal row carries no document keys.
    QVERIFY(grid.rows.at(2).keys.isEmpty());
}

void TestDocumentReports::summaryShowsWhatItIsAskedFor_data()
{
    QTest::addColumn<bool>("details");
    QTest::addColumn<bool>("subtotals");
    QTest::addColumn<QStringList>("rows");
    // Screw receipts 2 and 3 merge into one material line of 10.00. Totals divide the amount by
    // the quantity: 19.99 / 7 = 2.8557, shown as 2.86, and 79.99 / 18 = 4.4439, shown as 4.44.
    // January has a zero quantity and so no price. Period labels sit on the 本期合计 rows.
    QTest::newRow("details and subtotals")
        << true << true
        << QStringList{QStringLiteral("D:|01.001|螺丝|五金|10.00|5.00|50.00"), QStringLiteral("S:||五金小计||10.00|5.00|50.00"),
                       QStringLiteral("T:2010.11||本期合计||10.00|5.00|50.00"),
                       QStringLiteral("D:|01.002|螺母|五金|4.00|2.50|10.00"), QStringLiteral("S:||五金小计||4.00|2.50|10.00"),
                       QStringLiteral("D:|02.001|胶水|化工|3.00|3.33|9.99"), QStringLiteral("S:||化工小计||3.00|3.33|9.99"),
                       QStringLiteral("T:2010.12||本期合计||7.00|2.86|19.99"), QStringLiteral("T:2011.1||本期合计||0.00||0.00"),
                       QStringLiteral("D:|02.001|胶水|化工|1.00|10.00|10.00"), QStringLiteral("S:||化工小计||1.00|10.00|10.00"),
                       QStringLiteral("T:2011.2||本期合计||1.00|10.00|10.00"), QStringLiteral("G:||总计||18.00|4.44|79.99")};
    // Without details, only group subtotals, period totals and the grand total remain.
    QTest::newRow("subtotals only")
        << false << true
        << QStringList{QStringLiteral("S:||五金小计||10.00|5.00|50.00"), QStringLiteral("T:2010.11||本期合计||10.00|5.00|50.00"),
                       QStringLiteral("S:||五金小计||4.00|2.50|10.00"), QStringLiteral("S:||化工小计||3.00|3.33|9.99"),
                       QStringLiteral("T:2010.12||本期合计||7.00|2.86|19.99"), QStringLiteral("T:2011.1||本期合计||0.00||0.00"),
                       QStringLiteral("S:||化工小计||1.00|10.00|10.00"), QStringLiteral("T:2011.2||本期合计||1.00|10.00|10.00"),
                       QStringLiteral("G:||总计||18.00|4.44|79.99")};
    // Without subtotals, the 小计 rows vanish but period totals and the grand total stay.
    QTest::newRow("details only")
        << true << false
        << QStringList{QStringLiteral("D:|01.001|螺丝|五金|10.00|5.00|50.00"),
                       QStringLiteral("T:2010.11||本期合计||10.00|5.00|50.00"),
                       QStringLiteral("D:|01.002|螺母|五金|4.00|2.50|10.00"), QStringLiteral("D:|02.001|胶水|化工|3.00|3.33|9.99"),
                       QStringLiteral("T:2010.12||本期合计||7.00|2.86|19.99"), QStringLiteral("T:2011.1||本期合计||0.00||0.00"),
                       QStringLiteral("D:|02.001|胶水|化工|1.00|10.00|10.00"),
                       QStringLiteral("T:2011.2||本期合计||1.00|10.00|10.00"), QStringLiteral("G:||总计||18.00|4.44|79.99")};
}

void TestDocumentReports::summaryShowsWhatItIsAskedFor()
{
    QFETCH(bool, details);
    QFETCH(bool, subtotals);
    QFETCH(QStringList, rows);
    TEST_DATABASE(database);
    const ReportCompany company(database.db());
    DocumentReportRequest request = monthsOf(1, 2010, 11, 2011, 2);
    request.showDetails = details;
    request.showSubtotals = subtotals;
    QCOMPARE(shownRows(summary(database.db(), request), SummaryColumns), rows);
}

void TestDocumentReports::zeroQuantityGroupHasNoUnitPrice()
{
    TEST_DATABASE(database);
    const ReportCompany company(database.db());
    // Glue receipt 6 (+5 @ 2.00 = 10.00) and red receipt 7 (-5 @ 3.00 = -15.00) net to quantity 0
    // and amount -5.00. The price cell is blank at every level. Dates mode leaves the total
    // without a period label.
    const ReportGrid grid = summary(database.db(), datesOf(1, QDate(2011, 3, 1), QDate(2011, 3, 2)));
    QCOMPARE(shownRows(grid, SummaryColumns),
             (QStringList{QStringLiteral("D:|02.001|胶水|化工|0.00||-5.00"), QStringLiteral("S:||化工小计||0.00||-5.00"),
                          QStringLiteral("T:||本期合计||0.00||-5.00")}));
}

void TestDocumentReports::salesIssueColumns_data()
{
    QTest::addColumn<int>("kind");
    // Brackets mark columns flagged hidden, so for kinds 1 and 31 the selling columns exist but
    // are hidden.
    QTest::addColumn<QStringList>("detailTitles");  // columns 4 and 11 to 15, hidden ones in brackets
    QTest::addColumn<QStringList>("summaryTitles"); // columns 4 to 8
    QTest::newRow("purchase receipt") << 1
                                      << QStringList{QStringLiteral("供应商"), QStringLiteral("数量"), QStringLiteral("单价"),
                                                     QStringLiteral("金额"), QStringLiteral("[销售单价]"), QStringLiteral("[销售金额]")}
                                      << QStringList{QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"),
                                                     QStringLiteral("[销售单价]"), QStringLiteral("[销售金额]")};
    // Only kind 30 renames price and amount to cost and shows the selling columns.
    QTest::newRow("sales issue") << 30
                                 << QStringList{QStringLiteral("客户"), QStringLiteral("数量"), QStringLiteral("成本单价"),
                                                QStringLiteral("成本金额"), QStringLiteral("销售单价"), QStringLiteral("销售金额")}
                                 << QStringList{QStringLiteral("数量"), QStringLiteral("成本单价"), QStringLiteral("成本金额"),
                                                QStringLiteral("销售单价"), QStringLiteral("销售金额")};
    QTest::newRow("production issue") << 31
                                      << QStringList{QStringLiteral("客户"), QStringLiteral("数量"), QStringLiteral("单价"),
                                                     QStringLiteral("金额"), QStringLiteral("[销售单价]"), QStringLiteral("[销售金额]")}
                                      << QStringList{QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"),
                                                     QStringLiteral("[销售单价]"), QStringLiteral("[销售金额]")};
}

void TestDocumentReports::salesIssueColumns()
{
    QFETCH(int, kind);
    QFETCH(QStringList, detailTitles);
    QFETCH(QStringList, summaryTitles);
    const auto titles = [](const QList<ReportColumn> &columns, const QList<int> &which) {
        QStringList read;
        for (const int column : which) {
            const ReportColumn &spec = columns.at(column);
            read << (spec.hidden ? QStringLiteral("[%1]").arg(spec.title) : spec.title);
        }
        return read;
    };
    const QList<ReportColumn> detailColumns = Detail::columns(kind);
    QCOMPARE(detailColumns.size(), 16);
    QCOMPARE(titles(detailColumns, {4, 11, 12, 13, 14, 15}), detailTitles);
    // The caption passed in becomes the title of summary column 3.
    const QList<ReportColumn> summaryColumns = Summary::columns(kind, QStringLiteral("仓库"));
    QCOMPARE(summaryColumns.size(), 9);
    QCOMPARE(summaryColumns.at(3).title, QStringLiteral("仓库"));
    QCOMPARE(titles(summaryColumns, {4, 5, 6, 7, 8}), summaryTitles);
}

void TestDocumentReports::rangesNarrowTheLines_data()
{
    QTest::addColumn<QString>("materialFrom");
    QTest::addColumn<QString>("materialTo");
    QTest::addColumn<QString>("partnerFrom");
    QTest::addColumn<QString>("partnerTo");
    QTest::addColumn<QStringList>("bills");
    const QString open0 = QStringLiteral("0");
    const QString openZz = QStringLiteral("Zz");
    // "0" to "Zz" spans every code. Receipt 4 appears twice because it has two lines. The sales
    // issue on 2010-11-15 is another kind and is not listed.
    QTest::newRow("open ranges") << open0 << openZz << open0 << openZz
                                 << QStringList{QStringLiteral("WIN0000002"), QStringLiteral("WIN0000003"),
                                                QStringLiteral("WIN0000004"), QStringLiteral("WIN0000004")};
    // Codes 01.001 and 01.002 fall in range and 02.001 does not, so receipt 4 is listed once, for
    // its nut line.
    QTest::newRow("group 01 in any letter case") << QStringLiteral("01") << QStringLiteral("01.ZZ") << open0 << openZz
                                                 << QStringList{QStringLiteral("WIN0000002"), QStringLiteral("WIN0000003"),
                                                                QStringLiteral("WIN0000004")};
    // Partner 02 is 乙公司, supplier of both lines of receipt 4 only.
    QTest::newRow("supplier 02") << open0 << openZz << QStringLiteral("02") << QStringLiteral("02")
                                 << QStringList{QStringLiteral("WIN0000004"), QStringLiteral("WIN0000004")};
    // The quoted text is compared as a code, matches no material, and leaves no detail lines.
    QTest::newRow("a quote in a code") << QStringLiteral("0' OR '1'='1") << QStringLiteral("0' OR '1'='1") << open0 << openZz
                                       << QStringList{};
}

void TestDocumentReports::rangesNarrowTheLines()
{
    QFETCH(QString, materialFrom);
    QFETCH(QString, materialTo);
    QFETCH(QString, partnerFrom);
    QFETCH(QString, partnerTo);
    QFETCH(QStringList, bills);
    TEST_DATABASE(database);
    const ReportCompany company(database.db());
    DocumentReportRequest request = datesOf(1, QDate(2010, 11, 1), QDate(2010, 12, 31));
    request.materials = CodeRange{materialFrom, materialTo};
    request.partners = CodeRange{partnerFrom, partnerTo};
    QStringList read;
    for (const ReportRow &row : detail(database.db(), request).rows) {
        if (row.kind == ReportRowKind::Detail)
            read << row.cell(Detail::BillNo).toString();
    }
    QCOMPARE(read, bills);
}

void TestDocumentReports::drillDownRequestListsOneGroup()
{
    TEST_DATABASE(database);
    const ReportCompany company(database.db());
    // What the summary's 明细 asks of the detail report for 胶水 in 化工, December.
    const ReportGrid months = summary(database.db(), monthsOf(1, 2010, 12, 2010, 12));
    // Index 2 is the glue line, after the nut line and the 五金 subtotal, as in the first summary
    // case.
    const ReportRow &glueRow = months.rows.at(2);
    QCOMPARE(glueRow.cell(Summary::MaterialNumber).toString(), QStringLiteral("02.001"));
    // The start and end keys are the kjzq bounds of 2010.12, not calendar month ends.
    QCOMPARE(glueRow.key(Summary::StartKey).toDate(), QDate(2010, 11, 26));
    QCOMPARE(glueRow.key(Summary::EndKey).toDate(), QDate(2010, 12, 25));
    // The group id is read straight from the item table, so the key is checked against stored data
    // rather than the report's own query.
    const int chemicals = Sql::scalar(database.db(), QStringLiteral("SELECT FItemID FROM ta_Item WHERE FItemClassID = 6 AND FNumber = '02'")).toInt();
    QCOMPARE(glueRow.key(Summary::GroupKey).toInt(), chemicals);

    // The drill-down turns the row's keys into a dates request limited to one material code and to
    // the group column with the row's group id.
    DocumentReportRequest request = datesOf(1, glueRow.key(Summary::StartKey).toDate(), glueRow.key(Summary::EndKey).toDate());
    request.materials = CodeRange{QStringLiteral("02.001"), QStringLiteral("02.001")};
    request.groupColumn = QStringLiteral("FParentID");
    request.groupId = glueRow.key(Summary::GroupKey);
    QCOMPARE(shownRows(detail(database.db(), request), DetailColumns),
             (QStringList{QStringLiteral("D:||WIN0000004|02.001|3.00|3.33|9.99"), QStringLiteral("S:|本期|||3.00||9.99"),
                          QStringLiteral("T:|合计|||3.00||9.99")}));
    // Another group holds none of these lines.
    request.groupId = chemicals + 1000;
    // With no matching lines, only the two sum rows remain.
    QCOMPARE(detail(database.db(), request).rows.size(), 2);
}

void TestDocumentReports::cancelledBuildStops()
{
    TEST_DATABASE(database);
    const ReportCompany company(database.db());
    ReportProgress progress;
    // Cancelled before either build starts, and the same object is shared by both builds; each
    // must still throw ReportCancelled rather than return a partial grid.
    progress.cancel();
    QVERIFY_THROWS_EXCEPTION(ReportCancelled, Detail::build(database.db(), monthsOf(1, 2010, 11, 2011, 2), progress));
    QVERIFY_THROWS_EXCEPTION(ReportCancelled, Summary::build(database.db(), monthsOf(1, 2010, 11, 2011, 2), progress));
}

void TestDocumentReports::unitPriceRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price"); // empty: none
    // 10 / 3 = 3.333… gives 3.33. 1 / 8 = 0.125 rounds up to 0.13, and -0.125 rounds away from
    // zero to -0.13.
    QTest::newRow("third") << QStringLiteral("10") << QStringLiteral("3") << QStringLiteral("3.33");
    QTest::newRow("half up") << QStringLiteral("1") << QStringLiteral("8") << QStringLiteral("0.13");
    QTest::newRow("half away below zero") << QStringLiteral("-1") << QStringLiteral("8") << QStringLiteral("-0.13");
    // -50 / -10 prints as 5, with no padded decimals.
    QTest::newRow("negative quantity") << QStringLiteral("-50") << QStringLiteral("-10") << QStringLiteral("5");
    // A zero quantity yields no price, compared as an empty string.
    QTest::newRow("zero quantity") << QStringLiteral("-5") << QStringLiteral("0") << QString();
}

void TestDocumentReports::unitPriceRoundsHalfAwayFromZero()
{
    QFETCH(QString, amount);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    const std::optional<Decimal> read = unitPrice(*Decimal::fromText(amount), *Decimal::fromText(quantity));
    QCOMPARE(read ? read->toString() : QString(), price);
}

QTEST_GUILESS_MAIN(TestDocumentReports)
#include "tst_documentreports.moc"
