/*
 * Qt Test cases for the Tdjsz price settings dialog, each run once per database engine row. Every
 * test builds a SettingsFixture (a logged-in clerk and a CK_djsz row 4 whose six settings all
 * differ), then drives the dialog's pages, price and cost groups and OK/Cancel buttons. It
 * compares the CK_djsz table before and after, and the messages recorded in f.messages. storedRows
 * and shown flatten the table and the screen into strings, so a whole state is checked with one
 * QCOMPARE. openOnTab blocks in a modal loop, so ModalWatcher must be armed before the call; its
 * zero-delay timer then runs inside that loop, notes the dialog and its page, and cancels it.
 */
#include "data/sqlexec.h"
#include "documents/documentswindows.h"
#include "documents/tdjsz.h"
#include "shell/commanddispatcher.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// The information text expected after every successful save; the refusal in
// refusedSaveSaysWhyAndKeepsTheDialog shows an error instead.
const QString Done = QStringLiteral("设置完成，请退出系统，重新进入！");

// The flags and sources of every settings row, one text per row.
QStringList storedRows(const QSqlDatabase &db)
{
    // Each row becomes its column values joined by single spaces, for example ID 1 reads "1 0 1 99
    // 1 0 0" after the save in savesEveryRowAsShown.
    QStringList rows;
    // ORDER BY ID keeps the list order fixed, so a test can copy the list and replace one entry by
    // index, as expected[0] does for ID 1.
    for (const Sql::Row &row :
         Sql::rows(db, QStringLiteral("SELECT ID, djsl, djxg, slly, cbdjsl, cbdjxg, cbslly FROM CK_djsz ORDER BY ID"))) {
        QStringList values;
        for (const QString &column : row.columns())
            values << row.text(column);
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

// What a price group shows: "<必须输入> <手工修改> <来源>", 0 for 是 and 1 for 否.
QString shown(const Tdjsz::PriceGroup &group)
{
    // checkedId() of each button group is compared against the stored flag, so the fixture's row 4
    // (djsl 1, djxg 0, slly 1) reads "1 0 物料销售价格". The source is the combo's current text, which
    // is empty when no entry is current.
    return QStringLiteral("%1 %2 %3")
        .arg(group.required->checkedId())
        .arg(group.editable->checkedId())
        .arg(group.source->currentText());
}

QString accessibleName(QWidget *widget)
{
    // Returns an empty string when the widget has no accessible interface, so the comparison fails
    // instead of dereferencing null.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A clerk logged in, granted the price settings unless told otherwise.
struct SettingsFixture : ShellTestEnvironment
{
    explicit SettingsFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // When the engine could not be opened, nothing is inserted into it.
        if (!database.errorText().isEmpty())
            return;
        // User 2 is inserted and made current, so grant() can attach a right to this same user.
        Sql::exec(database.db(), QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd) VALUES (2, 'li', 'li', '')"));
        session().setCurrentUser(UserRecord{2, QStringLiteral("li"), QStringLiteral("李四")});
        // The sales issue row with every answer told apart.
        Sql::exec(database.db(), QStringLiteral("UPDATE CK_djsz SET djsl = 1, djxg = 0, slly = 1, cbdjsl = 0, cbdjxg = 1, "
                                                "cbslly = 99 WHERE ID = 4"));
    }
    // Adds right 820 for user 2, the row whose absence makes openOnTab answer 没有权限. Tests that
    // check the refusal call it only after the refused attempt.
    void grant() { Sql::exec(database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (2, 820)")); }
    QSqlDatabase db() const { return database.db(); }
};

// Declares a SettingsFixture named `name` through the shell's fixture macro, for the engine of the
// current data row.
#define SETTINGS_FIXTURE(name) SHELL_FIXTURE(SettingsFixture, name)

// Closes the modal dialog as soon as it is up, remembering it and its page.
struct ModalWatcher
{
    // A QPointer reads null once the dialog is deleted, so a test can tell whether a second
    // opening reused the same object.
    QPointer<QWidget> seen;
    QString page;

    // Call before the blocking open: the zero-delay timer fires from the modal dialog's own event
    // loop once it is running. Each call covers one opening only, and the timer is dropped if
    // `context` is destroyed first.
    void arm(QObject *context)
    {
        QTimer::singleShot(0, context, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // Only a Tdjsz is recorded. Any other modal widget is just closed, so `seen` stays as
            // it was.
            if (auto *dialog = qobject_cast<Tdjsz *>(modal)) {
                seen = dialog;
                page = dialog->PageControl1->tabText(dialog->PageControl1->currentIndex());
                // Cancel ends the modal loop, so the call that opened the dialog returns to the
                // test.
                dialog->cancelButton->click();
            } else if (modal) {
                modal->close();
            }
        });
    }
};

} // namespace

class TestTdjsz : public QObject
{
    Q_OBJECT

private slots:
    // Adds one data row per database engine, so every test below runs on each engine.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // Registers the document windows before any test, so openOnTab and the menu command can create
    // the dialog.
    void initTestCase() { registerDocumentsWindows(WindowRegistry::instance()); }

    void pagesAndGroups();
    void opensOnTheSalesIssuePage();
    void savesEveryRowAsShown();
    void unknownSourceShowsEmptyAndIsKept();
    void cancelWritesNothing();
    void refusedSaveSaysWhyAndKeepsTheDialog();
    void openOnTabAsksPermission();
    void menuAndDocumentWindowsShareOneDialog();
};

void TestTdjsz::pagesAndGroups()
{
    SETTINGS_FIXTURE(f);
    Tdjsz dialog(f.context);
    dialog.show();

    QCOMPARE(dialog.windowTitle(), QStringLiteral("单据价格设置"));
    QStringList pages;
    for (int i = 0; i < dialog.PageControl1->count(); ++i)
        pages << dialog.PageControl1->tabText(i);
    QCOMPARE(pages, (QStringList{"采购入库", "产品入库单", "其它入库", "销售出库", "生产领料", "其它出库", "盘盈入库",
                                 "盘亏出库", "调拨单据"}));

    QStringList groups;
    // Groups are looked up by CK_djsz ID, not by tab: the ninth page (调拨单据) uses ID 7, and the
    // stock-take pages use IDs 9 and 10.
    for (const int id : {1, 2, 3, 4, 5, 6, 9, 10, 7})
        groups << dialog.priceGroup(id).box->title();
    groups << dialog.costGroup(4).box->title();
    QCOMPARE(groups, (QStringList{"入库单价", "入库单价", "入库单价", "销售单价", "出库单价", "出库单价", "入库单价",
                                  "出库单价", "单价", "销售成本价"}));
    // Only the sales issue row (ID 4) has a cost group; asking for any other ID gives a group with
    // a null box.
    QVERIFY(!dialog.costGroup(1).box);

    // Every list offers the whole catalogue in its order.
    const Tdjsz::PriceGroup transfer = dialog.priceGroup(7);
    QStringList sources;
    for (int i = 0; i < transfer.source->count(); ++i)
        sources << transfer.source->itemText(i) + QLatin1Char('=') + transfer.source->itemData(i).toString();
    QCOMPARE(sources, (QStringList{"无=0", "物料销售价格=1", "最近采购单价=2", "按计价方法=99"}));

    // On Linux a list's accessible name is its current entry; its caption
    // comes from its label and its group box.
    QCOMPARE(transfer.source->accessibleName(), QStringLiteral("价格来源"));
    QStringList labels;
    for (const auto &[label, relation] : QAccessible::queryAccessibleInterface(transfer.source)->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    // A list can be related to the same label more than once, so duplicates are removed and the
    // names sorted before comparing.
    labels.removeDuplicates();
    labels.sort();
    QCOMPARE(labels, (QStringList{QStringLiteral("价格来源："), QStringLiteral("单价")}));
    QCOMPARE(accessibleName(transfer.required->button(0)), QStringLiteral("是否必须输入 是"));
    QCOMPARE(accessibleName(transfer.editable->button(1)), QStringLiteral("是否手工修改 否"));
    QCOMPARE(accessibleName(dialog.okButton), QStringLiteral("确定"));
    QCOMPARE(accessibleName(dialog.cancelButton), QStringLiteral("取消"));
    QCOMPARE(accessibleName(dialog.PageControl1), QStringLiteral("单据类型"));
}

void TestTdjsz::opensOnTheSalesIssuePage()
{
    SETTINGS_FIXTURE(f);
    Tdjsz dialog(f.context);
    // The tab is set before show(), so the dialog opens directly on 销售出库.
    dialog.setTabIndex(3);
    dialog.show();

    QCOMPARE(dialog.PageControl1->tabText(dialog.PageControl1->currentIndex()), QStringLiteral("销售出库"));
    QCOMPARE(shown(dialog.priceGroup(4)), QStringLiteral("1 0 物料销售价格"));
    QCOMPARE(shown(dialog.costGroup(4)), QStringLiteral("0 1 按计价方法"));
    // The stock-take pages each show their own row.
    Sql::exec(f.db(), QStringLiteral("UPDATE CK_djsz SET djsl = 0, slly = 0 WHERE ID = 9"));
    Sql::exec(f.db(), QStringLiteral("UPDATE CK_djsz SET djxg = 1 WHERE ID = 10"));
    dialog.hide();
    dialog.show();
    QCOMPARE(shown(dialog.priceGroup(9)), QStringLiteral("0 0 无"));
    QCOMPARE(shown(dialog.priceGroup(10)), QStringLiteral("1 1 按计价方法"));
    QVERIFY(f.messages.texts().isEmpty());
}

void TestTdjsz::savesEveryRowAsShown()
{
    SETTINGS_FIXTURE(f);
    Tdjsz dialog(f.context);
    dialog.show();
    // The snapshot is taken after show(), so it holds what the dialog loaded and displays.
    const QStringList before = storedRows(f.db());

    // Changed behind the dialog's back: the save writes what was shown.
    Sql::exec(f.db(), QStringLiteral("UPDATE CK_djsz SET djsl = 0, djxg = 1, slly = 0 WHERE ID = 9"));
    Sql::exec(f.db(), QStringLiteral("UPDATE CK_djsz SET cbdjxg = 0, cbslly = 0 WHERE ID = 4"));
    // The one change made on screen, on the first page.
    const Tdjsz::PriceGroup purchase = dialog.priceGroup(1);
    purchase.editable->button(1)->click();
    // Source data are strings, so "99" selects 按计价方法. Together with clicking 否 on 手工修改 this turns
    // row 1 into "1 0 1 99 1 0 0".
    purchase.source->setCurrentIndex(purchase.source->findData(QStringLiteral("99")));

    dialog.okButton->click();

    QStringList expected = before;
    expected[0] = QStringLiteral("1 0 1 99 1 0 0");
    QCOMPARE(storedRows(f.db()), expected);
    QCOMPARE(f.messages.texts(), QStringList{Done});
    QCOMPARE(f.messages.messages().constFirst().kind, MessageService::Kind::Information);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestTdjsz::unknownSourceShowsEmptyAndIsKept()
{
    SETTINGS_FIXTURE(f);
    // Source 42 is not in the catalogue, so the list shows no entry (index -1).
    Sql::exec(f.db(), QStringLiteral("UPDATE CK_djsz SET slly = 42, djsl = 0 WHERE ID = 10"));
    Tdjsz dialog(f.context);
    dialog.show();

    const Tdjsz::PriceGroup loss = dialog.priceGroup(10);
    QCOMPARE(loss.source->currentIndex(), -1);
    QCOMPARE(loss.source->currentText(), QString());
    // Only the required flag is changed. After saving, djsl reads 1 while slly still holds 42, so
    // an unlisted source survives the write.
    loss.required->button(1)->click();
    dialog.okButton->click();

    const std::optional<Sql::Row> row =
        Sql::firstRow(f.db(), QStringLiteral("SELECT djsl, slly FROM CK_djsz WHERE ID = 10"));
    QCOMPARE(row->integer(QStringLiteral("djsl")), 1);
    QCOMPARE(row->integer(QStringLiteral("slly")), 42);
    QCOMPARE(f.messages.texts(), QStringList{Done});
}

void TestTdjsz::cancelWritesNothing()
{
    SETTINGS_FIXTURE(f);
    const QStringList before = storedRows(f.db());
    Tdjsz dialog(f.context);
    dialog.show();
    dialog.priceGroup(2).required->button(0)->click();
    // Both a price group and the cost group are changed; after Cancel the table must match the
    // snapshot taken before the dialog opened.
    dialog.costGroup(4).source->setCurrentIndex(0);

    dialog.cancelButton->click();

    QCOMPARE(storedRows(f.db()), before);
    QVERIFY(f.messages.texts().isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestTdjsz::refusedSaveSaysWhyAndKeepsTheDialog()
{
    SETTINGS_FIXTURE(f);
    Tdjsz dialog(f.context);
    dialog.show();
    dialog.priceGroup(1).required->button(1)->click();
    // Row 9 is removed while the dialog is open. The save must then write nothing, not even row
    // 1's change, name the missing ID in an error, and leave the dialog open.
    Sql::exec(f.db(), QStringLiteral("DELETE FROM CK_djsz WHERE ID = 9"));
    const QStringList before = storedRows(f.db());

    dialog.okButton->click();

    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("单据设置（ID 9）不存在，设置未保存。")});
    QCOMPARE(f.messages.messages().constFirst().kind, MessageService::Kind::Error);
    QCOMPARE(storedRows(f.db()), before);
    QVERIFY(dialog.isVisible());
}

void TestTdjsz::openOnTabAsksPermission()
{
    SETTINGS_FIXTURE(f);
    QWidget documentWindow;
    ModalWatcher watcher;

    // The watcher's timer runs in the processEvents below, when no dialog is up, so it cannot
    // catch a later opening.
    watcher.arm(&documentWindow);
    QVERIFY(!Tdjsz::openOnTab(f.context, &documentWindow, 8));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有权限")});
    QCoreApplication::processEvents();
    QVERIFY(!watcher.seen);

    f.grant();
    f.messages.clear();
    watcher.arm(&documentWindow);
    // Tab index 8 is the ninth page, 调拨单据.
    QVERIFY(Tdjsz::openOnTab(f.context, &documentWindow, 8));
    QCOMPARE(watcher.page, QStringLiteral("调拨单据"));
    QVERIFY(f.messages.texts().isEmpty());
    QPointer<QWidget> first = watcher.seen;

    // The window that asked keeps the one dialog.
    watcher.arm(&documentWindow);
    // A second call from the same window opens the same dialog object on the new page: `first` is
    // still alive and equals the one seen now.
    QVERIFY(Tdjsz::openOnTab(f.context, &documentWindow, 3));
    QCOMPARE(watcher.page, QStringLiteral("销售出库"));
    QVERIFY(first);
    QCOMPARE(watcher.seen.data(), first.data());
}

void TestTdjsz::menuAndDocumentWindowsShareOneDialog()
{
    SETTINGS_FIXTURE(f);
    f.grant();
    Tmain main(f.context);
    // N81 is the menu command for the price settings; after grant() it must be enabled.
    QAction *command = main.commandAction(QStringLiteral("N81"));
    QVERIFY(command);
    QVERIFY(command->isEnabled());
    ModalWatcher watcher;

    // A document window opens it on its page; the menu then shows that page again.
    watcher.arm(&main);
    // Opened first from the window on tab 8. The menu command then shows the same object, still on
    // 调拨单据, and the dispatcher holds it under "Tdjsz".
    QVERIFY(Tdjsz::openOnTab(f.context, &main, 8));
    QCOMPARE(watcher.page, QStringLiteral("调拨单据"));
    QWidget *fromDocument = watcher.seen;

    watcher.arm(&main);
    command->trigger();
    QCOMPARE(watcher.page, QStringLiteral("调拨单据"));
    QCOMPARE(watcher.seen.data(), fromDocument);
    QCOMPARE(main.dispatcher().dialog(QStringLiteral("Tdjsz")), fromDocument);
    QVERIFY(f.messages.texts().isEmpty());
}

QTEST_MAIN(TestTdjsz)
#include "tst_tdjsz.moc"
