/*
 * Checks that the board's red-entry buttons open the stock document windows in red mode, once for
 * each database engine. RedEntryFixture creates a new clerk, makes them the session user, shows
 * the main window and opens the board with the ff2 command. Its helpers find a board button by its
 * accessible name, the first document window among the main window's children, and the window in
 * the active MDI frame. Each test writes grants straight into the database, so the order of steps
 * matters: first the refusal, then the grant, then the same button again. verifyRed checks every
 * red indicator together.
 */
#include "documents/documentswindows.h"
#include "documents/linegridmodel.h"
#include "documents/tdocumentwindow.h"
#include "shell/boardlayout.h"
#include "shell/shellwindows.h"
#include "shell/tboot.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"
#include "widgets/timagebutton.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

namespace {

// A clerk in front of the main window with the board and the real document windows.
struct RedEntryFixture : ShellTestEnvironment
{
    explicit RedEntryFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // If the test database failed to open, construction stops here and main stays null, so
        // none of the helpers below may be used.
        if (!database.errorText().isEmpty())
            return;
        clerk = Builders(database.db()).user(QStringLiteral("li"), QStringLiteral("李四"), QString());
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
        main = std::make_unique<Tmain>(context);
        main->resize(1280, 900);
        main->show();
        // ff2 opens the board. RED_FIXTURE fails the test if board() then finds none.
        main->runcommand(QStringLiteral("ff2"));
    }
    Tboot *board() const { return main->findChild<Tboot *>(); }
    // Matches on the accessible name, not the object name, so a row's Chinese caption is enough.
    // It returns the first match among the board's descendants, or nullptr.
    Timagebutton *button(const QString &name) const
    {
        for (Timagebutton *button : board()->findChildren<Timagebutton *>()) {
            if (QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name) == name)
                return button;
        }
        return nullptr;
    }
    // Walks the main window's child list in order and returns the first TDocumentWindow. With one
    // document open, that is the one; nullptr means nothing opened.
    TDocumentWindow *document() const
    {
        for (TMIDbase *child : main->children()) {
            if (auto *window = qobject_cast<TDocumentWindow *>(child))
                return window;
        }
        return nullptr;
    }
    // Returns the window in front as the clerk sees it: the widget of the active MDI frame, or
    // nullptr when no frame is active.
    TMIDbase *front() const
    {
        const QMdiSubWindow *active = main->workArea()->activeSubWindow();
        return active ? qobject_cast<TMIDbase *>(active->widget()) : nullptr;
    }

    Builders::Record clerk;
    std::unique_ptr<Tmain> main;
};

#define RED_FIXTURE(name)                                                                                              \
    SHELL_FIXTURE(RedEntryFixture, name);                                                                              \
    QVERIFY(name.board())

// Red must show everywhere at once: the window state, both checkable actions, the red label and
// the line grid model. colourToggled stays false because the red came from the board, not from the
// clerk.
void verifyRed(TDocumentWindow *window)
{
    QVERIFY(window->isRed());
    QVERIFY(!window->colourToggled());
    QVERIFY(window->redAction->isChecked());
    QVERIFY(!window->blueAction->isChecked());
    QVERIFY(window->redLabel->isVisibleTo(window));
    QVERIFY(window->lines->isRed());
}

} // namespace

class TestBoardRedEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void initTestCase()
    {
        registerShellWindows(WindowRegistry::instance());
        registerDocumentsWindows(WindowRegistry::instance());
    }

    void redButtonOpensTheDocumentRed_data();
    void redButtonOpensTheDocumentRed();
    void openDocumentComesForwardRed();
};

void TestBoardRedEntry::redButtonOpensTheDocumentRed_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("permission");
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("purchase receipt") << 1 << "红字采购入库" << 3014 << "Tcglk";
    QTest::newRow("product receipt") << 1 << "红字产品入库" << 3024 << "Tcplk";
    QTest::newRow("other receipt") << 1 << "红字其它入库" << 3034 << "Tqtlk";
    QTest::newRow("sales issue") << 2 << "红字销售出库" << 3044 << "Txsck";
    QTest::newRow("production requisition") << 2 << "红字生产领料" << 3054 << "Tscck";
    QTest::newRow("other issue") << 2 << "红字其它出库" << 3064 << "Tqtck";
}

void TestBoardRedEntry::redButtonOpensTheDocumentRed()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(int, permission);
    QFETCH(QString, windowClass);
    RED_FIXTURE(f);
    // In the rows, receipt buttons sit on page 1 and issue buttons on page 2. The page is chosen
    // before the button is looked up.
    f.board()->pageButtonClick(page);
    Timagebutton *red = f.button(button);
    QVERIFY(red);

    // The other rights of the kind do not stand in for the right to enter.
    Builders(f.database.db()).grant(f.clerk.id, {permission - 3, permission - 2, permission - 1, permission + 2});
    // For the 3014 row, the clerk now holds 3011, 3012, 3013 and 3016 but not 3014. The click must
    // therefore bring only the refusal and open no window.
    QTest::mouseClick(red, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有权限！")});
    QVERIFY(!f.document());

    f.messages.clear();
    // The row's own right is enough on its own. The message list was cleared first, so the check
    // below sees only this click.
    Builders(f.database.db()).grant(f.clerk.id, {permission});
    QTest::mouseClick(red, Qt::LeftButton);
    QVERIFY(f.messages.messages().isEmpty());
    TDocumentWindow *window = f.document();
    QVERIFY(window);
    QCOMPARE(window->windowClass(), windowClass);
    QCOMPARE(f.front(), window);
    verifyRed(window);
}

// A purchase receipt already open in blue is reused, not duplicated, when its red button is
// pressed on the board.
void TestBoardRedEntry::openDocumentComesForwardRed()
{
    RED_FIXTURE(f);
    Builders(f.database.db()).grant(f.clerk.id, {3014});
    // dddd1 opens the purchase receipt from the menu, in its normal, non-red mode.
    f.main->runcommand(QStringLiteral("dddd1"));
    TDocumentWindow *window = f.document();
    QVERIFY(window);
    QVERIFY(!window->isRed());
    f.main->openchild(QStringLiteral("Tboot"));
    QCOMPARE(f.front(), f.board());

    QTest::mouseClick(f.button(QStringLiteral("红字采购入库")), Qt::LeftButton);
    QCOMPARE(f.document(), window);
    // Two children and two tabs: the board and the one document, with no second document window.
    QCOMPARE(f.main->children().size(), 2);
    QCOMPARE(f.main->PageC->count(), 2);
    QCOMPARE(f.front(), window);
    verifyRed(window);
    // Blue again by the clerk's own press: that counts as the clerk's change.
    window->pressBlue();
    QVERIFY(!window->isRed());
    QVERIFY(window->colourToggled());
}

QTEST_MAIN(TestBoardRedEntry)
#include "tst_boardredentry.moc"
