/*
 * Checks, for each database engine, that three administration menu commands refuse a clerk who
 * lacks the permission and open their window once it is granted. The fixture inserts user 2 with
 * no grants, makes that user current and builds a main window. closeModal queues a zero-delay
 * timer that records and closes whatever modal widget is active when the event loop next runs, so
 * a dialog opened by trigger() is closed from inside its own exec().
 */
#include "admin/adminwindows.h"
#include "data/sqlexec.h"
#include "shell/commanddispatcher.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// A clerk without grants in front of the main window.
struct MenuFixture : ShellTestEnvironment
{
    explicit MenuFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // Nothing more is built when the database reported an error, so main stays null.
        if (!database.errorText().isEmpty())
            return;
        Sql::exec(database.db(), QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd) VALUES (2, 'li', 'li', '')"));
        session().setCurrentUser(UserRecord{2, QStringLiteral("li"), QStringLiteral("李四")});
        main = std::make_unique<Tmain>(context);
    }
    void grant(int permission)
    {
        // Inserts a grant row for user 2, with the permission number bound as a parameter.
        Sql::exec(database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (2, ?)"), {permission});
    }

    std::unique_ptr<Tmain> main;
};

#define MENU_FIXTURE(name) SHELL_FIXTURE(MenuFixture, name)

} // namespace

class TestAdminMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // Registers the admin windows once, before any main window is built, so their actions start
    // enabled.
    void initTestCase() { registerAdminWindows(WindowRegistry::instance()); }

    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
};

void TestAdminMenu::commandsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("permission");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // Tuseqx is checked as a child window, the other two as dialogs.
    QTest::newRow("用户权限") << QStringLiteral("N25") << 810 << QStringLiteral("Tuseqx") << QStringLiteral("用户及权限管理");
    QTest::newRow("月历设置") << QStringLiteral("N13") << 840 << QStringLiteral("Tmdatecx") << QStringLiteral("报表月历查询");
    QTest::newRow("数据清空") << QStringLiteral("N2") << 850 << QStringLiteral("Tsjqk") << QStringLiteral("数据清空");
}

void TestAdminMenu::commandsOpenTheirWindows()
{
    QFETCH(QString, command);
    QFETCH(int, permission);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    MENU_FIXTURE(f);
    QAction *action = f.main->commandAction(command);
    QVERIFY(action);
    // Enabled only means the window is registered; permission is checked when the action runs.
    QVERIFY(action->isEnabled());
    QString shown;
    const auto closeModal = [&] {
        QTimer::singleShot(0, f.main.get(), [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                modal->close();
            }
        });
    };

    closeModal();
    action->trigger();
    // Without the grant, the only effect is the refusal message: no child opens, and the queued
    // timer finds no modal widget.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有权限")});
    QVERIFY(f.main->children().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(shown.isEmpty());

    // Granted at another station: the next try counts it.
    f.grant(permission);
    f.messages.clear();
    closeModal();
    action->trigger();
    QVERIFY(f.messages.texts().isEmpty());
    // Tuseqx opens as a child with its tab; the others run as modal dialogs that the timer records
    // and closes, and the dispatcher still holds them for the caption check.
    if (window == QLatin1String("Tuseqx")) {
        QCOMPARE(f.main->children().size(), 1);
        QCOMPARE(f.main->children().constFirst()->windowClass(), window);
        QCOMPARE(f.main->PageC->tabText(0), caption);
    } else {
        QCOMPARE(shown, window);
        QCOMPARE(f.main->dispatcher().dialog(window)->windowTitle(), caption);
    }
}

QTEST_MAIN(TestAdminMenu)
#include "tst_adminmenu.moc"
