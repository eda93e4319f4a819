#include "data/sqlexec.h"
#include "shell/boardlink.h"
#include "shell/boardsidepanel.h"
#include "shell/commanddispatcher.h"
#include "shell/session.h"
#include "shell/shellwindows.h"
#include "shell/tboot.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"
#include "widgets/picturefolder.h"
#include "widgets/timagebutton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

namespace {

// Stands in for the window of another subsystem, named by its class.
class StandInWindow : public TMIDbase
{
    Q_OBJECT
public:
    explicit StandInWindow(const QString &className) { setWindowTitle(className); }
};

// A criteria dialog that notes what it was shown with and closes itself.
class RecordingDialog : public QDialog
{
    Q_OBJECT
public:
    RecordingDialog(const QString &className, QWidget *parent)
        : QDialog(parent), className(className)
    {
    }
    // Static, so the note outlives the dialog instance that made it; reset clears lastShown and
    // lastPreset before each command.
    static inline QString lastShown;
    static inline CommandPreset lastPreset;
    QString className;
    // Filled by the preset callback registered in registerStandIns, before the dialog is shown.
    CommandPreset preset;

protected:
    // Notes the class and preset at show time, then defers accept to the next event loop pass so
    // the dialog finishes showing before it closes on its own.
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        lastShown = className;
        lastPreset = preset;
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Every non-dialog target in Twins must be here, or its command would have no window to open.
const QStringList ChildClasses{"Tjcwl", "Tgsbm", "Tgszy", "Tgskh", "Tgys",  "Tgsck", "Tjldw",
                               "Tcglk", "Tcplk", "Tqtlk", "Txsck", "Tscck", "Tqtck", "Tkccx",
                               "Tdbk",  "Tbylk", "Tbkck", "Tuseqx"};
// Besides registration, this list tells boardCommandsRunTheirMenuTwins whether to check a target
// as the shown dialog or as the front window; Tbbcx serves the statistics links.
const QStringList DialogClasses{"Tckcx",    "Tcckcx",   "Tdbkcx", "Tdjmxbbcx", "Tdjhzcx", "Tclbbcx",
                                "Tclmxbbcx", "Tdjsz",   "Tmdatecx", "Tprintsz", "Tsjqk",   "Tbbcx"};

void registerStandIns()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registerShellWindows(registry);
    for (const QString &name : ChildClasses)
        registry.registerChild(name, [name](AppContext &) { return new StandInWindow(name); });
    for (const QString &name : DialogClasses) {
        // The second callback hands the preset to the dialog before it shows; the cast relies on
        // the dialog having come from the factory beside it, which makes a RecordingDialog.
        registry.registerDialog(
            name, [name](AppContext &, QWidget *parent) { return new RecordingDialog(name, parent); },
            [](QDialog *dialog, const CommandPreset &preset) { static_cast<RecordingDialog *>(dialog)->preset = preset; });
    }
}

// Controls are found and listed by the name a screen reader announces, not by object name.
QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Both sides of a picture comparison go through RGB32, so QCOMPARE weighs pixels rather than how
// the file and the pixmap store them.
QImage pictureFile(const QString &folder, const QString &name)
{
    return QImage(QDir(folder).filePath(name)).convertToFormat(QImage::Format_RGB32);
}

QImage shown(const Timagebutton *button)
{
    return button->picture().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a command did: what was said, which window came to the front,
// which dialog was shown with which presets, and the picker caller.
struct Outcome
{
    QStringList messages;
    // Class of the active MDI child; empty when none is active or the child is not a TMIDbase.
    QString frontWindow;
    // Last RecordingDialog class shown since reset; empty if no dialog ran.
    QString dialog;
    CommandPreset preset;
    QString pickerCaller;
};

// A logged-in clerk (user 2) in front of the main window with the board open.
struct BoardFixture : ShellTestEnvironment
{
    // On a database error this returns early and leaves main null; VERIFY_TEST_DATABASE in
    // SHELL_FIXTURE then stops the test before board() dereferences main.
    explicit BoardFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        if (!database.errorText().isEmpty())
            return;
        // A non-admin clerk whose row matches the session user set below; it has no qxsz rows
        // until grant adds them.
        Sql::exec(database.db(),
                  QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (2, 'li', ?, '', FALSE)"),
                  {QStringLiteral("李四")});
        session().setCurrentUser(UserRecord{2, QStringLiteral("li"), QStringLiteral("李四")});
        main = std::make_unique<Tmain>(context);
        main->resize(1280, 900);
        main->show();
        // Opens the board, so every test starts with it in the work area.
        main->runcommand(QStringLiteral("ff2"));
    }
    // Adds one qxsz row for user 2. The ID column is an integer, so "3014" is stored as 3014; a
    // non-numeric string would become 0.
    void grant(const QString &permission)
    {
        Sql::exec(database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (2, ?)"), {permission.toInt()});
    }
    // Looked up afresh on each call, so it turns null once the board's sub-window is gone; tests
    // poll it with QTRY_VERIFY.
    Tboot *board() const { return main->findChild<Tboot *>(); }
    // Returns the first image button or board link with that accessible name, or nullptr. "side
    // panel" never matches, which is why the twin test asks sidePanel(page) for it.
    QWidget *control(const QString &name) const
    {
        for (QWidget *widget : board()->findChildren<QWidget *>()) {
            if ((qobject_cast<Timagebutton *>(widget) || qobject_cast<BoardLink *>(widget))
                && accessibleName(widget) == name)
                return widget;
        }
        return nullptr;
    }
    void click(QWidget *widget, QPoint at = QPoint())
    {
        // A null point means the centre; because QPoint() is (0,0), the exact top-left corner
        // cannot be chosen.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    // Clears every trace of the last command and brings the board to the front again, so the
    // window a previous command opened cannot be read as this command's frontWindow.
    void reset()
    {
        messages.clear();
        RecordingDialog::lastShown.clear();
        RecordingDialog::lastPreset = CommandPreset();
        session().setPickerCaller(QString());
        main->openchild(QStringLiteral("Tboot"));
    }
    Outcome outcome()
    {
        const QMdiSubWindow *front = main->workArea()->activeSubWindow();
        const auto *child = front ? qobject_cast<TMIDbase *>(front->widget()) : nullptr;
        return {messages.texts(), child ? child->windowClass() : QString(), RecordingDialog::lastShown,
                RecordingDialog::lastPreset, session().pickerCaller()};
    }

    std::unique_ptr<Tmain> main;
};

// Also fails the test if "ff2" left no board.
#define BOARD_FIXTURE(name)                                                                                            \
    SHELL_FIXTURE(BoardFixture, name);                                                                                 \
    QVERIFY(name.board())

// Compares field by field. Of the preset, only kindName, partnerKind, kindCode, reportName and
// period are compared; the grouping fields are checked in statisticsLinksPresetTheirDialog.
void compareOutcomes(const Outcome &board, const Outcome &menu)
{
    QCOMPARE(board.messages, menu.messages);
    QCOMPARE(board.frontWindow, menu.frontWindow);
    QCOMPARE(board.dialog, menu.dialog);
    QCOMPARE(board.pickerCaller, menu.pickerCaller);
    QCOMPARE(board.preset.kindName, menu.preset.kindName);
    QCOMPARE(board.preset.partnerKind, menu.preset.partnerKind);
    QCOMPARE(board.preset.kindCode, menu.preset.kindCode);
    QCOMPARE(board.preset.reportName, menu.preset.reportName);
    QCOMPARE(board.preset.period, menu.preset.period);
}

// Every command of the board that has a menu twin: where it is, the twin,
// and what the twin asks and opens. "side panel" is the free space of page 2.
struct TwinRow
{
    // Board page 1 to 5 that the control sits on; the test turns to it before clicking.
    int page;
    const char *control; // accessible name
    // Name of the main window's command action that must behave the same way.
    const char *twin;
    const char *permission; // empty: opens without asking
    // Message expected, in exactly this text, when the permission is missing.
    const char *refusal;
    const char *target;
};
// Two refusal texts: the page 5 system rows expect the one without the exclamation mark.
const char *const No = "没有权限！";
const char *const NoSystem = "没有权限";
// Day and month reports share a permission (for example 33131 for both purchase detail reports).
// Rows with an empty permission (page 4) skip the refusal half of the test.
const TwinRow Twins[] = {
    {1, "采购入库", "dddd1", "3014", No, "Tcglk"},
    {1, "采购入库查询", "N9", "3011", No, "Tckcx"},
    {1, "产品入库", "N21", "3024", No, "Tcplk"},
    {1, "产品入库查询", "N22", "3021", No, "Tckcx"},
    {1, "其它入库", "N17", "3034", No, "Tqtlk"},
    {1, "其它入库查询", "N18", "3031", No, "Tckcx"},
    {1, "采购入库单明细报表（日期报表）", "N50", "33131", No, "Tdjmxbbcx"},
    {1, "采购入库单汇总报表（日期报表）", "N66", "33141", No, "Tdjhzcx"},
    {1, "产品入库单明细报表（日期报表）", "N54", "33221", No, "Tdjmxbbcx"},
    {1, "产品入库单汇总报表（日期报表）", "N68", "33231", No, "Tdjhzcx"},
    {1, "其它入库单明细报表（日期报表）", "N55", "33311", No, "Tdjmxbbcx"},
    {1, "其它入库单汇总报表（日期报表）", "N69", "33321", No, "Tdjhzcx"},
    {1, "采购入库单明细报表（月份报表）", "N53", "33131", No, "Tdjmxbbcx"},
    {1, "采购入库单汇总报表（月份报表）", "N67", "33141", No, "Tdjhzcx"},
    {1, "产品入库单明细报表（月份报表）", "N56", "33221", No, "Tdjmxbbcx"},
    {1, "产品入库单汇总报表（月份报表）", "N70", "33231", No, "Tdjhzcx"},
    {1, "其它入库单明细报表（月份报表）", "N57", "33311", No, "Tdjmxbbcx"},
    {1, "其它入库单汇总报表（月份报表）", "N71", "33321", No, "Tdjhzcx"},
    {2, "销售出库", "N10", "3044", No, "Txsck"},
    {2, "销售出库查询", "N11", "3041", No, "Tcckcx"},
    {2, "生产领料", "N29", "3054", No, "Tscck"},
    {2, "用料查询", "N31", "3051", No, "Tcckcx"},
    {2, "其它出库", "N33", "3064", No, "Tqtck"},
    {2, "其它出库查询", "N34", "3061", No, "Tcckcx"},
    {2, "销售出库单明细报表（日期报表）", "N60", "33421", No, "Tdjmxbbcx"},
    {2, "销售出库单汇总报表（日期报表）", "N72", "33431", No, "Tdjhzcx"},
    {2, "生产领料单明细报表（日期报表）", "N61", "33521", No, "Tdjmxbbcx"},
    {2, "生产领料单汇总报表（日期报表）", "N73", "33531", No, "Tdjhzcx"},
    {2, "其它出库单明细报表（日期报表）", "N62", "33611", No, "Tdjmxbbcx"},
    {2, "其它出库单汇总报表（日期报表）", "N74", "33621", No, "Tdjhzcx"},
    {2, "销售出库单明细报表（月份报表）", "N63", "33421", No, "Tdjmxbbcx"},
    {2, "销售出库单汇总报表（月份报表）", "N75", "33431", No, "Tdjhzcx"},
    {2, "生产领料单明细报表（月份报表）", "N64", "33521", No, "Tdjmxbbcx"},
    {2, "生产领料单汇总报表（月份报表）", "N76", "33531", No, "Tdjhzcx"},
    {2, "其它出库单明细报表（月份报表）", "N65", "33611", No, "Tdjmxbbcx"},
    {2, "其它出库单汇总报表（月份报表）", "N77", "33621", No, "Tdjhzcx"},
    // The free space asks 33521 like its twin: no way round the permission.
    {2, "side panel", "N64", "33521", No, "Tdjmxbbcx"},
    {3, "调拨单", "N36", "3074", No, "Tdbk"},
    {3, "调拨查询", "N38", "3071", No, "Tdbkcx"},
    {3, "库存查询", "N14", "351", No, "Tkccx"},
    {3, "盘盈入库", "N84", "3084", No, "Tbylk"},
    {3, "盘盈查询", "N85", "3081", No, "Tckcx"},
    {3, "盘亏毁损", "N87", "3094", No, "Tbkck"},
    {3, "盘亏查询", "N88", "3091", No, "Tcckcx"},
    {3, "明细收发报表（日期报表）", "N46", "33711", No, "Tclmxbbcx"},
    {3, "汇总收发报表（日期报表）", "N30", "33721", No, "Tclbbcx"},
    {3, "明细收发报表（月份报表）", "N45", "33711", No, "Tclmxbbcx"},
    {3, "汇总收发报表（月份报表）", "N44", "33721", No, "Tclbbcx"},
    {4, "商品物料", "xxx1", "", "", "Tjcwl"},
    {4, "公司部门", "N3", "", "", "Tgsbm"},
    {4, "公司仓库", "N6", "", "", "Tgsck"},
    {4, "公司职员", "N4", "", "", "Tgszy"},
    {4, "供应商", "N5", "", "", "Tgys"},
    {4, "公司客户", "N8", "", "", "Tgskh"},
    {4, "计量单位", "N7", "", "", "Tjldw"},
    {5, "用户权限", "N25", "810", NoSystem, "Tuseqx"},
    {5, "月历设置", "N13", "840", NoSystem, "Tmdatecx"},
    {5, "打印设置", "N78", "830", NoSystem, "Tprintsz"},
    {5, "数据清空", "N2", "850", NoSystem, "Tsjqk"},
    {5, "单据价格", "N81", "820", NoSystem, "Tdjsz"},
};
// Board controls that have no row in Twins; only the full-walk test counts them.
const QStringList RedEntries{"红字采购入库", "红字产品入库", "红字其它入库", "红字销售出库", "红字生产领料", "红字其它出库"};
// Each opens Tbbcx with its own preset; statisticsLinksPresetTheirDialog checks them.
const QStringList StatisticsLinks{"供应商供货统计表", "采购统计表", "产品生产统计表", "货物销售统计表", "生产用料统计表"};
} // namespace

class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    // Every test runs once per database engine row; TestDatabase::engineFromRow reads the row that
    // is running.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void initTestCase() { registerStandIns(); }

    void opensMaximisedOnPageOne();
    void pageButtonsSwapPictures();
    void pointingLightsTagOnEveryPage();
    void boardCommandsRunTheirMenuTwins_data();
    void boardCommandsRunTheirMenuTwins();
    void everyControlIsAMenuTwinOrStatistics();
    void statisticsLinksPresetTheirDialog_data();
    void statisticsLinksPresetTheirDialog();
    void loneButtonDoesNothing();
    void missingPicturesAreListedOnce();
    void controlsAsAScreenReaderReadsThem();
};

// Checks the title, the maximised sub-window and page 1, and that the page is not remembered
// across a close and reopen.
void TestBoard::opensMaximisedOnPageOne()
{
    BOARD_FIXTURE(f);
    Tboot *board = f.board();
    QCOMPARE(board->windowTitle(), QStringLiteral("系统导航"));
    // Maximising can land after the sub-window is shown, so this polls.
    QTRY_VERIFY(qobject_cast<QMdiSubWindow *>(board->parentWidget())->isMaximized());
    QCOMPARE(board->currentPage(), 1);

    // A board closed on page 4 opens again on page 1.
    board->pageButtonClick(4);
    QCOMPARE(board->currentPage(), 4);
    // Closing the sub-window removes the board only later, so board() is polled until it turns
    // null.
    board->parentWidget()->close();
    QTRY_VERIFY(!f.board());
    f.main->runcommand(QStringLiteral("ff2"));
    QVERIFY(f.board());
    QCOMPARE(f.board()->currentPage(), 1);
    QVERIFY(f.board()->page(1)->isVisible());
    QVERIFY(!f.board()->page(4)->isVisible());
}

void TestBoard::pageButtonsSwapPictures()
{
    BOARD_FIXTURE(f);
    Tboot *board = f.board();
    // An empty argument gives the default picture folder; the current page's button shows d<n>.jpg
    // and the others e<n>.jpg, so page 3 shows d3 while page 1 shows e1.
    const QString folder = PictureFolder::path(QString());
    f.click(board->pageButton(3));
    QCOMPARE(board->currentPage(), 3);
    QVERIFY(board->page(3)->isVisible());
    for (const int hidden : {1, 2, 4, 5})
        QVERIFY(!board->page(hidden)->isVisible());
    QCOMPARE(shown(board->pageButton(3)), pictureFile(folder, QStringLiteral("program/d3.jpg")));
    QCOMPARE(shown(board->pageButton(1)), pictureFile(folder, QStringLiteral("program/e1.jpg")));

    f.click(board->pageButton(1));
    QCOMPARE(board->currentPage(), 1);
    QVERIFY(board->page(1)->isVisible());
    QVERIFY(!board->page(3)->isVisible());
    QCOMPARE(shown(board->pageButton(3)), pictureFile(folder, QStringLiteral("program/e3.jpg")));
    QCOMPARE(shown(board->pageButton(1)), pictureFile(folder, QStringLiteral("program/d1.jpg")));
    // Two null images compare equal, so this makes sure d1.jpg really loaded.
    QVERIFY(!shown(board->pageButton(1)).isNull());
}

void TestBoard::pointingLightsTagOnEveryPage()
{
    BOARD_FIXTURE(f);
    // Walks the links of all pages, hidden ones too, so a tag lit on pages 2 and 3 shows here
    // while page 1 is in view.
    const auto lit = [&] {
        QStringList names;
        for (BoardLink *link : f.board()->allLinks()) {
            if (link->isLit())
                names << accessibleName(link);
        }
        return names;
    };
    QWidget *purchaseDetails = f.control(QStringLiteral("采购入库单明细报表（日期报表）"));
    QVERIFY(purchaseDetails);
    QTest::mouseMove(purchaseDetails);
    QTRY_COMPARE(lit(), (QStringList{"采购入库单明细报表（日期报表）", "销售出库单明细报表（日期报表）",
                                     "明细收发报表（日期报表）"}));
    QVERIFY(f.board()->page(1)->isVisible());
    QVERIFY(!f.board()->page(2)->isVisible());

    // The month twin (tag 7) takes over; tag 1 goes black again.
    QTest::mouseMove(f.control(QStringLiteral("采购入库单明细报表（月份报表）")));
    QTRY_COMPARE(lit(), (QStringList{"采购入库单明细报表（月份报表）", "销售出库单明细报表（月份报表）",
                                     "明细收发报表（月份报表）"}));

    // Statistics links: tag 13 is on pages 1 and 2 alone.
    f.board()->linkPointedAt(13);
    QCOMPARE(lit(), (QStringList{"供应商供货统计表", "货物销售统计表"}));
}

void TestBoard::boardCommandsRunTheirMenuTwins_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("permission");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("target");
    for (const TwinRow &row : Twins) {
        // ASCII fields go through Latin-1 and the Chinese ones through UTF-8; a row is named like
        // "1 采购入库".
        QTest::addRow("%d %s", row.page, row.control)
            << row.page << QString::fromUtf8(row.control) << QString::fromLatin1(row.twin)
            << QString::fromLatin1(row.permission) << QString::fromUtf8(row.refusal) << QString::fromLatin1(row.target);
    }
}

void TestBoard::boardCommandsRunTheirMenuTwins()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, twin);
    QFETCH(QString, permission);
    QFETCH(QString, refusal);
    QFETCH(QString, target);
    BOARD_FIXTURE(f);
    // The free space is clicked 6 px in from its bottom-right corner so the click lands on the
    // panel itself.
    const bool freeSpace = control == QLatin1String("side panel");
    QWidget *widget = freeSpace ? f.board()->sidePanel(page) : f.control(control);
    QVERIFY2(widget, qPrintable(control));
    const bool isDialog = DialogClasses.contains(target);

    // Turns to the control's page first, because a control on a hidden page is not visible and
    // cannot take the click.
    const auto viaBoard = [&] {
        f.reset();
        f.board()->pageButtonClick(page);
        QVERIFY(widget->isVisible());
        f.click(widget, freeSpace ? QPoint(widget->width() - 6, widget->height() - 6) : QPoint());
    };
    // Starts from the same reset state as viaBoard, so the two outcomes can be compared field for
    // field.
    const auto viaMenu = [&] {
        f.reset();
        f.main->commandAction(twin)->trigger();
    };

    // Refusal half: board and menu must both refuse with the row's text, leave the board in front
    // and show no dialog; only then is the permission granted.
    if (!permission.isEmpty()) {
        viaBoard();
        const Outcome refusedOnBoard = f.outcome();
        QCOMPARE(refusedOnBoard.messages, QStringList{refusal});
        QCOMPARE(refusedOnBoard.frontWindow, QStringLiteral("Tboot"));
        QVERIFY(refusedOnBoard.dialog.isEmpty());
        viaMenu();
        compareOutcomes(refusedOnBoard, f.outcome());
        f.grant(permission);
    }

    // Granted half: no message, the target opens, and the menu twin ends in the same outcome.
    viaBoard();
    const Outcome board = f.outcome();
    QVERIFY2(board.messages.isEmpty(), qPrintable(board.messages.join(QLatin1Char('\n'))));
    QCOMPARE(isDialog ? board.dialog : board.frontWindow, target);
    viaMenu();
    compareOutcomes(board, f.outcome());
}

void TestBoard::everyControlIsAMenuTwinOrStatistics()
{
    BOARD_FIXTURE(f);
    // Nothing on the board goes unwalked: every button and link is a menu
    // twin above, a red entry or a statistics report.
    QStringList expected = RedEntries + StatisticsLinks;
    // The side panel has no accessible name of its own, so it is left out of the expected names.
    for (const TwinRow &row : Twins) {
        if (QLatin1String(row.control) != QLatin1String("side panel"))
            expected << QString::fromUtf8(row.control);
    }
    QStringList names;
    for (int page = 1; page <= Tboot::PageCount; ++page) {
        for (Timagebutton *button : f.board()->pictureButtons(page))
            names << accessibleName(button);
        for (BoardLink *link : f.board()->links(page))
            names << accessibleName(link);
    }
    // Board order does not matter, but a duplicate or missing name still shows as a mismatch once
    // both lists are sorted.
    expected.sort();
    names.sort();
    QCOMPARE(names, expected);
}

void TestBoard::statisticsLinksPresetTheirDialog_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("permission");
    QTest::addColumn<QString>("kindCode");
    QTest::addColumn<QString>("groupingId");
    QTest::addColumn<QString>("groupTitle");
    QTest::addColumn<QString>("groupKey");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("partnerKind"); // "gys": the supplier row instead of the material row
    QTest::newRow("supplier") << "供应商供货统计表" << "33111" << "1" << "2" << "供应商" << "gys" << "供应商供货表" << "gys";
    QTest::newRow("purchase") << "采购统计表" << "33121" << "1" << "1" << "物料类" << "wll" << "物品采购表" << "";
    QTest::newRow("production") << "产品生产统计表" << "33211" << "2" << "33" << "产品类" << "cpl" << "产品生产表" << "";
    QTest::newRow("sales") << "货物销售统计表" << "33411" << "30" << "19" << "货物类" << "hwx" << "货物销售表" << "";
    QTest::newRow("requisition") << "生产用料统计表" << "33511" << "31" << "24" << "物料类" << "hwx" << "生产用料表" << "";
}

// Each link has one permission: the first click must be refused, and after grant it must show
// Tbbcx with the row's preset.
void TestBoard::statisticsLinksPresetTheirDialog()
{
    QFETCH(QString, link);
    QFETCH(QString, permission);
    QFETCH(QString, kindCode);
    QFETCH(QString, groupingId);
    QFETCH(QString, groupTitle);
    QFETCH(QString, groupKey);
    QFETCH(QString, title);
    QFETCH(QString, partnerKind);
    BOARD_FIXTURE(f);
    QWidget *widget = f.control(link);
    QVERIFY(widget);
    f.reset();
    f.click(widget);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有权限！")});
    QVERIFY(RecordingDialog::lastShown.isEmpty());

    f.grant(permission);
    f.reset();
    f.click(widget);
    // Checks the recorded entries, not just their texts, so a message of any kind fails the test.
    QVERIFY(f.messages.messages().isEmpty());
    QCOMPARE(RecordingDialog::lastShown, QStringLiteral("Tbbcx"));
    const CommandPreset &preset = RecordingDialog::lastPreset;
    QCOMPARE(preset.kindCode, kindCode);
    QCOMPARE(preset.groupingId, groupingId);
    QCOMPARE(preset.groupTitle, groupTitle);
    QCOMPARE(preset.groupKey, groupKey);
    QCOMPARE(preset.title, title);
    QCOMPARE(preset.partnerKind, partnerKind);
}

void TestBoard::loneButtonDoesNothing()
{
    BOARD_FIXTURE(f);
    // Both permissions are granted so that, if the button ran a command, a refusal could not hide
    // it.
    for (const char *permission : {"3014", "810"})
        f.grant(QString::fromLatin1(permission));
    f.reset();
    f.click(f.board()->loneButton());
    QCOMPARE(f.outcome().frontWindow, QStringLiteral("Tboot"));
    QVERIFY(f.messages.messages().isEmpty());
    // The main window holds one direct child, so no dialog or window was parented to it.
    QCOMPARE(f.main->children().size(), 1);
    QVERIFY(RecordingDialog::lastShown.isEmpty());
}

void TestBoard::missingPicturesAreListedOnce()
{
    BOARD_FIXTURE(f);
    // A copy of the picture folder with the banner and a page button gone
    // and one picture button's file unreadable.
    const QDir source(PictureFolder::path(QString()));
    const QDir copy(f.folder.filePath(QStringLiteral("picture")));
    // Only the login and program subfolders are copied, which is all the board reads here.
    for (const QString &sub : {QStringLiteral("login"), QStringLiteral("program")}) {
        QVERIFY(QDir().mkpath(copy.filePath(sub)));
        for (const QString &file : QDir(source.filePath(sub)).entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(sub + QLatin1Char('/') + file), copy.filePath(sub + QLatin1Char('/') + file)));
    }
    QVERIFY(QFile::remove(copy.filePath(QStringLiteral("login/boot1.jpg"))));
    QVERIFY(QFile::remove(copy.filePath(QStringLiteral("program/e2.jpg"))));
    // The file exists but holds text, so it fails to load rather than being absent.
    QFile broken(copy.filePath(QStringLiteral("program/N9.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    broken.close();

    f.board()->parentWidget()->close();
    QTRY_VERIFY(!f.board());
    WindowRegistry &registry = WindowRegistry::instance();
    Tmain *main = f.main.get();
    // Re-registers Tboot to read the copied folder, reusing the main window's dispatcher; "ff2"
    // then builds the board from it.
    registry.registerChild(QStringLiteral("Tboot"), [main, copy](AppContext &context) {
        return new Tboot(context, main->dispatcher(), copy.path());
    });
    // Puts the real Tboot registration back even if a check below returns early.
    const auto restore = qScopeGuard([&] { registerShellWindows(registry); });
    f.messages.clear();
    f.main->runcommand(QStringLiteral("ff2"));
    QVERIFY(f.board());
    // The warning can arrive after the board opens, so this polls for exactly one message listing
    // all three bad files; d2.jpg is intact and must not be listed.
    QTRY_COMPARE(f.messages.messages().size(), 1);
    const QString text = f.messages.lastText();
    QCOMPARE(f.messages.messages().constFirst().kind, MessageService::Kind::Warning);
    for (const QString &file : {QStringLiteral("login/boot1.jpg"), QStringLiteral("program/e2.jpg"),
                                QStringLiteral("program/N9.jpg")})
        QVERIFY2(text.contains(QDir::toNativeSeparators(copy.filePath(file))), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("d2.jpg")));

    // The rest works: page 2 still opens, and the button without its picture still runs.
    f.click(f.board()->pageButton(2));
    QCOMPARE(f.board()->currentPage(), 2);
    // Page 2's button still shows a picture: the current page uses d2.jpg, which was not removed.
    QVERIFY(!shown(f.board()->pageButton(2)).isNull());
    f.board()->pageButtonClick(1);
    f.grant(QStringLiteral("3011"));
    f.reset();
    QWidget *query = f.control(QStringLiteral("采购入库查询"));
    QVERIFY(query);
    f.click(query);
    QCOMPARE(RecordingDialog::lastShown, QStringLiteral("Tckcx"));
    // Gives a late or queued warning time to arrive before asserting that none came.
    QTest::qWait(20);
    QCOMPARE(f.messages.messages().size(), 0);
}

void TestBoard::controlsAsAScreenReaderReadsThem()
{
    BOARD_FIXTURE(f);
    QStringList unnamed;
    int buttons = 0;
    int links = 0;
    // Only image buttons and board links are checked; every other widget is skipped.
    for (QWidget *widget : f.board()->findChildren<QWidget *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        if (qobject_cast<Timagebutton *>(widget)) {
            QCOMPARE(face->role(), QAccessible::Button);
            ++buttons;
        } else if (qobject_cast<BoardLink *>(widget)) {
            QCOMPARE(face->role(), QAccessible::Link);
            ++links;
        } else {
            continue;
        }
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << widget->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    // The 37 picture buttons and 33 links make 70 controls: the 59 named rows in Twins, 6 red
    // entries and 5 statistics links.
    QCOMPARE(buttons, 5 + 37 + 1); // page buttons, picture buttons, the lone button
    QCOMPARE(links, 33);
    QCOMPARE(accessibleName(f.board()->pageButton(3)), QStringLiteral("仓库管理"));

    // A robot presses a link through its action, as a screen reader would.
    f.grant(QStringLiteral("33721"));
    f.reset();
    QWidget *link = f.control(QStringLiteral("汇总收发报表（月份报表）"));
    QVERIFY(link);
    QAccessibleActionInterface *action = QAccessible::queryAccessibleInterface(link)->actionInterface();
    QVERIFY(action);
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(RecordingDialog::lastShown, QStringLiteral("Tclbbcx"));
    QCOMPARE(RecordingDialog::lastPreset.period, CommandPreset::Period::Months);
    QCOMPARE(RecordingDialog::lastPreset.reportName, QStringLiteral("商品物料收发报表"));
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
