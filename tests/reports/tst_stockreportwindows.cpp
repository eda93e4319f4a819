/*
 * Tests the stock report windows. The criteria dialogs Tclbbcx and Tclmxbbcx fill a
 * StockMovementRequest, and on okButton they open the Tclkbb report or the Tclkmszbb ledger
 * through openReportWindow, which the fixture also uses to reach these windows and, in its
 * destructor, to delete them. The tests cover the dialogs' dates, presets and month stepping, the
 * material look-up through the session's picker fields, the report's column count per report type
 * with its analysis buttons, month mode read from the calendar, and drill-downs from report to
 * ledger and from ledger to document, each refused until the clerk holds the right permission.
 * Export is read back as xlsx to check its merged header and number cells.
 */
#include "admin/calendarstore.h"
#include "documents/documentswindows.h"
#include "documents/tdocumentwindow.h"
#include "reports/criteriaperiod.h"
#include "reports/monthrangebox.h"
#include "reports/receiptissuetable.h"
#include "reports/reportgridmodel.h"
#include "reports/reportwindowopener.h"
#include "reports/stockreportswindows.h"
#include "reports/tclbbcx.h"
#include "reports/tclkbb.h"
#include "reports/tclkmszbb.h"
#include "reports/tclmxbbcx.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/queries/sheetreader.h"
#include "tests/reports/movementcompany.h"
#include "tests/shell/shelltestenvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// A clerk in front of the stock reports of the movement company.
struct ReportFixture : ShellTestEnvironment
{
    explicit ReportFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // When the database reports an error, nothing is seeded and company stays unset.
        if (!database.errorText().isEmpty())
            return;
        company.emplace(database.db());
        clerk = Builders(database.db()).user(QStringLiteral("li"), QStringLiteral("李四"), QString());
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
    }

    ~ReportFixture()
    {
        // Standalone report windows are kept per class; each test starts without them.
        delete openReportWindow<Tclkbb>(context, QStringLiteral("Tclkbb"));
        delete openReportWindow<Tclkmszbb>(context, QStringLiteral("Tclkmszbb"));
    }

    void grant(const QList<int> &permissions) { Builders(database.db()).grant(clerk.id, permissions); }

    // The dialog set to March 2026, as a clerk leaves it before 确定.
    template <class Dialog> std::unique_ptr<Dialog> marchDialog()
    {
        // The unique_ptr owns the dialog, so it lives until the test ends, after the report it
        // opened has been built.
        auto dialog = std::make_unique<Dialog>(context);
        dialog->show();
        dialog->startDate->setDate(QDate(2026, 3, 1));
        dialog->endDate->setDate(QDate(2026, 3, 31));
        return dialog;
    }

    Tclkbb *report() { return openReportWindow<Tclkbb>(context, QStringLiteral("Tclkbb")); }
    Tclkmszbb *ledger() { return openReportWindow<Tclkmszbb>(context, QStringLiteral("Tclkmszbb")); }

    std::optional<MovementCompany> company;
    Builders::Record clerk;
};

#define REPORT_FIXTURE(name) SHELL_FIXTURE(ReportFixture, name)

QStringList columnTexts(const ReportGridModel *model, int column)
{
    QStringList texts;
    // Reads each row's display text in one column.
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->data(model->index(row, column)).toString();
    return texts;
}

CommandPreset preset(const QString &reportName, CommandPreset::Period period)
{
    CommandPreset preset;
    preset.reportName = reportName;
    // Only the report name and the period are set; the dialogs choose from these.
    preset.period = period;
    return preset;
}

bool waitFor(TReportWindow *window)
{
    window->waitForBuild();
    // Waits at most ten seconds; a false result lets the caller QVERIFY instead of hanging.
    return QTest::qWaitFor([window] { return !window->isBuilding(); }, 10000);
}

} // namespace

class TestStockReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void initTestCase()
    {
        // The Chinese default locale shapes the dates in the labels, such as "2026/3/1".
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        registerStockReportWindows(WindowRegistry::instance());
        registerDocumentsWindows(WindowRegistry::instance());
    }

    void startDateFollowsTheEndDate_data();
    void startDateFollowsTheEndDate();
    void dialogTakesThePresetsAndStepsMonths();
    void lookUpsFollowThePickerProtocol_data();
    void lookUpsFollowThePickerProtocol();
    void confirmingBuildsTheReportOfItsType_data();
    void confirmingBuildsTheReportOfItsType();
    void monthModeTakesTheCalendarDates();
    void drillDownOpensTheLedgerOfTheMaterial();
    void ledgerOpensTheDocumentOfALine();
    void exportKeepsTheMergedHeader();
};

void TestStockReportWindows::startDateFollowsTheEndDate_data()
{
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("start");
    // Ending on the last day of a month starts the range on that month's first day.
    QTest::newRow("last day of the month") << QDate(2026, 3, 31) << QDate(2026, 3, 1);
    // Otherwise the start is the same day one month earlier.
    QTest::newRow("mid month") << QDate(2026, 3, 15) << QDate(2026, 2, 15);
    QTest::newRow("end of February") << QDate(2026, 2, 28) << QDate(2026, 2, 1);
    // When the earlier month lacks that day, the start falls on its last day: the 30th of March
    // gives the 28th of February.
    QTest::newRow("a day February lacks") << QDate(2026, 3, 30) << QDate(2026, 2, 28);
}

void TestStockReportWindows::startDateFollowsTheEndDate()
{
    QFETCH(QDate, end);
    QFETCH(QDate, start);
    QCOMPARE(CriteriaPeriod::defaultStart(end), start);
}

void TestStockReportWindows::dialogTakesThePresetsAndStepsMonths()
{
    REPORT_FIXTURE(f);
    Tclbbcx dialog(f.context);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("报表查询"));
    // The end date starts as today; the warehouse box holds 全部仓库 and the three warehouses, four
    // items in all; transfers are counted at first.
    QCOMPARE(dialog.endDate->date(), QDate::currentDate());
    QCOMPARE(dialog.warehouseBox->currentText(), QStringLiteral("全部仓库"));
    QCOMPARE(dialog.warehouseBox->count(), 4);
    QVERIFY(dialog.transfersBox->isChecked());

    // A Months preset hides the date group GroupBox1 and shows the month range GroupBox3.
    dialog.applyPreset(preset(QStringLiteral("商品物料发出报表"), CommandPreset::Period::Months));
    QCOMPARE(dialog.ComboBox1->currentText(), QStringLiteral("商品物料发出报表"));
    QVERIFY(dialog.GroupBox1->isHidden());
    QVERIFY(!dialog.GroupBox3->isHidden());

    // Stepping crosses the year both ways: one month after 12/2009 is 1/2010, one month before
    // 1/2009 is 12/2008.
    dialog.GroupBox3->setTo(2009, 12);
    dialog.GroupBox3->findChild<QToolButton *>(QStringLiteral("to下一月"))->click();
    QCOMPARE(dialog.GroupBox3->toYear(), 2010);
    QCOMPARE(dialog.GroupBox3->toMonth(), 1);
    dialog.GroupBox3->setFrom(2009, 1);
    dialog.GroupBox3->findChild<QToolButton *>(QStringLiteral("from上一月"))->click();
    QCOMPARE(dialog.GroupBox3->fromYear(), 2008);
    QCOMPARE(dialog.GroupBox3->fromMonth(), 12);

    dialog.applyPreset(preset(QStringLiteral("商品物料收发报表"), CommandPreset::Period::Dates));
    QVERIFY(!dialog.GroupBox1->isHidden());
    QVERIFY(dialog.GroupBox3->isHidden());
    // With the 收发 report and empty material boxes, the report type is 0 and the material range
    // runs from "0" to "Zz".
    QCOMPARE(dialog.criteria().reportType, 0);
    QCOMPARE(dialog.criteria().request.materialFrom, QStringLiteral("0"));
    QCOMPARE(dialog.criteria().request.materialTo, QStringLiteral("Zz"));
}

void TestStockReportWindows::lookUpsFollowThePickerProtocol_data()
{
    QTest::addColumn<bool>("ledger");
    QTest::addColumn<QString>("caller");
    // The report's dialog says which box by the picker mode, the ledger's by the range slot.
    QTest::newRow("报表查询") << false << "clbbcx";
    QTest::newRow("明细帐报表查询") << true << "clmxbbcx";
}

void TestStockReportWindows::lookUpsFollowThePickerProtocol()
{
    QFETCH(bool, ledger);
    QFETCH(QString, caller);
    REPORT_FIXTURE(f);
    std::unique_ptr<TMovementCriteria> dialog;
    if (ledger)
        dialog = std::make_unique<Tclmxbbcx>(f.context);
    else
        dialog = std::make_unique<Tclbbcx>(f.context);
    dialog->show();
    Session &session = f.session();
    // Both session fields are cleared first, so the test sees which one the dialog sets.
    session.setPickerMode(QString());
    session.setRangeSlot(QString());

    dialog->materialToButton->click();
    QCOMPARE(session.pickerCaller(), caller);
    // The to-end of the range is passed as "2", in the picker mode for the report dialog and in
    // the range slot for the ledger dialog, and the other field stays empty.
    QCOMPARE(ledger ? session.rangeSlot() : session.pickerMode(), QStringLiteral("2"));
    QVERIFY((ledger ? session.pickerMode() : session.rangeSlot()).isEmpty());

    // What the materials window hands back lands in the box it was asked for.
    PickerReceiver *receiver = session.pickers().receiver(caller);
    // The dialog itself is registered as the receiver under its caller name.
    QCOMPARE(receiver, static_cast<PickerReceiver *>(dialog.get()));
    PickerReceiver::Pick pick;
    pick.target = PickerReceiver::Target::MaterialTo;
    pick.number = QStringLiteral("01.002");
    // A MaterialTo pick fills only the to box and the request's materialTo.
    receiver->receivePick(pick);
    QCOMPARE(dialog->materialTo->text(), QStringLiteral("01.002"));
    QVERIFY(dialog->materialFrom->text().isEmpty());
    QCOMPARE(dialog->criteria().request.materialTo, QStringLiteral("01.002"));
}

void TestStockReportWindows::confirmingBuildsTheReportOfItsType_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("receiptsEnabled");
    QTest::addColumn<bool>("issuesEnabled");
    QTest::addColumn<QStringList>("exportGrant");

    // Three warehouses: each analysis adds six columns; the full report runs both.
    QTest::newRow("收发: both analyses shown") << "商品物料收发报表" << 3 + 8 + 6 + 6 << false << false << QStringList{};
    // Only this row grants 33723, and only here is export expected to be enabled.
    QTest::newRow("收入: its analysis on offer") << "商品物料收入报表" << 3 + 6 << true << false << QStringList{"33723"};
    QTest::newRow("发出: its analysis on offer") << "商品物料发出报表" << 3 + 6 << false << true << QStringList{};
}

void TestStockReportWindows::confirmingBuildsTheReportOfItsType()
{
    QFETCH(QString, reportName);
    QFETCH(int, columns);
    QFETCH(bool, receiptsEnabled);
    QFETCH(bool, issuesEnabled);
    QFETCH(QStringList, exportGrant);
    REPORT_FIXTURE(f);
    for (const QString &grant : exportGrant)
        f.grant({grant.toInt()});
    auto dialog = f.marchDialog<Tclbbcx>();
    dialog->applyPreset(preset(reportName, CommandPreset::Period::Dates));
    dialog->warehouseBox->setCurrentText(QStringLiteral("原料仓"));
    dialog->okButton->click();
    // Confirming hides the dialog.
    QVERIFY(dialog->isHidden());

    Tclkbb *report = f.report();
    QVERIFY(waitFor(report));
    QCOMPARE(report->titleLabel->text(), reportName);
    QCOMPARE(report->warehouseLabel->text(), QStringLiteral("仓库：原料仓"));
    QCOMPARE(report->rangeLabel->text(), QStringLiteral(" 日期：2026/3/1至2026/3/31     "));
    QVERIFY(report->datesLabel->isHidden());
    QCOMPARE(report->model()->columnCount(), columns);
    // One row for each of the three materials, then the footer row.
    QCOMPARE(columnTexts(report->model(), 0),
             (QStringList{"01.001", "01.002", "01.003", ReceiptIssueTable::footerText()}));
    QCOMPARE(report->receiptsButton->isEnabled(), receiptsEnabled);
    QCOMPARE(report->issuesButton->isEnabled(), issuesEnabled);
    QVERIFY(!report->analysisAction->isEnabled());
    QCOMPARE(report->exportAction->isEnabled(), !exportGrant.isEmpty());

    // An analysis on offer adds its columns once.
    QPushButton *offered = receiptsEnabled ? report->receiptsButton : issuesEnabled ? report->issuesButton : nullptr;
    if (!offered)
        return;
    offered->click();
    QVERIFY(waitFor(report));
    // Clicking adds the six columns once and disables the button, so they cannot be added a second
    // time.
    QCOMPARE(report->model()->columnCount(), columns + 6);
    QVERIFY(!offered->isEnabled());
    // The screw of 原料仓: received 5 − 2, issued 3 + 4 by transfer − 2 by the red issue; the analysis spans every warehouse.
    const int first = columns;
    const QString screw = offered == report->receiptsButton ? QStringLiteral("3.00") : QStringLiteral("5.00");
    // The first added column holds the screw's figure for the offered analysis.
    QCOMPARE(report->model()->data(report->model()->index(0, first)).toString(), screw);
}

void TestStockReportWindows::monthModeTakesTheCalendarDates()
{
    REPORT_FIXTURE(f);
    CalendarStore(f.database.db())
        .replaceRange(MonthRange{2026, 3, 2026, 3}, {CalendarMonth{2026, 3, QDate(2026, 2, 26), QDate(2026, 3, 25)}});
    Tclmxbbcx dialog(f.context);
    dialog.show();
    dialog.applyPreset(preset(QStringLiteral("商品物料收发明细表"), CommandPreset::Period::Months));
    dialog.GroupBox3->setFrom(2026, 3);
    dialog.GroupBox3->setTo(2026, 3);
    dialog.materialFrom->setText(QStringLiteral("01.001"));
    dialog.materialTo->setText(QStringLiteral("01.001"));
    dialog.okButton->click();

    Tclkmszbb *ledger = f.ledger();
    QVERIFY(waitFor(ledger));
    QCOMPARE(ledger->request().start, QDate(2026, 2, 26));
    QCOMPARE(ledger->request().end, QDate(2026, 3, 25));
    QCOMPARE(ledger->titleLabel->text(), QStringLiteral("商品物料收发明细表"));
    QCOMPARE(ledger->warehouseLabel->text(), QStringLiteral("仓库:全部仓库"));
    QCOMPARE(ledger->rangeLabel->text(), QStringLiteral(" 年月：2026年3月        "));
    // In month mode the dates label shows, unlike the date mode of the report, where it is hidden.
    QVERIFY(!ledger->datesLabel->isHidden());
    QCOMPARE(ledger->datesLabel->text(), QStringLiteral(" 日期：2026/2/26至2026/3/25     "));
    // Opening 10, the five screw lines of 5 to 25 March, 本期, 累计.
    QCOMPARE(columnTexts(ledger->model(), 2),
             (QStringList{"期  初", "2026-03-05", "2026-03-08", "2026-03-12", "2026-03-15", "本期", "累计"}));
    // Row 6 is 累计; column 13 is the closing balance: 10 + 5 − 3 − 2 = 10, with the transfer moving
    // nothing across every warehouse.
    QCOMPARE(ledger->model()->data(ledger->model()->index(6, 13)).toString(), QStringLiteral("10.00"));
}

void TestStockReportWindows::drillDownOpensTheLedgerOfTheMaterial()
{
    REPORT_FIXTURE(f);
    auto dialog = f.marchDialog<Tclbbcx>();
    dialog->warehouseBox->setCurrentText(QStringLiteral("原料仓"));
    dialog->okButton->click();
    Tclkbb *report = f.report();
    QVERIFY(waitFor(report));
    // Row 0 is the screw.
    report->grid->setCurrentIndex(report->model()->index(0, 0));

    report->drillAction->trigger();
    // Without the ledger permission the drill-down only shows a refusal.
    QCOMPARE(f.messages.lastText(), QStringLiteral("没有明细收发报表的查看权！"));

    f.grant({33711});
    report->drillAction->trigger();
    Tclkmszbb *ledger = f.ledger();
    QVERIFY(waitFor(ledger));
    // The ledger takes the row's material as both ends, the report's dates and warehouse, and its
    // transfer setting.
    QCOMPARE(ledger->request().materialFrom, QStringLiteral("01.001"));
    QCOMPARE(ledger->request().materialTo, QStringLiteral("01.001"));
    QCOMPARE(ledger->request().start, QDate(2026, 3, 1));
    QCOMPARE(ledger->request().end, QDate(2026, 3, 31));
    QCOMPARE(ledger->request().warehouseId, f.company->raw.id);
    QVERIFY(ledger->request().includeTransfers);
    // The ledger's header keeps its texts; its 累计 is the report's closing figure.
    QVERIFY(ledger->titleLabel->text().isEmpty());
    const int last = ledger->model()->rowCount() - 1;
    QCOMPARE(ledger->model()->data(ledger->model()->index(last, 2)).toString(), QStringLiteral("累计"));
    QCOMPARE(ledger->model()->data(ledger->model()->index(last, 13)).toString(),
             report->model()->data(report->model()->index(0, 9)).toString());
    // The closing figure of the screw in 原料仓.
    QCOMPARE(ledger->model()->data(ledger->model()->index(last, 13)).toString(), QStringLiteral("8.00"));
}

void TestStockReportWindows::ledgerOpensTheDocumentOfALine()
{
    REPORT_FIXTURE(f);
    Tmain main(f.context);
    main.show();
    // The ledger is opened as a child of main, so a document opened from it is one too.
    auto *ledger = qobject_cast<Tclkmszbb *>(main.openchild(QStringLiteral("Tclkmszbb")));
    QVERIFY(ledger);
    StockMovementRequest request;
    request.start = QDate(2026, 3, 1);
    request.end = QDate(2026, 3, 31);
    request.materialFrom = request.materialTo = QStringLiteral("01.001");
    // clmxckbb runs the request directly, without the criteria dialog.
    ledger->clmxckbb(request);
    QVERIFY(waitFor(ledger));
    ledger->grid->setCurrentIndex(ledger->model()->index(1, 1));
    // Row 1 is the first movement line after the opening; column 1 holds its bill number.
    QCOMPARE(ledger->model()->data(ledger->model()->index(1, 1)).toString(), QStringLiteral("WIN0000002"));

    ledger->drillAction->trigger();
    QCOMPARE(f.messages.lastText(), QStringLiteral("没有权限！"));
    // After the refusal, main still has only the ledger as child.
    QCOMPARE(main.children().size(), 1);

    f.grant({3011});
    ledger->drillAction->trigger();
    // After the grant the document window is main's second child.
    auto *document = qobject_cast<TDocumentWindow *>(main.children().value(1));
    QVERIFY(document);
    QCOMPARE(document->windowClass(), QStringLiteral("Tcglk"));
    // The document opened from the ledger has its save action disabled.
    QVERIFY(!document->saveAction->isEnabled());
}

void TestStockReportWindows::exportKeepsTheMergedHeader()
{
    REPORT_FIXTURE(f);
    auto dialog = f.marchDialog<Tclbbcx>();
    dialog->okButton->click();
    Tclkbb *report = f.report();
    QVERIFY(waitFor(report));
    const QString path = f.folder.filePath(QStringLiteral("收发.xlsx"));
    QVERIFY(report->exportTo(path));
    QVERIFY(SheetReader::isZip(path));
    if (!SheetReader::canUnzip())
        QSKIP("unzip is not installed");
    const QByteArray sheet = SheetReader::member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Two title lines, three leading titles, four figure groups, and per analysis its title and three warehouses.
    QCOMPARE(sheet.count("<mergeCell "), 2 + 3 + 4 + 2 * (1 + 3));
    const QString strings = QString::fromUtf8(SheetReader::member(path, QStringLiteral("xl/sharedStrings.xml")));
    for (const QString &expected : {QStringLiteral("商品物料收发报表"), QStringLiteral("期初库存数"),
                                    QStringLiteral("各仓库收入数分析"), QStringLiteral("各仓库发出数分析"),
                                    QStringLiteral("01-原料仓"), QStringLiteral("03-数量"), QStringLiteral("01.001")})
        QVERIFY2(strings.contains(expected), qPrintable(expected));
    // The screw's opening quantity is a number cell.
    const auto rows = SheetReader::firstSheet(path);
    QVERIFY(rows && rows->size() > 5);
    // Row 5 is the screw's row in the rows read back; column 3 is its opening quantity.
    QCOMPARE(rows->at(5).value(3), QStringLiteral("#10"));
}

QTEST_MAIN(TestStockReportWindows)
#include "tst_stockreportwindows.moc"
