/*
 * Drives the main window, Tmain, through its menus and its window management, once for each
 * database engine. registerStandIns puts small TMIDbase subclasses and a self-closing
 * CriteriaDialog into the WindowRegistry under the class names that menu commands open. A
 * triggered action therefore either creates a child window in the MDI area with a tab in PageC, or
 * shows a kept dialog that records the presets it receives. MainFixture logs in user 2 with no
 * rights. Tests add permission rows with grant() before triggering, then read back tabs, children,
 * recorded messages and the dispatcher's kept dialogs.
 */
#include "data/appsettings.h"
#include "shell/commanddispatcher.h"
#include "shell/menucommandtable.h"
#include "tests/support/recordingmessages.h"
#include "shell/session.h"
#include "tests/shell/shelltestenvironment.h"
#include "data/sqlexec.h"
#include "data/tdata.h"
#include "tests/support/testdatabase.h"
#include "shell/tgy.h"
#include "shell/tlogin.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Stand-ins for windows of other subsystems, registered under their names.
class PurchaseReceipt : public TMIDbase
{
    Q_OBJECT
public:
    // Each window title becomes its tab caption, which the tests compare against.
    PurchaseReceipt() { setWindowTitle(QStringLiteral("采购入库")); }
};

class StockQuery : public TMIDbase
{
    Q_OBJECT
public:
    StockQuery() { setWindowTitle(QStringLiteral("库存查询")); }
};

class Departments : public TMIDbase
{
    Q_OBJECT
public:
    Departments() { setWindowTitle(QStringLiteral("公司部门")); }
};

class ProductReceipt : public TMIDbase
{
    Q_OBJECT
public:
    ProductReceipt() { setWindowTitle(QStringLiteral("产品入库")); }
};

class Board : public TMIDbase
{
    Q_OBJECT
public:
    // Registered as Tboot only in quitQuestionOnlyAfterLogin, so the board that opens after a
    // login can be counted.
    Board() { setWindowTitle(QStringLiteral("系统导航")); }
};

// A criteria dialog that remembers its presets and closes itself once shown.
class CriteriaDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Each preset that the dispatcher applies is appended here, in the order of the calls.
    QList<CommandPreset> presets;
    // Counts how many times the dialog was shown; showEvent increments it.
    int shown = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        ++shown;
        // Accepting from a zero timer lets exec() enter its event loop and then return. A command
        // that shows the dialog modally therefore finishes without anyone pressing a button.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The dialog class names that registerStandIns maps to CriteriaDialog.
const QStringList Dialogs{QStringLiteral("Tckcx"), QStringLiteral("Tdjmxbbcx"), QStringLiteral("Tclbbcx"),
                          QStringLiteral("Tsjqk")};

void registerStandIns()
{
    WindowRegistry &registry = WindowRegistry::instance();
    // Three child windows mapped from the class names the menu commands ask for; the factories
    // ignore the context.
    registry.registerChild(QStringLiteral("Tcglk"), [](AppContext &) { return new PurchaseReceipt; });
    registry.registerChild(QStringLiteral("Tkccx"), [](AppContext &) { return new StockQuery; });
    registry.registerChild(QStringLiteral("Tgsbm"), [](AppContext &) { return new Departments; });
    for (const QString &name : Dialogs) {
        // The second lambda is the preset hook. It receives the dialog built by the first lambda,
        // always a CriteriaDialog for these names, which makes the static_cast valid.
        registry.registerDialog(
            name, [](AppContext &, QWidget *parent) { return new CriteriaDialog(parent); },
            [](QDialog *dialog, const CommandPreset &preset) { static_cast<CriteriaDialog *>(dialog)->presets << preset; });
    }
}

// A logged-in clerk (user 2, no grants to start with) in front of the main window.
struct MainFixture : ShellTestEnvironment
{
    explicit MainFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // If the database failed to open, construction stops here and main stays null.
        if (!database.errorText().isEmpty())
            return;
        // User 2 has an empty password, no admin flag and no rows in qxsz, so guarded commands are
        // refused until grant() adds rows.
        Sql::exec(database.db(), QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (2, 'li', ?, '', FALSE)"),
                  {QStringLiteral("李四")});
        session().setCurrentUser(UserRecord{2, QStringLiteral("li"), QStringLiteral("李四")});
        main = std::make_unique<Tmain>(context);
    }
    void grant(const QString &permission)
    {
        // Writes directly to qxsz for user 2. Converting the text to int turns "3014" into 3014.
        Sql::exec(database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (2, ?)"), {permission.toInt()});
    }
    void trigger(const QString &objectName)
    {
        // If the action is missing, QVERIFY2 returns from this helper only; the failure is still
        // recorded for the test.
        QAction *action = main->findChild<QAction *>(objectName);
        QVERIFY2(action, qPrintable(objectName));
        action->trigger();
    }
    CriteriaDialog *dialog(const QString &className)
    {
        // Valid only for class names registered as CriteriaDialog, because the cast is unchecked.
        return static_cast<CriteriaDialog *>(main->dispatcher().dialog(className));
    }
    QStringList tabs() const
    {
        // Collects the tab captions in tab order.
        QStringList texts;
        for (int i = 0; i < main->PageC->count(); ++i)
            texts << main->PageC->tabText(i);
        return texts;
    }

    std::unique_ptr<Tmain> main;
};

#define MAIN_FIXTURE(name) SHELL_FIXTURE(MainFixture, name)

QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The controls of a window a clerk can reach that a screen reader would read without a name.
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // A grid's header is read through its sections, as the grid's column captions.
        const bool control = qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractButton *>(widget)
            || (qobject_cast<QAbstractItemView *>(widget) && !qobject_cast<QHeaderView *>(widget))
            || qobject_cast<QTabBar *>(widget);
        // Controls hidden within the window are skipped, and a name made only of blanks counts as
        // missing. Each entry reads "ClassName objectName", so a failure names the widget.
        if (control && widget->isVisibleTo(window) && accessibleName(widget).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
    }
    return unnamed;
}

// "报表分析 › 入库管理 › 日期报表" for the menu holding the action.
QString menuPath(const QAction *action)
{
    QStringList path;
    // Walks up while the parent is a QMenu. The menu bar is not a QMenu, so the walk stops there,
    // and an action whose parent is no menu gives an empty path.
    for (QObject *parent = action->parent(); auto *menu = qobject_cast<QMenu *>(parent); parent = menu->parent())
        path.prepend(menu->title());
    return path.join(QStringLiteral(" › "));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void initTestCase() { registerStandIns(); }

    void menuHoldsEveryCommand();
    void menuItems_data();
    void menuItems();
    void menuEntries_data();
    void menuEntries();
    void commandsWithoutWindowAreDisabled();
    void commandsFollowLaterRegistrations_data();
    void commandsFollowLaterRegistrations();
    void refusedCommandOpensNothing_data();
    void refusedCommandOpensNothing();
    void criteriaDialogIsKeptAndPreset();
    void masterRecordCommandMarksMenuCaller();
    void openchildKeepsOneWindowAndTab();
    void childComesBackOnlyFromAnotherChild();
    void tabsFollowWindows();
    void removetabTakesFirstMatchTrimmed();
    void speedButtonWithoutChildAsksToQuit_data();
    void speedButtonWithoutChildAsksToQuit();
    void quitQuestionOnlyAfterLogin_data();
    void quitQuestionOnlyAfterLogin();
    void aboutIsShownModally();
    void controlsAsAScreenReaderReadsThem();
};

void TestMainWindow::menuHoldsEveryCommand()
{
    MAIN_FIXTURE(f);
    // Every non-separator entry in the command table must exist as exactly one action, with the
    // table's caption, under the table's chain of menus.
    for (const MenuCommand &command : MenuCommandTable::commands()) {
        if (command.isSeparator())
            continue;
        const QList<QAction *> found = f.main->findChildren<QAction *>(command.objectName);
        QVERIFY2(found.size() == 1, qPrintable(command.objectName));
        QCOMPARE(found.constFirst()->text(), command.caption);
        QCOMPARE(menuPath(found.constFirst()), command.menus.join(QStringLiteral(" › ")));
    }
    QStringList bar;
    // Only visible bar menus are listed. 物料计划 exists but is hidden, so it is missing from the
    // expected list.
    for (QAction *menu : f.main->menuBar()->actions()) {
        if (menu->isVisible())
            bar << menu->text();
    }
    QCOMPARE(bar, (QStringList{"系统导航", "基础资料", "入库管理", "出库管理", "仓库系统", "报表分析", "系统设置", "系统帮助"}));
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("visible");
    // The row name is also the object name of the action to look up.
    const auto row = [](const char *name, const char *path, bool visible) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(path) << visible;
    };
    row("ff2", "系统导航 › 系统导航", true);
    row("N41", "系统导航 › 重新登陆", true);
    row("N3", "基础资料 › 公司部门", true);
    row("dddd1", "入库管理 › 采购入库", true);
    row("N22", "入库管理 › 入库查询", true);
    row("N31", "出库管理 › 用料查询", true);
    row("N38", "仓库系统 › 调拨查询", true);
    row("N88", "仓库系统 › 盘亏查询", true);
    row("N54", "报表分析 › 入库管理 › 日期报表 › 产品入库单明细报表", true);
    row("N67", "报表分析 › 入库管理 › 月份报表 › 采购入库单汇总报表", true);
    row("N72", "报表分析 › 出库管理 › 日期报表 › 销售出库单汇总报表", true);
    row("N65", "报表分析 › 出库管理 › 月份报表 › 其它出库单明细报表", true);
    row("N40", "报表分析 › 仓库管理 › 发出报表", false);
    row("N39", "报表分析 › 仓库管理 › 收入报表", false);
    row("N42", "报表分析 › 仓库管理 › 月收入报表", false);
    row("N43", "报表分析 › 仓库管理 › 月发出报表", false);
    row("N46", "报表分析 › 仓库管理 › 日期报表 › 明细收发报表", true);
    row("N44", "报表分析 › 仓库管理 › 月份报表 › 汇总收发报表", true);
    row("BOM1", "物料计划 › BOM维护", true);
    row("BOM2", "物料计划 › 新增BOM", true);
    row("N81", "系统设置 › 单据价格", true);
    row("N2", "系统设置 › 数据清空", true);
    row("N23", "系统帮助 › 帮助手册", true);
    row("N27", "系统帮助 › 关于", true);
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(bool, visible);
    MAIN_FIXTURE(f);
    QAction *action = f.main->findChild<QAction *>(name);
    QVERIFY(action);
    // The expected path ends with the action's own text, added after the menu chain.
    QCOMPARE(menuPath(action) + QStringLiteral(" › ") + action->text(), path);
    // N40, N39, N42 and N43 must be hidden while the rest of their menu shows.
    QCOMPARE(action->isVisible(), visible);
}

void TestMainWindow::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries"); // "-" a separator, "(x)" hidden
    QTest::newRow("receipts") << QStringLiteral("入库管理")
                              << QStringList{"采购入库", "入库查询", "-", "产品入库", "入库查询", "-", "其它入库", "入库查询"};
    QTest::newRow("issues") << QStringLiteral("出库管理")
                            << QStringList{"销售出库", "出库查询", "-", "生产领料", "用料查询", "-", "其它出库", "出库查询"};
    QTest::newRow("warehouse") << QStringLiteral("仓库系统")
                               << QStringList{"库存查询", "-", "调拨单", "调拨查询", "-", "盘盈入库", "盘盈查询", "-", "盘亏毁损", "盘亏查询"};
    QTest::newRow("stock reports") << QStringLiteral("报表分析 › 仓库管理")
                                   << QStringList{"(发出报表)", "(收入报表)", "(月收入报表)", "(月发出报表)", "-", "日期报表", "月份报表"};
    QTest::newRow("receipt reports by month")
        << QStringLiteral("报表分析 › 入库管理 › 月份报表")
        << QStringList{"采购入库单明细报表", "产品入库单明细报表", "其它入库单明细报表", "采购入库单汇总报表", "产品入库单汇总报表", "其它入库单汇总报表"};
    QTest::newRow("settings") << QStringLiteral("系统设置")
                              << QStringList{"用户权限", "-", "单据价格", "月历设置", "打印设置", "-", "数据清空"};
    // Parentheses around the menu title itself mean the menu's entry on the bar must be hidden.
    QTest::newRow("hidden planning menu") << QStringLiteral("(物料计划)") << QStringList{"BOM维护", "新增BOM"};
}

void TestMainWindow::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    MAIN_FIXTURE(f);
    QList<QAction *> level = f.main->menuBar()->actions();
    QStringList seen;
    QMenu *current = nullptr;
    // Goes down one title at a time, searching the actions of the menu found at the previous level
    // for a submenu with that text.
    for (QString title : menu.split(QStringLiteral(" › "))) {
        const bool hidden = title.startsWith(QLatin1Char('('));
        title.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        current = nullptr;
        // The loop has no break, so if two submenus share a title, the last one is used.
        for (QAction *action : level) {
            if (action->menu() && action->text() == title) {
                QCOMPARE(action->isVisible(), !hidden);
                current = action->menu();
            }
        }
        QVERIFY2(current, qPrintable(title));
        level = current->actions();
    }
    // Writes entries in the data's notation: "-" for a separator, "(text)" for a hidden action.
    for (QAction *action : level) {
        if (action->isSeparator())
            seen << QStringLiteral("-");
        else
            seen << (action->isVisible() ? action->text() : QStringLiteral("(%1)").arg(action->text()));
    }
    QCOMPARE(seen, entries);
}

void TestMainWindow::commandsWithoutWindowAreDisabled()
{
    MAIN_FIXTURE(f);
    // N21 opens Tcplk and N81 opens Tdjsz, and initTestCase registers neither, so both start
    // disabled. commandsFollowLaterRegistrations shows that registering them turns them on.
    const QHash<QString, bool> expected{
        {"dddd1", true}, {"N14", true},  {"N3", true},   {"N9", true},   {"N27", true},  {"N2", true},
        {"N21", false},  {"N25", false}, {"N50", true}, {"N66", false}, {"N46", false},
        {"ff2", false},  {"BOM1", false}, {"N41", false}, {"N23", false}, {"N81", false},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QAction *action = f.main->findChild<QAction *>(it.key());
        QVERIFY(action);
        QVERIFY2(action->isEnabled() == it.value(), qPrintable(it.key()));
    }
    // A disabled command does nothing, not even the permission question.
    f.trigger(QStringLiteral("N21"));
    // QAction::trigger does nothing on a disabled action, so no message and no child window
    // appear.
    QVERIFY(f.messages.messages().isEmpty());
    QVERIFY(f.main->children().isEmpty());
}

void TestMainWindow::commandsFollowLaterRegistrations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("permission");
    QTest::addColumn<QString>("className");
    // For example, N21 opens Tcplk once the clerk holds 3024, giving one tab captioned 产品入库.
    QTest::newRow("child window") << "N21" << "3024" << "Tcplk";
    QTest::newRow("kept dialog") << "N81" << "820" << "Tdjsz";
}

void TestMainWindow::commandsFollowLaterRegistrations()
{
    QFETCH(QString, name);
    QFETCH(QString, permission);
    QFETCH(QString, className);
    MAIN_FIXTURE(f);
    f.grant(permission);
    // commandAction only looks the action up by name; it does not trigger it.
    QAction *action = f.main->commandAction(name);
    QVERIFY(action);
    QVERIFY(!action->isEnabled());

    // A library that registers its windows after the main window was built.
    WindowRegistry &registry = WindowRegistry::instance();
    // The scope guard unregisters the class even if a check fails partway through, so later rows
    // start with the registry as initTestCase left it.
    const auto forget = qScopeGuard([&] { registry.unregister(className); });
    const bool isDialog = className == QLatin1String("Tdjsz");
    // Tdjsz is registered without a preset hook, which the two-argument registerDialog allows.
    if (isDialog)
        registry.registerDialog(className, [](AppContext &, QWidget *parent) { return new CriteriaDialog(parent); });
    else
        registry.registerChild(className, [](AppContext &) { return new ProductReceipt; });
    // Registering after Tmain was built enables the action that already exists.
    QVERIFY(action->isEnabled());
    f.trigger(name);
    QVERIFY(f.messages.messages().isEmpty());
    if (isDialog)
        QCOMPARE(f.dialog(className)->shown, 1);
    else
        QCOMPARE(f.tabs(), QStringList{QStringLiteral("产品入库")});

    registry.unregister(className);
    // Unregistering turns the action off again.
    QVERIFY(!action->isEnabled());
}

void TestMainWindow::refusedCommandOpensNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("permission");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("target"); // a child window caption, or a dialog class
    QTest::newRow("purchase receipt") << "dddd1" << "3014" << "没有权限！" << "采购入库";
    QTest::newRow("stock query") << "N14" << "351" << "没有权限！" << "库存查询";
    QTest::newRow("receipt query") << "N18" << "3031" << "没有权限！" << "Tckcx";
    QTest::newRow("detail report by month") << "N57" << "33311" << "没有权限！" << "Tdjmxbbcx";
    QTest::newRow("movement report") << "N30" << "33721" << "没有权限！" << "Tclbbcx";
    // The data-clear refusal has no full-width exclamation mark, unlike the others.
    QTest::newRow("data clear") << "N2" << "850" << "没有权限" << "Tsjqk";
}

void TestMainWindow::refusedCommandOpensNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, permission);
    QFETCH(QString, refusal);
    QFETCH(QString, target);
    MAIN_FIXTURE(f);
    // Dialog targets are class names starting with T; child targets are Chinese captions.
    const bool isDialog = target.startsWith(QLatin1Char('T'));

    f.trigger(name);
    QCOMPARE(f.messages.texts(), QStringList{refusal});
    // Refusals are information messages, not warnings.
    QCOMPARE(f.messages.messages().constFirst().kind, MessageService::Kind::Information);
    QVERIFY(f.main->children().isEmpty());
    QVERIFY(f.tabs().isEmpty());
    if (isDialog)
        QCOMPARE(f.dialog(target)->shown, 0);

    // Granted at another station: the next try opens, nothing was remembered.
    f.grant(permission);
    f.messages.clear();
    f.trigger(name);
    QVERIFY(f.messages.messages().isEmpty());
    if (isDialog) {
        // The kept dialog is the same object before and after the grant; its count goes from 0 to
        // 1.
        QCOMPARE(f.dialog(target)->shown, 1);
    } else {
        QCOMPARE(f.main->children().size(), 1);
        QCOMPARE(f.tabs(), QStringList{target});
    }
}

void TestMainWindow::criteriaDialogIsKeptAndPreset()
{
    MAIN_FIXTURE(f);
    for (const char *permission : {"33131", "3011", "3021"})
        f.grant(QString::fromLatin1(permission));
    f.trigger(QStringLiteral("N53")); // purchase receipt details by month
    f.trigger(QStringLiteral("N9"));
    f.trigger(QStringLiteral("N22"));
    f.trigger(QStringLiteral("N40")); // hidden, no permission asked
    QVERIFY(f.messages.messages().isEmpty());

    CriteriaDialog *details = f.dialog(QStringLiteral("Tdjmxbbcx"));
    // N53 gives a month-period preset for purchase receipts, whose partner kind gys is captioned
    // 供应商代码.
    QCOMPARE(details->presets.size(), 1);
    QCOMPARE(details->presets[0].kindName, QStringLiteral("采购入库"));
    QCOMPARE(details->presets[0].partnerKind, QStringLiteral("gys"));
    QCOMPARE(details->presets[0].partnerCaption(), QStringLiteral("供应商代码"));
    QCOMPARE(details->presets[0].period, CommandPreset::Period::Months);

    // Both queries went to the one kept dialog, each with its own kind.
    CriteriaDialog *queries = f.dialog(QStringLiteral("Tckcx"));
    // N9 and N22 share one Tckcx instance, so shown counts both, and the presets arrive in trigger
    // order.
    QCOMPARE(queries->shown, 2);
    QCOMPARE(queries->presets.size(), 2);
    QCOMPARE(queries->presets[0].kindName, QStringLiteral("采购入库"));
    QCOMPARE(queries->presets[1].kindName, QStringLiteral("产品入库"));

    CriteriaDialog *movements = f.dialog(QStringLiteral("Tclbbcx"));
    QCOMPARE(movements->presets.size(), 1);
    // N40 still triggers while hidden, because QAction::trigger checks only whether the action is
    // enabled, not whether it is visible.
    QCOMPARE(movements->presets[0].reportName, QStringLiteral("商品物料发出报表"));
    QCOMPARE(movements->presets[0].period, CommandPreset::Period::Dates);
}

void TestMainWindow::masterRecordCommandMarksMenuCaller()
{
    MAIN_FIXTURE(f);
    // A caller mark set elsewhere is overwritten by the menu command's own mark, gsbm.
    f.session().setPickerCaller(QStringLiteral("cglk"));
    f.trigger(QStringLiteral("N3"));
    QCOMPARE(f.session().pickerCaller(), QStringLiteral("gsbm"));
    QCOMPARE(f.tabs(), QStringList{QStringLiteral("公司部门")});
}

void TestMainWindow::openchildKeepsOneWindowAndTab()
{
    MAIN_FIXTURE(f);
    f.grant(QStringLiteral("3014"));
    f.main->show();
    f.trigger(QStringLiteral("dddd1"));
    // value(0) gives nullptr if no child opened, which the next check catches.
    TMIDbase *first = f.main->children().value(0);
    QVERIFY(first);
    f.main->openchild(QStringLiteral("Tkccx"));
    QCOMPARE(f.tabs(), (QStringList{"采购入库", "库存查询"}));
    // The newest window's tab becomes the current one.
    QCOMPARE(f.main->PageC->currentIndex(), 1);

    f.trigger(QStringLiteral("dddd1"));
    QCOMPARE(f.main->children().size(), 2);
    QCOMPARE(f.tabs(), (QStringList{"采购入库", "库存查询"}));
    // Triggering dddd1 again brings the existing receipt to the front and selects its tab, adding
    // no window.
    QCOMPARE(f.main->workArea()->currentSubWindow()->widget(), first);
    QCOMPARE(f.main->PageC->currentIndex(), 0);
    // The typed openchild finds the same instance by its class, again without creating one.
    QCOMPARE(f.main->openchild<PurchaseReceipt>(), first);
    QCOMPARE(f.main->children().size(), 2);
}

// The stock query, the journal lists and the master record windows refresh
// when the clerk comes back to them from another child window; a dialog
// closing over them, or their own first showing, is no coming back.
void TestMainWindow::childComesBackOnlyFromAnotherChild()
{
    MAIN_FIXTURE(f);
    f.main->show();
    f.main->activateWindow();
    // Waits for real activation, so the subwindow activations below happen inside an active
    // top-level window.
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    TMIDbase *query = f.main->openchild(QStringLiteral("Tkccx"));
    QVERIFY(query);
    QSignalSpy queryBack(query, &TMIDbase::cameBack);
    // Pending events are processed first, so any signal from the first showing would already be
    // counted by now.
    QCoreApplication::processEvents();
    QCOMPARE(queryBack.size(), 0);

    TMIDbase *departments = f.main->openchild(QStringLiteral("Tgsbm"));
    QVERIFY(departments);
    QSignalSpy departmentsBack(departments, &TMIDbase::cameBack);
    f.main->openchild(QStringLiteral("Tkccx"));
    // Reopening Tkccx while departments is in front brings the existing query forward and counts
    // as one coming back; departments gets nothing.
    QCOMPARE(queryBack.size(), 1);
    QCOMPARE(departmentsBack.size(), 0);

    QDialog dialog(f.main.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    // After the dialog closes and the main window is active again, the query is still in front,
    // yet its count stays at 1.
    QCOMPARE(f.main->workArea()->activeSubWindow()->widget(), query);
    QCOMPARE(queryBack.size(), 1);

    f.main->openchild(QStringLiteral("Tgsbm"));
    // Coming back to departments from the query counts for departments only.
    QCOMPARE(departmentsBack.size(), 1);
    QCOMPARE(queryBack.size(), 1);
}

void TestMainWindow::tabsFollowWindows()
{
    MAIN_FIXTURE(f);
    f.main->show();
    TMIDbase *receipt = f.main->openchild(QStringLiteral("Tcglk"));
    TMIDbase *query = f.main->openchild(QStringLiteral("Tkccx"));
    QCOMPARE(f.main->workArea()->currentSubWindow()->widget(), query);

    // Choosing a tab fronts its window.
    f.main->PageC->setCurrentIndex(0);
    QCOMPARE(f.main->workArea()->currentSubWindow()->widget(), receipt);

    // The button left of the tabs closes the active window, and its tab goes.
    QTest::mouseClick(f.main->SpeedButton1, Qt::LeftButton);
    // Closing finishes through the event loop, so QTRY_ retries until the tabs and child list
    // catch up.
    QTRY_COMPARE(f.tabs(), QStringList{QStringLiteral("库存查询")});
    QTRY_COMPARE(f.main->children(), QList<TMIDbase *>{query});

    // A window that closes itself takes its tab and frame along.
    QPointer<TMIDbase> closing(query);
    query->close();
    // The QPointer clears only when the object is deleted, so closing destroys the window rather
    // than just hiding it.
    QTRY_VERIFY(!closing);
    QVERIFY(f.tabs().isEmpty());
    QTRY_VERIFY(f.main->workArea()->subWindowList().isEmpty());
    QVERIFY(f.messages.messages().isEmpty());

    // Closed means gone: the next open makes a fresh window with a tab.
    QVERIFY(f.main->openchild(QStringLiteral("Tkccx")));
    QCOMPARE(f.tabs(), QStringList{QStringLiteral("库存查询")});
}

void TestMainWindow::removetabTakesFirstMatchTrimmed()
{
    MAIN_FIXTURE(f);
    for (const char *caption : {"甲", "乙", "甲"})
        f.main->addtab(QString::fromUtf8(caption));
    // The argument is trimmed and only the first of the two 甲 tabs is removed. The unknown caption
    // 丙 leaves the tabs unchanged.
    f.main->removetab(QStringLiteral("  甲 "));
    QCOMPARE(f.tabs(), (QStringList{"乙", "甲"}));
    f.main->removetab(QStringLiteral("丙"));
    QCOMPARE(f.tabs(), (QStringList{"乙", "甲"}));
}

void TestMainWindow::speedButtonWithoutChildAsksToQuit_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps the program") << false;
    QTest::newRow("yes quits") << true;
}

void TestMainWindow::speedButtonWithoutChildAsksToQuit()
{
    QFETCH(bool, yes);
    MAIN_FIXTURE(f);
    f.main->show();
    // answerNext sets the reply to the next question, so no real message box blocks the test.
    f.messages.answerNext(yes ? MessageService::Answer::Yes : MessageService::Answer::No);
    // With no child window open, the close button asks whether to quit the program instead of
    // closing a window.
    QTest::mouseClick(f.main->SpeedButton1, Qt::LeftButton);
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages()[0].kind, MessageService::Kind::Question);
    QCOMPARE(f.messages.messages()[0].text, QStringLiteral("请确认要退出该系统 ? "));
    QCOMPARE(f.messages.messages()[0].caption, QStringLiteral("启衡仓库"));
    // Quitting asks once, not again on the way out.
    QCOMPARE(f.main->isVisible(), !yes);
}

void TestMainWindow::quitQuestionOnlyAfterLogin_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("logged in") << "admin" << false << true;
    QTest::newRow("cancelled") << "" << true << false;
    QTest::newRow("three failures") << "wrong" << false << false;
}

void TestMainWindow::quitQuestionOnlyAfterLogin()
{
    QFETCH(QString, password);
    QFETCH(bool, cancel);
    QFETCH(bool, loggedIn);
    MAIN_FIXTURE(f);
    f.session().clear();
    // Tboot maps to Board only for this test, so the board opened after a login can be counted.
    // The guard removes the mapping again.
    WindowRegistry::instance().registerChild(QStringLiteral("Tboot"), [](AppContext &) { return new Board; });
    const auto forget = qScopeGuard([] { WindowRegistry::instance().unregister(QStringLiteral("Tboot")); });

    // Each timer makes one attempt while the dialog is visible. After it has been accepted or
    // cancelled, the remaining timers find it hidden and return.
    const auto typeIn = [&] {
        Tlogin *login = f.main->login();
        if (!login || !login->isVisible())
            return;
        login->usercode->setText(QStringLiteral("admin"));
        login->password->setText(password);
        QTest::mouseClick(cancel ? login->BitBtn2 : login->BitBtn1, Qt::LeftButton);
    };
    // The three zero timers are queued before runlogin and fire inside the login dialog's event
    // loop. For the failure row, that is exactly the three attempts that reject the dialog.
    for (int attempt = 0; attempt < 3; ++attempt)
        QTimer::singleShot(0, f.main.get(), typeIn);
    // runlogin reports whether a user logged in, which only the admin row does.
    QCOMPARE(f.main->runlogin(), loggedIn);

    if (loggedIn) {
        // Status field 0 stays empty and field 1 names the logged-in user.
        QCOMPARE(f.main->statusText(0), QString());
        QCOMPARE(f.main->statusText(1), QStringLiteral("当前用户 : admin   系统管理员"));
        f.main->show();
        // The board opens once the event loop runs, after the window is up.
        QVERIFY(f.main->children().isEmpty());
        QTRY_COMPARE(f.main->children().size(), 1);
        QCOMPARE(f.tabs(), QStringList{QStringLiteral("系统导航")});
    } else {
        QCOMPARE(f.main->statusText(1), QString());
        // Gives queued events a chance to run, showing that no board opens without a login.
        QTest::qWait(20);
        QVERIFY(f.main->children().isEmpty());
    }
    f.messages.clear();
    if (loggedIn)
        f.messages.answerNext(MessageService::Answer::No);
    f.main->close();
    // The quit question comes only when a user is logged in; otherwise closing asks nothing.
    if (loggedIn) {
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请确认要退出该系统 ? ")});
        QVERIFY(f.main->isVisible()); // answered No
    } else {
        QVERIFY(f.messages.messages().isEmpty());
    }
}

void TestMainWindow::aboutIsShownModally()
{
    MAIN_FIXTURE(f);
    QList<QWidget *> seen;
    // Records whichever modal widget is active when the timer fires, nullptr included, and closes
    // it.
    const auto closeModal = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        seen << modal;
        if (modal)
            modal->close();
    };
    // The timer is queued before the trigger, so it fires inside the modal event loop that the
    // about box runs.
    QTimer::singleShot(0, closeModal);
    f.trigger(QStringLiteral("N27"));
    QTimer::singleShot(0, closeModal);
    f.trigger(QStringLiteral("N27"));
    QCOMPARE(seen.size(), 2);
    auto *about = qobject_cast<Tgy *>(seen[0]);
    QVERIFY(about);
    // Both triggers show the same Tgy object, which the dispatcher keeps.
    QCOMPARE(seen[1], seen[0]);
    QCOMPARE(about->windowTitle(), QStringLiteral("关于我们"));
    QCOMPARE(about->size(), QSize(499, 331));
    QVERIFY(f.messages.messages().isEmpty());
}

void TestMainWindow::controlsAsAScreenReaderReadsThem()
{
    MAIN_FIXTURE(f);
    f.main->show();
    f.main->openchild(QStringLiteral("Tcglk"));
    // The list is built a second time only so the failure message can name the controls.
    QVERIFY2(unnamedControls(f.main.get()).isEmpty(), qPrintable(unnamedControls(f.main.get()).join(QStringLiteral(", "))));
    QCOMPARE(accessibleName(f.main->SpeedButton1), QStringLiteral("关闭当前窗口"));

    // The about window is one picture; its texts are there for a screen reader too.
    auto *about = qobject_cast<Tgy *>(f.main->dispatcher().dialog(QStringLiteral("Tgy")));
    QVERIFY(about);
    auto *picture = about->findChild<QWidget *>(QStringLiteral("picture"));
    QVERIFY(picture);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("启衡仓库管理系统"));
    const QString description = read->text(QAccessible::Description);
    // The description must contain each of these texts; their order is not checked.
    for (const char *text : {"仓库与库存管理", "九类出入库单据与库存结存", "用户权限与会计期间", "启衡软件  版权所有"})
        QVERIFY2(description.contains(QString::fromUtf8(text)), text);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
