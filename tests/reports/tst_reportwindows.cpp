/*
 * Qt Test suite that drives the document report criteria dialogs and report windows against a
 * seeded report company, once for each row that TestDatabase::addEngineRows adds. Each test builds
 * a WindowFixture, logs in a clerk with the grants it needs, and presets a criteria dialog the way
 * a menu command would. It then confirms the dialog, finds the report window among the top-level
 * widgets, and waits for its build with settled. The tests cover menu permission checks, date
 * defaults and month stepping, picker look-ups, drilling from summary to detail and into a
 * document, cancelling a build, xlsx export read back through SheetReader, and PDF print and
 * preview through an installed PdfFolderDestination. Report windows are top-level widgets that the
 * fixture destructor deletes.
 */
#include "documents/documentswindows.h"
#include "documents/tdocumentwindow.h"
#include "reports/documentdetailreport.h"
#include "reports/reportexport.h"
#include "reports/reportgridmodel.h"
#include "reports/reportheaderview.h"
#include "reports/reportswindows.h"
#include "reports/tdjhzbb.h"
#include "reports/tdjhzcx.h"
#include "reports/tdjmxbb.h"
#include "reports/tdjmxbbcx.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "print/printdestination.h"
#include "print/treportpreview.h"
#include "reports/reportgridprint.h"
#include "tests/print/pdfreader.h"
#include "tests/queries/sheetreader.h"
#include "tests/reports/reportfixture.h"
#include "tests/shell/shelltestenvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A clerk holding the grants a test gives, on the report company.
struct WindowFixture : ShellTestEnvironment
{
    explicit WindowFixture(DatabaseKind kind) : ShellTestEnvironment(kind)
    {
        // The report company is only built when the database opened without error text; otherwise
        // company stays null.
        if (database.errorText().isEmpty())
            company = std::make_unique<ReportCompany>(database.db());
    }
    // The windows a test opened live on this context: they go first.
    ~WindowFixture()
    {
        // The windows are gathered as QPointers before any is deleted. A window destroyed as a
        // side effect of an earlier delete then reads as null, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // Only widgets that cast to TMIDbase are gathered; any other top-level widget is left
            // to its owner.
            if (qobject_cast<TMIDbase *>(widget))
                windows << widget;
        }
        for (const QPointer<QWidget> &window : windows)
            delete window.data();
    }

    // Creates the clerk "li" with exactly these grants and makes it the session's current user. An
    // empty list leaves the clerk with no grants, which tests use to check a refusal before
    // granting.
    void logIn(const QList<int> &grants)
    {
        const Builders::Record clerk = Builders(database.db()).user(QStringLiteral("li"), QStringLiteral("李四"), QString(), grants);
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
    }

    // Null when the database failed to open.
    std::unique_ptr<ReportCompany> company;
};

// Declares a WindowFixture called name through SHELL_FIXTURE.
#define WINDOW_FIXTURE(name) SHELL_FIXTURE(WindowFixture, name)

// The criteria dialog as a menu command leaves it.
template <class Dialog> std::unique_ptr<Dialog> criteria(WindowFixture &f, const CommandPreset &preset)
{
    // Built on the fixture's context and owned by the caller, so the dialog is deleted when the
    // returned pointer goes out of scope.
    auto dialog = std::make_unique<Dialog>(f.context);
    TDocumentReportCriteria::applyPreset(dialog.get(), preset);
    return dialog;
}

// Packs the four values a menu command presets. Tests pass an empty partner for kinds whose
// criteria have no partner row, such as 产品入库.
CommandPreset preset(const QString &kind, const QString &partner, const QString &code, CommandPreset::Period period)
{
    CommandPreset values;
    values.kindName = kind;
    values.partnerKind = partner;
    values.kindCode = code;
    values.period = period;
    return values;
}

void setMonths(TDocumentReportCriteria *dialog, int fromYear, int fromMonth, int toYear, int toMonth)
{
    dialog->startYear->setValue(fromYear);
    dialog->startMonth->setValue(fromMonth);
    dialog->endYear->setValue(toYear);
    dialog->endMonth->setValue(toMonth);
}

// Returns the first top-level widget of that class, or nullptr when none is open. Tests open at
// most one window of each class at a time, so the first is the only one.
template <class Window> Window *reportWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}

// Waits for the window's build to hand its grid over.
bool settled(TReportWindow *window)
{
    // A null window fails here, so a window that never opened shows up as a failed QVERIFY rather
    // than a crash.
    if (!window)
        return false;
    // The spy is attached before isBuilding is read. A window that is not building counts as
    // settled at once; otherwise buildEnded must arrive within 30 seconds.
    QSignalSpy ended(window, &TReportWindow::buildEnded);
    return !window->isBuilding() || ended.wait(30000);
}

QStringList gridRows(TReportWindow *window, const QList<int> &columns)
{
    // Each row comes back as one string of the chosen cells, compared against strings such as
    // "D:WIN0000004|02.001|3.00|9.99" in summaryDrillsDownIntoTheDetail.
    return shownRows(window->model()->grid(), columns);
}

} // namespace

class TestReportWindows : public QObject
{
    Q_OBJECT

private slots:
    // Global data: every test function below runs once for each row added here.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void initTestCase()
    {
        // The registry is a process-wide instance, so both window sets are registered once for the
        // whole run, before any command or drill-down opens a window by class.
        registerReportsWindows(WindowRegistry::instance());
        registerDocumentsWindows(WindowRegistry::instance());
    }

    void menuCommandsPresetTheirDialogs_data();
    void menuCommandsPresetTheirDialogs();
    void criteriaDefaultsAndMonthSteps_data();
    void criteriaDefaultsAndMonthSteps();
    void hiddenPartnerRowAsksForNothing();
    void lookUpsFillTheirRangeSlot_data();
    void lookUpsFillTheirRangeSlot();
    void methodChoiceFollowsTheKind();
    void detailReportByMonths();
    void summaryDrillsDownIntoTheDetail_data();
    void summaryDrillsDownIntoTheDetail();
    void detailOpensTheDocument_data();
    void detailOpensTheDocument();
    void cancelledBuildKeepsThePreviousGrid();
    void exportedFileReadsBack();
    void exportKeepsWideNumbersExact();
    void printAndPreviewLayTheGridOut();
    void printedCaptionsReadTheHeaderTopDown();
};

// Yields 24 rows: six kinds for each of four command lists. Each month-based command shares its
// permission, kind and kind code with its date-based twin; only the command name and byMonths
// differ.
void TestReportWindows::menuCommandsPresetTheirDialogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("permission");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byMonths");
    QTest::addColumn<QString>("partnerCaption"); // empty: the partner row is hidden
    QTest::addColumn<QString>("kindCode");       // the summary's
    struct Item
    {
        const char *name;
        int permission;
        const char *kind;
        const char *partner;
        const char *code;
    };
    // Fields are command name, permission, kind, partner caption (empty when the row is hidden)
    // and kind code.
    const QList<Item> details{{"N50", 33131, "采购入库", "供应商代码：", "1"}, {"N54", 33221, "产品入库", "", "2"},
                              {"N55", 33311, "其它入库", "", "11"},           {"N60", 33421, "销售出库", "客户代码：", "30"},
                              {"N61", 33521, "生产领料", "", "31"},           {"N62", 33611, "其它出库", "", "41"}};
    const QList<Item> monthDetails{{"N53", 33131, "采购入库", "供应商代码：", "1"}, {"N56", 33221, "产品入库", "", "2"},
                                   {"N57", 33311, "其它入库", "", "11"},           {"N63", 33421, "销售出库", "客户代码：", "30"},
                                   {"N64", 33521, "生产领料", "", "31"},           {"N65", 33611, "其它出库", "", "41"}};
    const QList<Item> summaries{{"N66", 33141, "采购入库", "供应商代码：", "1"}, {"N68", 33231, "产品入库", "", "2"},
                                {"N69", 33321, "其它入库", "", "11"},           {"N72", 33431, "销售出库", "客户代码：", "30"},
                                {"N73", 33531, "生产领料", "", "31"},           {"N74", 33621, "其它出库", "", "41"}};
    const QList<Item> monthSummaries{{"N67", 33141, "采购入库", "供应商代码：", "1"}, {"N70", 33231, "产品入库", "", "2"},
                                     {"N71", 33321, "其它入库", "", "11"},           {"N75", 33431, "销售出库", "客户代码：", "30"},
                                     {"N76", 33531, "生产领料", "", "31"},           {"N77", 33621, "其它出库", "", "41"}};
    // Names are ASCII and go through fromLatin1; kinds and captions hold Chinese text and go
    // through fromUtf8.
    const auto add = [](const QList<Item> &items, const char *dialog, bool byMonths) {
        for (const Item &item : items)
            QTest::newRow(item.name) << QString::fromLatin1(item.name) << item.permission << QString::fromLatin1(dialog)
                                     << QString::fromUtf8(item.kind) << byMonths << QString::fromUtf8(item.partner)
                                     << QString::fromLatin1(item.code);
    };
    add(details, "djmxbbcx", false);
    add(monthDetails, "djmxbbcx", true);
    add(summaries, "djhzcx", false);
    add(monthSummaries, "djhzcx", true);
}

void TestReportWindows::menuCommandsPresetTheirDialogs()
{
    QFETCH(QString, command);
    QFETCH(int, permission);
    QFETCH(QString, dialog);
    QFETCH(QString, kind);
    QFETCH(bool, byMonths);
    QFETCH(QString, partnerCaption);
    QFETCH(QString, kindCode);
    WINDOW_FIXTURE(f);
    // The clerk starts with no grants. The action is still enabled, so the permission check must
    // happen when the command runs.
    f.logIn({});
    Tmain main(f.context);
    QAction *action = main.commandAction(command);
    QVERIFY(action && action->isEnabled());

    // Refused without the grant.
    main.runcommand(command);
    // The first run shows only the refusal text and opens no dialog.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有权限！")});
    f.messages.clear();

    // The grant is written to the database after login, so the second run passing shows grants are
    // read when the command runs, not at login.
    Builders(f.database.db()).grant(f.session().currentUser().id, {permission});
    QPointer<TDocumentReportCriteria> shown;
    // runcommand blocks in the modal dialog's event loop. This zero-delay timer fires inside that
    // loop, captures the active modal dialog and rejects it, so runcommand can return.
    QTimer::singleShot(0, &main, [&] {
        shown = qobject_cast<TDocumentReportCriteria *>(QApplication::activeModalWidget());
        if (shown)
            shown->reject();
    });
    main.runcommand(command);
    QVERIFY(f.messages.texts().isEmpty());
    // shown is a QPointer, so this also checks that the dialog still exists after being rejected.
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), dialog);
    QCOMPARE(shown->kindBox->currentText(), kind);
    // Exactly one of the date box and the month box is visible, according to the period the
    // command presets.
    QCOMPARE(shown->dateBox->isHidden(), byMonths);
    QCOMPARE(shown->monthBox->isHidden(), !byMonths);
    QCOMPARE(shown->partnerBox->isHidden(), partnerCaption.isEmpty());
    if (!partnerCaption.isEmpty())
        QCOMPARE(shown->partnerLabel->text(), partnerCaption);
    // Summary dialogs also expose the kind code as text. Both branches check that the request
    // carries it as a number, e.g. "30" becomes 30.
    if (auto *summary = qobject_cast<Tdjhzcx *>(shown.data())) {
        QCOMPARE(summary->kindCodeValue(), kindCode);
        QCOMPARE(summary->request().kindCode, kindCode.toInt());
    } else {
        QCOMPARE(shown->request().kindCode, kindCode.toInt());
    }
}

void TestReportWindows::criteriaDefaultsAndMonthSteps_data()
{
    // The index picks the button from endSteps.
    QTest::addColumn<int>("button"); // 0 上一年, 1 上一月, 2 下一月, 3 下一年
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("steppedYear");
    QTest::addColumn<int>("steppedMonth");
    // Stepping a month back from January 2009 wraps to December 2008; the next row wraps December
    // 2009 forward to January 2010.
    QTest::newRow("上一月 at January") << 1 << 2009 << 1 << 2008 << 12;
    QTest::newRow("下一月 at December") << 2 << 2009 << 12 << 2010 << 1;
    QTest::newRow("上一月 mid-year") << 1 << 2009 << 6 << 2009 << 5;
    QTest::newRow("下一年") << 3 << 2009 << 6 << 2010 << 6;
    // A year back from 1900 leaves 1900, so stepping stops at that year instead of going below it.
    QTest::newRow("上一年 at the first year") << 0 << 1900 << 6 << 1900 << 6;
}

void TestReportWindows::criteriaDefaultsAndMonthSteps()
{
    QFETCH(int, button);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, steppedYear);
    QFETCH(int, steppedMonth);
    WINDOW_FIXTURE(f);
    auto dialog = criteria<Tdjmxbbcx>(f, preset(QStringLiteral("采购入库"), QStringLiteral("gys"), QString(),
                                                CommandPreset::Period::Months));
    // The end date defaults to today. The start date is one month earlier, except on a month's
    // last day, when it is that month's first day: 31 January gives 1 January, 15 March gives 15
    // February.
    const QDate today = QDate::currentDate();
    QCOMPARE(dialog->endDate->date(), today);
    QCOMPARE(dialog->startDate->date(),
             today.day() == today.daysInMonth() ? QDate(today.year(), today.month(), 1) : today.addMonths(-1));
    // All four month spins default to the current year and month.
    for (QSpinBox *spin : {dialog->startYear, dialog->endYear})
        QCOMPARE(spin->value(), today.year());
    for (QSpinBox *spin : {dialog->startMonth, dialog->endMonth})
        QCOMPARE(spin->value(), today.month());

    // Only the end spins are set and stepped; the start spins are not checked afterwards.
    dialog->endYear->setValue(year);
    dialog->endMonth->setValue(month);
    dialog->endSteps.at(button)->click();
    QCOMPARE(dialog->endYear->value(), steppedYear);
    QCOMPARE(dialog->endMonth->value(), steppedMonth);
}

void TestReportWindows::hiddenPartnerRowAsksForNothing()
{
    WINDOW_FIXTURE(f);
    auto dialog = criteria<Tdjmxbbcx>(f, preset(QStringLiteral("采购入库"), QStringLiteral("gys"), QString(),
                                                CommandPreset::Period::Dates));
    dialog->partnerFrom->setText(QStringLiteral("02"));
    dialog->partnerTo->setText(QStringLiteral("02"));
    // While the partner row is shown, the typed range reaches the request.
    QCOMPARE(dialog->request().partners.from, QStringLiteral("02"));
    // The same dialog, kept, for a kind without partners: the boxes still hold text.
    TDocumentReportCriteria::applyPreset(dialog.get(), preset(QStringLiteral("产品入库"), QString(), QString(),
                                                              CommandPreset::Period::Dates));
    QCOMPARE(dialog->partnerFrom->text(), QStringLiteral("02"));
    const DocumentReportRequest request = dialog->request();
    // The hidden row's leftover text is ignored: partners come back open. The other ranges keep
    // their defaults: materials from "0" to "Zz", and department and salesperson 0.
    QVERIFY(request.partners.isOpen());
    QCOMPARE(request.kindCode, 2);
    QCOMPARE(request.materials.from, QStringLiteral("0"));
    QCOMPARE(request.materials.to, QStringLiteral("Zz"));
    QCOMPARE(request.departmentId, 0);
    QCOMPARE(request.salespersonId, 0);
}

void TestReportWindows::lookUpsFillTheirRangeSlot_data()
{
    QTest::addColumn<QString>("partnerKind");
    // The button index equals the box slot: 0 and 1 are materials, 2 and 3 partners, 4 and 5
    // warehouses.
    QTest::addColumn<int>("button"); // in slot order
    QTest::addColumn<int>("target");
    QTest::newRow("material from") << QStringLiteral("gys") << 0 << int(PickerReceiver::Target::MaterialFrom);
    QTest::newRow("material to") << QStringLiteral("gys") << 1 << int(PickerReceiver::Target::MaterialTo);
    QTest::newRow("supplier from") << QStringLiteral("gys") << 2 << int(PickerReceiver::Target::PartnerFrom);
    QTest::newRow("customer to") << QStringLiteral("kh") << 3 << int(PickerReceiver::Target::PartnerTo);
    QTest::newRow("warehouse from") << QStringLiteral("gys") << 4 << int(PickerReceiver::Target::WarehouseFrom);
    QTest::newRow("warehouse to") << QStringLiteral("kh") << 5 << int(PickerReceiver::Target::WarehouseTo);
}

void TestReportWindows::lookUpsFillTheirRangeSlot()
{
    QFETCH(QString, partnerKind);
    QFETCH(int, button);
    QFETCH(int, target);
    WINDOW_FIXTURE(f);
    // "kh" presets 销售出库 with code 30 and anything else presets 采购入库 with code 1, matching those
    // kinds in the menu table.
    auto dialog = criteria<Tdjhzcx>(f, preset(partnerKind == QLatin1String("kh") ? QStringLiteral("销售出库") : QStringLiteral("采购入库"),
                                              partnerKind, partnerKind == QLatin1String("kh") ? QStringLiteral("30") : QStringLiteral("1"),
                                              CommandPreset::Period::Dates));
    dialog->show();
    // Clicking a look-up records the dialog's object name as the picker caller and the slot as a
    // 1-based string: button 3 gives "4".
    dialog->lookUpButtons.at(button)->click();
    QCOMPARE(f.session().pickerCaller(), QStringLiteral("djhzcx"));
    QCOMPARE(f.session().rangeSlot(), QString::number(button + 1));
    // The master window hands the double-clicked record to the waiting dialog.
    PickerReceiver *receiver = f.session().pickers().receiver(QStringLiteral("djhzcx"));
    QCOMPARE(receiver, static_cast<PickerReceiver *>(dialog.get()));
    PickerReceiver::Pick pick;
    pick.target = PickerReceiver::Target(target);
    pick.number = QStringLiteral("01.002");
    // The pick is routed by its target alone, so exactly one box takes "01.002" and the other five
    // stay empty.
    receiver->receivePick(pick);
    const QList<QLineEdit *> boxes{dialog->materialFrom, dialog->materialTo, dialog->partnerFrom,
                                   dialog->partnerTo,    dialog->warehouseFrom, dialog->warehouseTo};
    for (int slot = 0; slot < boxes.size(); ++slot)
        QCOMPARE(boxes.at(slot)->text(), slot == button ? QStringLiteral("01.002") : QString());
    // Polled, so a visibility change made later in the event loop still counts.
    QTRY_VERIFY(dialog->isVisible());
}

void TestReportWindows::methodChoiceFollowsTheKind()
{
    WINDOW_FIXTURE(f);
    auto dialog = criteria<Tdjhzcx>(f, preset(QStringLiteral("采购入库"), QStringLiteral("gys"), QStringLiteral("1"),
                                              CommandPreset::Period::Dates));
    dialog->show();
    QStringList methods;
    // The method list for purchase receipts; the second entry follows the partner kind.
    for (int i = 0; i < dialog->methodBox->count(); ++i)
        methods << dialog->methodBox->itemText(i);
    QCOMPARE(methods, (QStringList{QStringLiteral("物料类别"), QStringLiteral("供应商"), QStringLiteral("仓库"),
                                   QStringLiteral("部门"), QStringLiteral("业务员")}));
    // Index 2 is 仓库. The choice must survive hiding and showing the dialog again.
    dialog->methodBox->setCurrentIndex(2);
    dialog->hide();
    dialog->show();
    QCOMPARE(dialog->methodBox->currentText(), QStringLiteral("仓库"));
    // Sales issues name their methods otherwise; the first is taken.
    dialog->hide();
    // Re-presetting to sales issues renames the methods and resets the choice to the first entry,
    // while still offering five methods.
    TDocumentReportCriteria::applyPreset(dialog.get(), preset(QStringLiteral("销售出库"), QStringLiteral("kh"), QStringLiteral("30"),
                                                              CommandPreset::Period::Dates));
    dialog->show();
    QCOMPARE(dialog->methodBox->currentText(), QStringLiteral("货物类别"));
    QCOMPARE(dialog->methodBox->count(), 5);
}

void TestReportWindows::detailReportByMonths()
{
    WINDOW_FIXTURE(f);
    // 33131 is the purchase-receipt detail grant from the menu table. The export action's state
    // below shows that 33133 enables export but not print or preview.
    f.logIn({33131, 33133});
    auto dialog = criteria<Tdjmxbbcx>(f, preset(QStringLiteral("采购入库"), QStringLiteral("gys"), QString(),
                                                CommandPreset::Period::Months));
    // Month mode maps each month to the 26th of the previous month through the 25th. November 2010
    // to February 2011 becomes 2010-10-26 to 2011-02-25, as datesLabel shows.
    setMonths(dialog.get(), 2010, 11, 2011, 2);
    // confirm opens a Tdjmxbb as a top-level window. Its build may still be running, hence settled
    // before any row is read.
    dialog->confirm();
    Tdjmxbb *window = reportWindow<Tdjmxbb>();
    QVERIFY(settled(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("单据明细报表"));
    QCOMPARE(window->titleLabel->text(), QStringLiteral("采购入库单明细报表"));
    QCOMPARE(window->rangeLabel->text(), QStringLiteral(" 年月：2010年11月至2011年2月        "));
    QCOMPARE(window->datesLabel->text(), QStringLiteral(" 日期：2010-10-26至2011-02-25     "));
    QVERIFY(!window->datesLabel->isHidden());
    // Ten rows; the last (index 9) is the grand total, with 合计 in the note column and quantity
    // 18.00.
    QCOMPARE(window->model()->rowCount(), 10);
    QCOMPARE(window->model()->index(9, DocumentDetailReport::Note).data().toString(), QStringLiteral("合计"));
    QCOMPARE(window->model()->index(9, DocumentDetailReport::Quantity).data().toString(), QStringLiteral("18.00"));
    // Row 2 takes the palette's ToolTipBase colour, while the total row takes the fixed colour
    // 192, 220, 192.
    QCOMPARE(window->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(),
             QApplication::palette().color(QPalette::ToolTipBase));
    QCOMPARE(window->model()->index(9, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
    // The sales price column stays hidden for a purchase kind.
    QVERIFY(window->grid->isColumnHidden(DocumentDetailReport::SalesPrice));
    QVERIFY(window->grid->columnWidth(DocumentDetailReport::BillNo) >= 80);
    // Export granted, print and preview not.
    QVERIFY(window->exportAction->isEnabled());
    QVERIFY(!window->printAction->isEnabled());
    QVERIFY(!window->previewAction->isEnabled());

    // A single month reads as one, and a date range hides the actual dates.
    setMonths(dialog.get(), 2010, 12, 2010, 12);
    dialog->confirm();
    QVERIFY(settled(window));
    QCOMPARE(window->rangeLabel->text(), QStringLiteral(" 年月：2010年12月        "));
    TDocumentReportCriteria::applyPreset(dialog.get(), preset(QStringLiteral("采购入库"), QStringLiteral("gys"), QString(),
                                                              CommandPreset::Period::Dates));
    dialog->startDate->setDate(QDate(2010, 11, 1));
    dialog->endDate->setDate(QDate(2010, 11, 30));
    dialog->confirm();
    QVERIFY(settled(window));
    QCOMPARE(window->rangeLabel->text(), QStringLiteral(" 日期：2010-11-01至2010-11-30     "));
    // In date mode the range label already shows the dates, so the separate dates label is hidden.
    QVERIFY(window->datesLabel->isHidden());
    // November 1 to 30 gives four rows, the same grid the cancel, export and print tests start
    // from.
    QCOMPARE(window->model()->rowCount(), 4);
}

void TestReportWindows::summaryDrillsDownIntoTheDetail_data()
{
    QTest::addColumn<QList<int>>("grants");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("detailRows"); // bill, material, quantity, amount; empty: no detail window
    // With only the summary grant, the drill is refused with a message naming the detail report,
    // and no detail window opens.
    QTest::newRow("refused") << QList<int>{33141} << QStringList{QStringLiteral("没有采购入库单明细报表的查看权！")}
                             << QStringList{};
    QTest::newRow("granted") << QList<int>{33141, 33131} << QStringList{}
                             << QStringList{QStringLiteral("D:WIN0000004|02.001|3.00|9.99"), QStringLiteral("S:||3.00|9.99"),
                                            QStringLiteral("T:||3.00|9.99")};
}

void TestReportWindows::summaryDrillsDownIntoTheDetail()
{
    QFETCH(QList<int>, grants);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, detailRows);
    WINDOW_FIXTURE(f);
    f.logIn(grants);
    auto dialog = criteria<Tdjhzcx>(f, preset(QStringLiteral("采购入库"), QStringLiteral("gys"), QStringLiteral("1"),
                                              CommandPreset::Period::Months));
    // Shown before the method box is read, as in methodChoiceFollowsTheKind.
    dialog->show();
    QCOMPARE(dialog->methodBox->currentText(), QStringLiteral("物料类别"));
    setMonths(dialog.get(), 2010, 12, 2010, 12);
    dialog->confirm();
    Tdjhzbb *summary = reportWindow<Tdjhzbb>();
    QVERIFY(settled(summary));
    // The title is split between the kind label and the title label.
    QCOMPARE(summary->kindLabel->text() + summary->titleLabel->text(), QStringLiteral("采购入库单汇总报表"));
    // Column 3's caption follows the chosen method, here the default 物料类别.
    QCOMPARE(summary->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("物料类别"));
    // Only material rows drill down.
    QVERIFY(!summary->drillRequest(1));
    // Row 2, a material row, is selected before the drill action is triggered.
    summary->grid->setCurrentIndex(summary->model()->index(2, 1));
    summary->drillAction->trigger();
    QCOMPARE(f.messages.texts(), messages);
    Tdjmxbb *detail = reportWindow<Tdjmxbb>();
    QCOMPARE(detail != nullptr, !detailRows.isEmpty());
    if (!detail)
        return;
    QVERIFY(settled(detail));
    QCOMPARE(detail->titleLabel->text(), QStringLiteral("采购入库单明细报表"));
    // The detail keeps the summary's range label but runs in date mode over December 2010's span,
    // 2010-11-26 to 2010-12-25, grouped on FParentID.
    QCOMPARE(detail->rangeLabel->text(), summary->rangeLabel->text());
    QCOMPARE(detail->request().mode, DocumentReportRequest::Mode::Dates);
    QCOMPARE(detail->request().startDate, QDate(2010, 11, 26));
    QCOMPARE(detail->request().endDate, QDate(2010, 12, 25));
    QCOMPARE(detail->request().groupColumn, QStringLiteral("FParentID"));
    // One document line followed by two rows with the same totals.
    QCOMPARE(gridRows(detail, {DocumentDetailReport::BillNo, DocumentDetailReport::MaterialNumber, DocumentDetailReport::Quantity,
                               DocumentDetailReport::Amount}),
             detailRows);
}

void TestReportWindows::detailOpensTheDocument_data()
{
    QTest::addColumn<QList<int>>("grants");
    QTest::addColumn<QStringList>("messages");
    // With only the detail grant, opening the document is refused; 3011 allows it.
    QTest::newRow("refused") << QList<int>{33131} << QStringList{QStringLiteral("没有权限！")};
    QTest::newRow("granted") << QList<int>{33131, 3011} << QStringList{};
}

void TestReportWindows::detailOpensTheDocument()
{
    QFETCH(QList<int>, grants);
    QFETCH(QStringList, messages);
    WINDOW_FIXTURE(f);
    f.logIn(grants);
    auto dialog = criteria<Tdjmxbbcx>(f, preset(QStringLiteral("采购入库"), QStringLiteral("gys"), QString(),
                                                CommandPreset::Period::Dates));
    dialog->startDate->setDate(QDate(2010, 11, 1));
    dialog->endDate->setDate(QDate(2010, 11, 30));
    dialog->confirm();
    Tdjmxbb *window = reportWindow<Tdjmxbb>();
    QVERIFY(settled(window));
    // The subtotal row holds no document.
    window->grid->setCurrentIndex(window->model()->index(2, 3));
    window->drillAction->trigger();
    QVERIFY(f.messages.texts().isEmpty());
    // Drilling from the subtotal row opens no document and shows no message.
    QVERIFY(!reportWindow<TDocumentWindow>());

    // Emitting doubleClicked directly stands for a user double-click on row 1, a document line.
    emit window->grid->doubleClicked(window->model()->index(1, 3));
    QCOMPARE(f.messages.texts(), messages);
    TDocumentWindow *document = reportWindow<TDocumentWindow>();
    QCOMPARE(document != nullptr, messages.isEmpty());
    if (!document)
        return;
    // The document opens in its Tcglk window with saving disabled.
    QCOMPARE(document->windowClass(), QStringLiteral("Tcglk"));
    QVERIFY(!document->saveAction->isEnabled());
}

void TestReportWindows::cancelledBuildKeepsThePreviousGrid()
{
    WINDOW_FIXTURE(f);
    f.logIn({});
    Tdjmxbb window(f.context);
    // The empty label strings are passed as they are; only the grid is checked here.
    window.showReport(datesOf(1, QDate(2010, 11, 1), QDate(2010, 11, 30)), QString(), QString());
    QVERIFY(settled(&window));
    QCOMPARE(window.model()->rowCount(), 4);

    // A build that runs until it is told to stop.
    QSignalSpy ended(&window, &TReportWindow::buildEnded);
    // This build never finishes on its own: it polls the cancel flag every 5 ms, reaches
    // checkpoint only after a cancel, and would then return an empty grid.
    window.startBuild([](const QSqlDatabase &, ReportProgress &progress) {
        progress.setTotal(10);
        while (!progress.isCancelled())
            QThread::msleep(5);
        progress.checkpoint();
        return ReportGrid();
    });
    QVERIFY(window.isBuilding());
    QVERIFY(!window.cancelButton->isHidden());
    // The cancel button is shown while a build runs; clicking it sets the progress's cancel flag.
    QTest::mouseClick(window.cancelButton, Qt::LeftButton);
    QVERIFY(ended.wait(10000));
    QVERIFY(!window.isBuilding());
    // The earlier four-row grid, grand total included, is still shown: the cancelled build's empty
    // grid did not replace it.
    QCOMPARE(window.model()->rowCount(), 4);
    QCOMPARE(window.model()->index(3, DocumentDetailReport::Note).data().toString(), QStringLiteral("合计"));
    // Cancelling is silent: no message is shown.
    QVERIFY(f.messages.texts().isEmpty());
}

void TestReportWindows::exportedFileReadsBack()
{
    // SheetReader reads the xlsx parts through unzip, so the test is skipped without it.
    if (!SheetReader::canUnzip())
        QSKIP("unzip is needed to read the file back");
    WINDOW_FIXTURE(f);
    // Only the export grant is needed to trigger the export action here.
    f.logIn({33133});
    Tdjmxbb window(f.context);
    DocumentReportRequest request = datesOf(1, QDate(2010, 11, 1), QDate(2010, 11, 30));
    request.kindName = QStringLiteral("采购入库");
    // The range text is padded with spaces; the exported second row (checked below) holds it
    // without them.
    window.showReport(request, QStringLiteral(" 日期：2010-11-01至2010-11-30     "), QString());
    QVERIFY(settled(&window));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("明细.xlsx"));
    // The file chooser is replaced so no dialog opens and the export goes straight to the
    // temporary path.
    window.setExportFileChooser([&path](QWidget *) { return path; });
    window.exportAction->trigger();
    QVERIFY(f.messages.texts().isEmpty());
    QVERIFY(SheetReader::isZip(path));
    const QList<QStringList> rows = *SheetReader::firstSheet(path);
    // Two title rows, one header row and the four grid rows.
    QCOMPARE(rows.size(), 2 + 1 + 4);
    QCOMPARE(rows.at(0).value(0), QStringLiteral("采购入库单明细报表"));
    QCOMPARE(rows.at(1).value(0), QStringLiteral("日期：2010-11-01至2010-11-30"));
    // The header without the hidden sales columns.
    QCOMPARE(rows.at(2).size(), 14);
    QCOMPARE(rows.at(2).mid(11), (QStringList{QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额")}));
    // A red line: codes as text, numbers as numbers.
    QCOMPARE(rows.at(4).value(3), QStringLiteral("WIN0000003"));
    QCOMPARE(rows.at(4).value(7), QStringLiteral("01.001"));
    // Cells read back as numbers carry a "#" prefix. The red line's quantity and amount are
    // negative: -10 at price 5 gives -50.
    QCOMPARE(rows.at(4).mid(11), (QStringList{QStringLiteral("#-10"), QStringLiteral("#5"), QStringLiteral("#-50")}));
    QCOMPARE(rows.at(5).value(2), QStringLiteral("本期"));
    // The period row leaves the price empty.
    QCOMPARE(rows.at(5).mid(11), (QStringList{QStringLiteral("#10"), QString(), QStringLiteral("#50")}));
    QCOMPARE(rows.at(6).value(2), QStringLiteral("合计"));
    const QByteArray sheet = SheetReader::member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The title is merged across A1:N1, the width of the 14 exported columns.
    QVERIFY(sheet.contains("<mergeCell ref=\"A1:N1\"/>"));
    QVERIFY(SheetReader::member(path, QStringLiteral("xl/styles.xml")).contains("formatCode=\"#,##0.00\""));
}

void TestReportWindows::exportKeepsWideNumbersExact()
{
    if (!SheetReader::canUnzip())
        QSKIP("unzip is needed to read the file back");
    // A two-row header with a merged group, a code that looks like a number,
    // and amounts at and beyond the 15 significant digits a number cell holds.
    ReportGrid grid;
    grid.columns = {{QStringLiteral("物料代码"), 80, ReportColumn::Format::Code},
                    {QStringLiteral("数量"), 80, ReportColumn::Format::Number},
                    {QStringLiteral("金额"), 80, ReportColumn::Format::Number}};
    // Header cells are row, column, row span, column span and text. {0, 0, 2, 1} merges A1:A2 and
    // {0, 1, 1, 2} merges B1:C1, as the checks at the end confirm.
    grid.header = {{0, 0, 2, 1, QStringLiteral("物料代码")}, {0, 1, 1, 2, QStringLiteral("收入")},
                   {1, 1, 1, 1, QStringLiteral("数量")},     {1, 2, 1, 1, QStringLiteral("金额")}};
    ReportRow row;
    // "0012" must stay text to keep its leading zeros. 1234567890123.45 has 15 significant digits
    // and is written as a number; 12345678901234.56 has 16 and is written as text to stay exact.
    row.cells = {QStringLiteral("0012"), QVariant::fromValue(*Decimal::fromText(QStringLiteral("1234567890123.45"))),
                 QVariant::fromValue(*Decimal::fromText(QStringLiteral("12345678901234.56")))};
    grid.rows << row;
    ReportRow total;
    total.kind = ReportRowKind::GrandTotal;
    // The total's 2.345 comes back as 2.35 under the two-place number format.
    total.cells = {QStringLiteral("总计"), QVariant::fromValue(*Decimal::fromText(QStringLiteral("2.345"))), QVariant()};
    grid.rows << total;
    grid.footer = {QStringLiteral("制表：李四")};

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wide.xlsx"));
    QString failure;
    QVERIFY2(ReportExport::write(path, grid, &failure), qPrintable(failure));
    const QList<QStringList> rows = *SheetReader::firstSheet(path);
    // The first header row holds the top captions. In the second row the first cell lies under the
    // A1:A2 merge, so only columns B and C are compared.
    QCOMPARE(rows.at(0), (QStringList{QStringLiteral("物料代码"), QStringLiteral("收入")}));
    QCOMPARE(rows.at(1).mid(1), (QStringList{QStringLiteral("数量"), QStringLiteral("金额")}));
    QCOMPARE(rows.at(2), (QStringList{QStringLiteral("0012"), QStringLiteral("#1234567890123.45"), QStringLiteral("12345678901234.56")}));
    QCOMPARE(rows.at(3).mid(0, 2), (QStringList{QStringLiteral("总计"), QStringLiteral("#2.35")}));
    // The footer follows the last grid row.
    QCOMPARE(rows.at(4).value(0), QStringLiteral("制表：李四"));
    const QByteArray sheet = SheetReader::member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(sheet.contains("<mergeCell ref=\"A1:A2\"/>"));
    QVERIFY(sheet.contains("<mergeCell ref=\"B1:C1\"/>"));
}

void TestReportWindows::printAndPreviewLayTheGridOut()
{
    WINDOW_FIXTURE(f);
    QTemporaryDir folder;
    // A raw pointer is kept so the written files can be read after ownership moves to
    // PrintDestination.
    auto destination = std::make_unique<PdfFolderDestination>(folder.path());
    PdfFolderDestination *printed = destination.get();
    PrintDestination::install(std::move(destination));
    // Uninstalls the destination on every exit, including an early return from a failed QVERIFY.
    const auto restore = qScopeGuard([] { PrintDestination::install(nullptr); });

    // 33131 lets the clerk view the report and 33132 enables printing.
    f.logIn({33131, 33132});
    Tdjmxbb window(f.context);
    DocumentReportRequest request = datesOf(1, QDate(2010, 11, 1), QDate(2010, 11, 30));
    request.kindName = QStringLiteral("采购入库");
    window.showReport(request, QStringLiteral(" 日期：2010-11-01至2010-11-30     "), QString());
    QVERIFY(settled(&window));
    TReportPreview *preview = window.previewGrid();
    QVERIFY(preview);
    // The four-row grid fits on one page.
    QCOMPARE(preview->pageCount(), 1);
    preview->close();

    window.printAction->trigger();
    // Printing writes exactly one PDF into the temporary folder.
    QCOMPARE(printed->writtenFiles().size(), 1);
    const QString text = PdfReader::pageText(printed->writtenFiles().first(), 1);
    QVERIFY2(text.contains(QStringLiteral("采购入库单明细报表")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("2010-11-01至2010-11-30")), qPrintable(text));
    // The red line signed as on screen, the period's row after it, and the page number.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("WIN0000003.*-10\\.00.*-50\\.00"))), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("本期.*10\\.00"))), qPrintable(text));
    // \s* allows spaces between the characters of the page number as the PDF text is extracted.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("第\\s*1\\s*页\\s*/\\s*共\\s*1\\s*页"))), qPrintable(text));
}

void TestReportWindows::printedCaptionsReadTheHeaderTopDown()
{
    // Built directly, without a fixture or database. The fourth column's trailing true marks it
    // hidden.
    ReportGrid grid;
    grid.columns = {{QStringLiteral("物料代码"), 90, ReportColumn::Format::Code},
                    {QStringLiteral("数量"), 60, ReportColumn::Format::Number},
                    {QStringLiteral("金额"), 60, ReportColumn::Format::Number},
                    {QStringLiteral("隐藏"), 60, ReportColumn::Format::Text, true}};
    grid.header = {{0, 0, 2, 1, QStringLiteral("物料代码")},
                   {0, 1, 1, 2, QStringLiteral("期初")},
                   {1, 1, 1, 1, QStringLiteral("数量")},
                   {1, 2, 1, 1, QStringLiteral("金额")}};
    grid.rows = {{ReportRowKind::Detail, {QStringLiteral("01.001"), QVariant::fromValue(*Decimal::fromText(u"12.5")),
                                          QVariant::fromValue(*Decimal::fromText(u"1000")), QStringLiteral("x")}, {}}};
    // One width is given for each column, the hidden one included.
    const GridPrint print = ReportGridPrint::make(grid, {90, 60, 60, 60}, QStringLiteral("报表"), QString());
    QStringList captions;
    QList<Qt::Alignment> alignments;
    // Only the first page is read; value(0) yields an empty page if there is none, so the loops
    // simply find no bands.
    for (const ReportBand &band : print.layout().pages.value(0).bands) {
        if (band.type == ReportBand::Type::ColumnHeader)
            for (const ReportObject &object : band.objects)
                captions << object.text;
        if (band.type == ReportBand::Type::MasterData)
            for (const ReportObject &object : band.objects)
                alignments << (object.alignment & Qt::AlignHorizontal_Mask);
    }
    // Merged header rows read top down; the hidden column is left out; numbers right-aligned.
    QCOMPARE(captions, (QStringList{QStringLiteral("物料代码"), QStringLiteral("期初 数量"), QStringLiteral("期初 金额")}));
    QCOMPARE(alignments, (QList<Qt::Alignment>{Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight}));
    // The single detail row is the only data row counted.
    QCOMPARE(print.rowCount(), 1);
}

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
