/*
 * Tests the statistics reports two ways: directly through StatisticsReport::build, and through the
 * shell, where the Tbbcx criteria dialog takes a preset and a date range and its Button1 opens a
 * Tzxbb window that builds the grid. StatisticsFixture adds three documents in one month to the
 * report company and makes a clerk the session's current user. Each test grants that clerk
 * permissions, and these decide which toolbar actions are enabled and whether a drill-down opens a
 * Tdjmxbb detail window or shows a refusal. Grids are compared by column titles, with hidden
 * columns in parentheses, and by shownRows text, where D, S and T open detail, subtotal and total
 * rows.
 */
#include "reports/documentdetailreport.h"
#include "reports/reportgridmodel.h"
#include "reports/reportswindows.h"
#include "reports/statisticsreport.h"
#include "reports/tbbcx.h"
#include "reports/tdjmxbb.h"
#include "reports/tzxbb.h"
#include "shell/commanddispatcher.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/queries/sheetreader.h"
#include "tests/reports/reportfixture.h"
#include "tests/shell/shelltestenvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The board's preset of one statistics report, as the board hands it over.
CommandPreset statisticsPreset(const QString &kindCode, const QString &groupingId, const QString &groupTitle,
                               const QString &title, const QString &partnerKind = QString())
{
    CommandPreset preset;
    preset.kindCode = kindCode;
    preset.groupingId = groupingId;
    preset.groupTitle = groupTitle;
    preset.title = title;
    // partnerKind stays an empty QString unless a caller passes one; among the presets below, only
    // SupplierSupply does.
    preset.partnerKind = partnerKind;
    return preset;
}

// Purchases shares kind code "1" with SupplierSupply and differs only in grouping, group title,
// title and partner kind, which is what supplierChoiceCountsOnlyForSupplierReport turns on.
const CommandPreset SupplierSupply = statisticsPreset("1", "2", "供应商", "供应商供货表", "gys");
const CommandPreset Purchases = statisticsPreset("1", "1", "物料类", "物品采购表");
const CommandPreset Sales = statisticsPreset("30", "19", "货物类", "货物销售表");

// Builds a request for StatisticsReport::build without the dialog. The grouping is always
// byMaterialGroup(), and showDetails and showSubtotals keep StatisticsRequest's defaults, under
// which salesShowGrossProfit gets detail and subtotal rows.
StatisticsRequest statisticsOf(int kind, const QString &title, const QString &groupTitle, const QDate &from,
                               const QDate &to)
{
    StatisticsRequest request;
    request.kindCode = kind;
    request.title = title;
    request.groupTitle = groupTitle;
    request.startDate = from;
    request.endDate = to;
    request.grouping = byMaterialGroup();
    return request;
}

QStringList titles(const ReportGrid &grid)
{
    QStringList list;
    for (const ReportColumn &column : grid.columns)
        list << (column.hidden ? QStringLiteral("(%1)").arg(column.title) : column.title);
    return list;
}

// The report company; in January 2011 a sale of 10 screws at cost 10.00
// sold at 12.00, a product receipt of 2 bottles of glue and a requisition
// of 3 screws; and a clerk.
struct StatisticsFixture : ShellTestEnvironment
{
    explicit StatisticsFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // When the database reports an error, nothing is seeded and company stays unset.
        if (!database.errorText().isEmpty())
            return;
        company.emplace(database.db());
        Builders make(database.db());
        // Ten at cost 10.00 sold at 12.00 gives the 100.00 cost amount, the 120.00 sales amount
        // and the 20.00 gross profit that salesShowGrossProfit expects.
        make.issue(DocumentBuilder::SalesIssue, QDate(2011, 1, 10))
            .warehouse(company->store)
            .partner(company->customer)
            .line({.item = company->screw, .quantity = QStringLiteral("10"), .price = QStringLiteral("10.00"),
                   .sellingPrice = QStringLiteral("12.00")})
            .save();
        make.receipt(DocumentBuilder::ProductReceipt, QDate(2011, 1, 12))
            .warehouse(company->store)
            .line(company->glue, QStringLiteral("2"), QStringLiteral("4.00"))
            .save();
        // The receipt and this requisition have other kinds than the sale, so they stay out of the
        // kind 30 sales grid, which keeps its three rows.
        make.issue(DocumentBuilder::ProductionIssue, QDate(2011, 1, 14))
            .warehouse(company->store)
            .line(company->screw, QStringLiteral("3"), QStringLiteral("5.00"))
            .save();
        clerk = make.user(QStringLiteral("li"), QStringLiteral("李四"), QString());
        // The clerk becomes the current user, so the permissions that grant() stores are the ones
        // the windows check.
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
    }
    void grant(const QList<int> &permissions) { Builders(database.db()).grant(clerk.id, permissions); }
    ReportGrid build(const StatisticsRequest &request)
    {
        // The progress object lives only for this call; the grid is returned once the build is
        // done.
        ReportProgress progress;
        return StatisticsReport::build(database.db(), request, progress);
    }
    // The sales statistics of January 2011 in 报表, built from the criteria dialog.
    Tzxbb *salesReport(Tmain &main) { return report(main, Sales, QDate(2011, 1, 1), QDate(2011, 1, 31)); }
    Tzxbb *report(Tmain &main, const CommandPreset &preset, const QDate &from, const QDate &to)
    {
        // The dispatcher hands out its own Tbbcx, so a later applyPreset on the same Tmain works
        // on the same dialog and its earlier choices.
        auto *criteria = static_cast<Tbbcx *>(main.dispatcher().dialog(QStringLiteral("Tbbcx")));
        criteria->applyPreset(preset);
        criteria->DateTimePicker1->setDate(from);
        criteria->DateTimePicker2->setDate(to);
        criteria->Button1->click();
        // findChild yields null when Button1 opened no report, and the callers QVERIFY the result.
        auto *window = main.findChild<Tzxbb *>();
        if (window)
            window->waitForBuild();
        // Pending events are let through so that signals queued by the build reach the window
        // before the test reads its grid.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return window;
    }

    std::optional<ReportCompany> company;
    Builders::Record clerk;
};

#define STATISTICS_FIXTURE(name) SHELL_FIXTURE(StatisticsFixture, name)

} // namespace

// CommandPreset must be a registered metatype before drillDownByTitle_data can use it as a QTest
// data column.
Q_DECLARE_METATYPE(CommandPreset)

class TestStatisticsReports : public QObject
{
    Q_OBJECT

private slots:
    // By Qt's rules, every test function runs once for each global data row that addEngineRows
    // adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // Registering the report windows lets the dispatcher create Tbbcx and the report windows by
    // class name.
    void initTestCase() { registerReportsWindows(WindowRegistry::instance()); }

    void salesShowGrossProfit();
    void detailsOffListsGroupsOnly();
    void supplierChoiceCountsOnlyForSupplierReport_data();
    void supplierChoiceCountsOnlyForSupplierReport();
    void listsAreReadOnEveryShowing();
    void toolbarFollowsTitlePermissions_data();
    void toolbarFollowsTitlePermissions();
    void drillDownAsksDetailPermission();
    void drillDownByTitle_data();
    void drillDownByTitle();
    void exportWritesTheGridAsShown();
};

void TestStatisticsReports::salesShowGrossProfit()
{
    STATISTICS_FIXTURE(f);
    const ReportGrid grid = f.build(statisticsOf(30, "货物销售表", "货物类", QDate(2011, 1, 1), QDate(2011, 1, 31)));
    // Ten columns, two of them hidden: year-month and the 货物类 group column.
    QCOMPARE(titles(grid), (QStringList{"(年度月份)", "物料代码", "货物类/物料名称", "(货物类)", "数量", "成本单价", "成本金额",
                                        "销售单价", "销售金额", "毛利润"}));
    // Columns 1 to 9 skip only the hidden year-month column. The sale alone gives the detail row:
    // 10 × 10.00 = 100.00 cost, 10 × 12.00 = 120.00 sales, 120.00 − 100.00 = 20.00 profit. The
    // subtotal and the total repeat the same figures.
    QCOMPARE(shownRows(grid, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
             (QStringList{"D:01.001|螺丝|五金|10.00|10.00|100.00|12.00|120.00|20.00",
                          "S:|五金||10.00|10.00|100.00|12.00|120.00|20.00",
                          "T:|合计||10.00|10.00|100.00|12.00|120.00|20.00"}));
    // The material row keeps its group and the range for the drill-down.
    QCOMPARE(grid.rows[0].key(StatisticsReport::GroupKey).toInt(),
             Sql::scalar(f.database.db(), QStringLiteral("SELECT FParentID FROM ta_Item WHERE FItemID = ?"),
                         {f.company->screw.id}).toInt());
    // The row carries the request's own range, and drillDownAsksDetailPermission shows this same
    // range handed to the detail report.
    QCOMPARE(grid.rows[0].key(StatisticsReport::StartKey).toDate(), QDate(2011, 1, 1));
    QCOMPARE(grid.rows[0].key(StatisticsReport::EndKey).toDate(), QDate(2011, 1, 31));
}

void TestStatisticsReports::detailsOffListsGroupsOnly()
{
    STATISTICS_FIXTURE(f);
    // Purchases over a wider range; these figures come from the purchase data the report company
    // already holds, not from the three documents the fixture adds.
    StatisticsRequest request = statisticsOf(1, "物品采购表", "物料类", QDate(2010, 10, 1), QDate(2011, 3, 31));
    request.showDetails = false;
    const ReportGrid grid = f.build(request);
    // With details off, the material-number column is hidden and the name column is titled by the
    // group.
    QCOMPARE(titles(grid), (QStringList{"(年度月份)", "(物料代码)", "物料类名称", "(物料类)", "数量", "单价", "金额"}));
    // Unit prices are averages: 61.00 / 15.00 ≈ 4.07, 14.99 / 4.00 ≈ 3.75, and for the total 75.99
    // / 19.00 ≈ 4.00.
    QCOMPARE(shownRows(grid, {2, 4, 5, 6}),
             (QStringList{"S:五金|15.00|4.07|61.00", "S:化工|4.00|3.75|14.99", "T:合计|19.00|4.00|75.99"}));

    // Neither details nor subtotals: the total alone; an empty range: a total of nothing.
    request.showSubtotals = false;
    QCOMPARE(shownRows(f.build(request), {2, 4, 5, 6}), QStringList{"T:合计|19.00|4.00|75.99"});
    request.startDate = request.endDate = QDate(2012, 1, 1);
    // A range with no documents still has a total row with 0.00 quantity and amount but an empty
    // unit price, so no price is worked out from a zero quantity.
    QCOMPARE(shownRows(f.build(request), {2, 4, 5, 6}), QStringList{"T:合计|0.00||0.00"});
}

void TestStatisticsReports::supplierChoiceCountsOnlyForSupplierReport_data()
{
    // supplierReport picks which preset is applied after the supplier is chosen; supplierRowShown
    // is the visibility expected of GroupBox5, with GroupBox2 the other way round.
    QTest::addColumn<bool>("supplierReport");
    QTest::addColumn<bool>("supplierRowShown");
    QTest::addColumn<QStringList>("rows");
    // Under the supplier report only that supplier's two materials show, grouped under the
    // supplier.
    QTest::newRow("供应商供货表") << true << true << QStringList{"D:01.002|螺母|乙公司|4.00|10.00", "D:02.001|胶水|乙公司|3.00|9.99",
                                                             "S:|乙公司||7.00|19.99", "T:|合计||7.00|19.99"};
    // The same supplier still chosen in the hidden row has no say.
    QTest::newRow("物品采购表") << false << false << QStringList{"D:01.001|螺丝|五金|11.00|51.00", "D:01.002|螺母|五金|4.00|10.00",
                                                            "S:|五金||15.00|61.00", "D:02.001|胶水|化工|4.00|14.99",
                                                            "S:|化工||4.00|14.99", "T:|合计||19.00|75.99"};
}

void TestStatisticsReports::supplierChoiceCountsOnlyForSupplierReport()
{
    QFETCH(bool, supplierReport);
    QFETCH(bool, supplierRowShown);
    QFETCH(QStringList, rows);
    STATISTICS_FIXTURE(f);
    // Permissions are granted before Tmain is created.
    f.grant({33111, 33121});
    Tmain main(f.context);
    auto *criteria = static_cast<Tbbcx *>(main.dispatcher().dialog(QStringLiteral("Tbbcx")));
    // The supplier is chosen under SupplierSupply, where its box shows, and then the dialog is
    // hidden, so the choice stays in the reused dialog.
    criteria->applyPreset(SupplierSupply);
    criteria->show();
    criteria->supplierBox->setCurrentIndex(criteria->supplierBox->findText(QStringLiteral("乙公司")));
    // The box's item data is the partner's number, here "02".
    QCOMPARE(criteria->supplierBox->currentData().toString(), QStringLiteral("02"));
    criteria->hide();

    // Applying the second preset to the same dialog checks that its title and visible rows follow
    // the preset and that a leftover supplier choice in a hidden row changes nothing.
    criteria->applyPreset(supplierReport ? SupplierSupply : Purchases);
    QCOMPARE(criteria->windowTitle(), supplierReport ? QStringLiteral("供应商供货表") : QStringLiteral("物品采购表"));
    criteria->show();
    QCOMPARE(criteria->GroupBox5->isVisible(), supplierRowShown);
    QCOMPARE(criteria->GroupBox2->isVisible(), !supplierRowShown);
    criteria->DateTimePicker1->setDate(QDate(2010, 10, 1));
    criteria->DateTimePicker2->setDate(QDate(2011, 3, 31));
    criteria->Button1->click();
    auto *window = main.findChild<Tzxbb *>();
    QVERIFY(window);
    window->waitForBuild();
    QTRY_VERIFY(!window->isBuilding());
    QTRY_VERIFY(window->model()->grid().rows.size() > 0);
    QCOMPARE(window->titleLabel->text(), criteria->windowTitle());
    // The range label keeps a leading space and trailing spaces around the date text.
    QCOMPARE(window->rangeLabel->text(), QStringLiteral(" 日期：2010-10-01至2011-03-31     "));
    // Column 5 is left out of the comparison; the expected rows carry quantity and amount only.
    QCOMPARE(shownRows(window->model()->grid(), {1, 2, 3, 4, 6}), rows);
    // Building the report raised no message.
    QVERIFY(f.messages.messages().isEmpty());
}

void TestStatisticsReports::listsAreReadOnEveryShowing()
{
    STATISTICS_FIXTURE(f);
    Tbbcx criteria(f.context);
    criteria.applyPreset(Purchases);
    criteria.show();
    QCOMPARE(criteria.materialBox->count(), 4); // every material, and the empty choice first
    QVERIFY(criteria.materialBox->itemText(0).isEmpty());
    criteria.materialBox->setCurrentIndex(criteria.materialBox->findText(QStringLiteral("螺母")));
    criteria.hide();

    // A material added after the first showing must appear when the dialog is shown again, without
    // a new dialog.
    Builders(f.database.db()).material(QStringLiteral("02.002"), {.name = QStringLiteral("油漆"), .unit = QStringLiteral("桶")});
    criteria.show();
    QCOMPARE(criteria.materialBox->count(), 5);
    QVERIFY(criteria.materialBox->findText(QStringLiteral("油漆")) > 0);
    // The choice stays, and it is the one number both ends of the range take.
    QCOMPARE(criteria.materialBox->currentText(), QStringLiteral("螺母"));
    // One chosen material makes both ends of the material range its number. The partner range
    // stays open because the purchases report shows no supplier row.
    QCOMPARE(criteria.request().materials.from, QStringLiteral("01.002"));
    QCOMPARE(criteria.request().materials.to, QStringLiteral("01.002"));
    QVERIFY(criteria.request().partners.isOpen());
}

void TestStatisticsReports::toolbarFollowsTitlePermissions_data()
{
    // Each row grants only the listed codes; the last row's codes belong to other report titles
    // and must enable nothing in the sales report.
    QTest::addColumn<QList<int>>("grants");
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("exports");
    QTest::newRow("print only") << QList<int>{33412} << true << false;
    QTest::newRow("export only") << QList<int>{33413} << false << true;
    QTest::newRow("another title's rights") << QList<int>{33112, 33113, 33512, 33513} << false << false;
}

void TestStatisticsReports::toolbarFollowsTitlePermissions()
{
    QFETCH(QList<int>, grants);
    QFETCH(bool, print);
    QFETCH(bool, exports);
    STATISTICS_FIXTURE(f);
    f.grant(grants);
    Tmain main(f.context);
    Tzxbb *window = f.salesReport(main);
    QVERIFY(window);
    // Three rows: the screw, its group subtotal and the total.
    QTRY_COMPARE(window->model()->grid().rows.size(), 3);
    QCOMPARE(window->printAction->isEnabled(), print);
    // Preview follows the same permission as print.
    QCOMPARE(window->previewAction->isEnabled(), print);
    QCOMPARE(window->exportAction->isEnabled(), exports);
}

void TestStatisticsReports::drillDownAsksDetailPermission()
{
    STATISTICS_FIXTURE(f);
    Tmain main(f.context);
    Tzxbb *window = f.salesReport(main);
    QVERIFY(window);
    QTRY_COMPARE(window->model()->grid().rows.size(), 3);

    // Row 0 is the screw's detail row; column 2 holds its name.
    window->grid->setCurrentIndex(window->model()->index(0, 2));
    window->drillAction->trigger();
    // Before any grant the drill-down is refused with one message and opens no detail window.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有销售出库单明细报表的查看权！")});
    QVERIFY(!main.findChild<Tdjmxbb *>());

    f.messages.clear();
    // After the grant, a subtotal row is tried first, and it must open nothing and raise no
    // message.
    f.grant({33421});
    // A subtotal row has no material: nothing happens.
    window->grid->setCurrentIndex(window->model()->index(1, 2));
    window->drillAction->trigger();
    QVERIFY(f.messages.messages().isEmpty());
    QVERIFY(!main.findChild<Tdjmxbb *>());

    window->grid->setCurrentIndex(window->model()->index(0, 2));
    window->drillAction->trigger();
    QVERIFY(f.messages.messages().isEmpty());
    auto *details = main.findChild<Tdjmxbb *>();
    QVERIFY(details);
    details->waitForBuild();
    QTRY_VERIFY(!details->isBuilding());
    QCOMPARE(details->titleLabel->text(), QStringLiteral("销售出库单明细报表"));
    QCOMPARE(details->rangeLabel->text(), QStringLiteral(" 日期：2011-01-01至2011-01-31     "));
    // The detail request takes kind 30, the row's range, the row's material number as both ends of
    // the material range, an open partner range, and the screw's parent as group id under column
    // FParentID.
    const DocumentReportRequest &request = details->request();
    QCOMPARE(request.kindCode, 30);
    QCOMPARE(request.kindName, QStringLiteral("销售出库"));
    QCOMPARE(request.mode, DocumentReportRequest::Mode::Dates);
    QCOMPARE(request.startDate, QDate(2011, 1, 1));
    QCOMPARE(request.endDate, QDate(2011, 1, 31));
    QCOMPARE(request.materials.from, QStringLiteral("01.001"));
    QCOMPARE(request.materials.to, QStringLiteral("01.001"));
    QVERIFY(request.partners.isOpen());
    QCOMPARE(request.groupColumn, QStringLiteral("FParentID"));
    QCOMPARE(request.groupId.toInt(),
             Sql::scalar(f.database.db(), QStringLiteral("SELECT FParentID FROM ta_Item WHERE FItemID = ?"),
                         {f.company->screw.id}).toInt());
    // The detail report lists the one sale of the row.
    QTRY_COMPARE(details->model()->grid().rows.size(), 3);
    QCOMPARE(details->model()->grid().rows[0].cell(DocumentDetailReport::MaterialNumber).toString(), QStringLiteral("01.001"));
}

void TestStatisticsReports::drillDownByTitle_data()
{
    QTest::addColumn<CommandPreset>("preset");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("permission");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("detailTitle");
    // Each row gives the first day of a month; the test ends the range on that month's last day.
    const QDate november(2010, 11, 1);
    const QDate january(2011, 1, 1);
    QTest::newRow("供应商供货表") << SupplierSupply << november << 33131 << "没有采购入库单明细报表的查看权！" << "采购入库单明细报表";
    QTest::newRow("物品采购表") << Purchases << november << 33131 << "没有采购入库单明细报表的查看权！" << "采购入库单明细报表";
    // Titles with no shared constant get their preset built inline.
    QTest::newRow("产品生产表") << statisticsPreset("2", "33", "产品类", "产品生产表") << january << 33221
                           << "没有产品入库单明细报表的查看权！" << "产品入库单明细报表";
    QTest::newRow("货物销售表") << Sales << january << 33421 << "没有销售出库单明细报表的查看权！" << "销售出库单明细报表";
    QTest::newRow("生产用料表") << statisticsPreset("31", "24", "物料类", "生产用料表") << january << 33521
                           << "没有生产领料单明细报表的查看权！" << "生产领料单明细报表";
}

void TestStatisticsReports::drillDownByTitle()
{
    QFETCH(CommandPreset, preset);
    QFETCH(QDate, from);
    QFETCH(int, permission);
    QFETCH(QString, refusal);
    QFETCH(QString, detailTitle);
    STATISTICS_FIXTURE(f);
    // The rights of the other reports' drill-downs do not stand in.
    QList<int> others{33131, 33221, 33421, 33521};
    // Grants the drill-down codes of the other rows only; for the Sales row, removing 33421 leaves
    // 33131, 33221 and 33521.
    others.removeAll(permission);
    f.grant(others);
    Tmain main(f.context);
    // Adding one month and taking back one day gives the month's last day, so a range starting on
    // the 1st of November ends on the 30th.
    Tzxbb *window = f.report(main, preset, from, from.addMonths(1).addDays(-1));
    QVERIFY(window);
    QTRY_VERIFY(window->model()->grid().rows.size() > 1);
    // The first row has to be a material row, since a row without a material opens nothing.
    QVERIFY(!window->model()->grid().rows[0].cell(StatisticsReport::MaterialNumber).toString().isEmpty());
    window->grid->setCurrentIndex(window->model()->index(0, 2));
    window->drillAction->trigger();
    QCOMPARE(f.messages.texts(), QStringList{refusal});
    // The refusal is an Information message, not a warning.
    QCOMPARE(f.messages.messages().constFirst().kind, MessageService::Kind::Information);
    QVERIFY(!main.findChild<Tdjmxbb *>());

    f.messages.clear();
    f.grant({permission});
    // The same row is drilled again after the grant and now opens the detail report, so the
    // permission is read when the action is triggered.
    window->drillAction->trigger();
    QVERIFY(f.messages.messages().isEmpty());
    auto *details = main.findChild<Tdjmxbb *>();
    QVERIFY(details);
    details->waitForBuild();
    QCOMPARE(details->titleLabel->text(), detailTitle);
}

void TestStatisticsReports::exportWritesTheGridAsShown()
{
    STATISTICS_FIXTURE(f);
    f.grant({33413});
    Tmain main(f.context);
    Tzxbb *window = f.salesReport(main);
    QVERIFY(window);
    QTRY_COMPARE(window->model()->grid().rows.size(), 3);
    const QString path = f.folder.filePath(QStringLiteral("货物销售表.xlsx"));
    QVERIFY(window->exportTo(path));
    // An xlsx file is a zip, which can be checked even where the members cannot be read back.
    QVERIFY(SheetReader::isZip(path));
    if (!SheetReader::canUnzip())
        QSKIP("no unzip to read the file back");
    const std::optional<QList<QStringList>> sheet = SheetReader::firstSheet(path);
    QVERIFY(sheet);
    // Two title lines, the header, the material, the group and the total.
    const QList<QStringList> rows = *sheet;
    QCOMPARE(rows.size(), 6);
    // Shared strings and the sheet XML are searched together, so a text is found wherever the
    // writer put it.
    const QString texts = QString::fromUtf8(SheetReader::member(path, QStringLiteral("xl/sharedStrings.xml")))
                          + QString::fromUtf8(SheetReader::member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const QString &text : {QStringLiteral("货物销售表"), QStringLiteral("日期：2011-01-01至2011-01-31"),
                                QStringLiteral("毛利润"), QStringLiteral("合计"), QStringLiteral("01.001")})
        QVERIFY2(texts.contains(text), qPrintable(text));
    // The hidden year-month column must not be written.
    QVERIFY(!texts.contains(QStringLiteral("年度月份")));
    // Numbers stay numbers: the total's quantity, amounts and profit.
    const QStringList total = rows.constLast();
    // SheetReader marks numeric cells with a leading #, so #10 is the quantity 10 stored as a
    // number, not as text.
    for (const QString &figure : {QStringLiteral("#10"), QStringLiteral("#100"), QStringLiteral("#120"), QStringLiteral("#20")})
        QVERIFY2(total.contains(figure), qPrintable(total.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestStatisticsReports)
#include "tst_statisticsreports.moc"
