/*
 * Tests unit handling at three levels: UnitStore's checks and ordering, the add and properties
 * dialogs Tjldwtj and Tjsdwsx, and the list window Tjldw with its permission checks. UnitFixture
 * extends ShellTestEnvironment, replaces all units with U1 and U2, and makes a clerk with no qxsz
 * rows the session user. Tests grant permission numbers before opening the window. Because a modal
 * dialog's exec blocks the action that opens it, onNextModal must be scheduled before that action
 * is triggered.
 */
#include "data/sqlexec.h"
#include "masterdata/tjldw.h"
#include "masterdata/tjldwgl.h"
#include "masterdata/tjldwtj.h"
#include "masterdata/tjsdwsx.h"
#include "masterdata/unitstore.h"
#include "tests/shell/shelltestenvironment.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Used both as the tuser FID and as qxsz.xh, so grant rows belong to the session user.
constexpr int ClerkId = 7;

// A clerk holding the unit permissions a test gives, on a database whose
// only units are U1 (个, sequence 2) and U2 (箱, sequence 1).
struct UnitFixture : ShellTestEnvironment
{
    // When the database reported an error, seeding is skipped so that no SQL runs against it.
    explicit UnitFixture(DatabaseKind kind) : ShellTestEnvironment(kind)
    {
        if (!database.errorText().isEmpty())
            return;
        QSqlDatabase db = database.db();
        Sql::exec(db, QStringLiteral("DELETE FROM tjldw"));
        // Sequence xs puts U2 (1) before U1 (2), the order most tests expect from the store and
        // the grid.
        Sql::exec(db, QStringLiteral("INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES (1, 'U1', ?, 2), (2, 'U2', ?, 1)"),
                  {QStringLiteral("个"), QStringLiteral("箱")});
        Sql::exec(db, QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (?, 'li', ?, '', FALSE)"),
                  {ClerkId, QStringLiteral("李四")});
        // The clerk starts with no qxsz rows, which is why viewPermissionClosesTheWindow sees the
        // view refused.
        session().setCurrentUser(UserRecord{ClerkId, QStringLiteral("li"), QStringLiteral("李四")});
    }

    // Each number becomes one qxsz row for the clerk; granting the same number twice inserts two
    // rows.
    void grant(const QList<int> &permissions)
    {
        for (int permission : permissions)
            Sql::exec(database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (?, ?)"), {ClerkId, permission});
    }

    UnitStore store() { return UnitStore(database.db()); }

    // Codes in the order UnitStore::units returns them. listIsInSequenceOrder shows this is
    // sequence order with NULL first.
    QStringList storedCodes()
    {
        QStringList codes;
        for (const UnitRecord &unit : store().units())
            codes << unit.number;
        return codes;
    }

    // The window has no parent and tests delete it themselves. QPointer becomes null if the window
    // deletes itself after a refusal, and processEvents lets work queued while it opens run before
    // the test checks.
    QPointer<Tjldw> open()
    {
        QPointer<Tjldw> window = new Tjldw(context);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
};

#define UNIT_FIXTURE(name) SHELL_FIXTURE(UnitFixture, name)

// Runs `act` on the next modal dialog once it is up, then makes sure it is gone.
void onNextModal(std::function<void(QWidget *)> act)
{
    // A zero timer fires only once the event loop runs, which is inside the modal dialog's exec. A
    // failing QVERIFY returns only from this lambda. The dialog is closed afterwards so that exec
    // returns and the triggering call can finish.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
        if (modal->isVisible())
            modal->close();
    });
}

QStringList gridColumn(QTableWidget *grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, column)->text();
    return texts;
}

} // namespace

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void listIsInSequenceOrder();
    void checks_data();
    void checks();
    void emptySequenceIsStoredAsNull();
    void refusedEntryKeepsTheDialogOpenWithWhatWasTyped();
    void enterWalksTheAddDialog();
    void viewPermissionClosesTheWindow();
    void everyWayInAsksThePermission_data();
    void everyWayInAsksThePermission();
    void deletedAfterYesOnly();
    void addedUnitShowsAtTheEnd();
};

// A NULL sequence sorts before 1 and 2, giving U3, U2, U1.
void TestUnits::listIsInSequenceOrder()
{
    UNIT_FIXTURE(f);
    Sql::exec(f.database.db(), QStringLiteral("INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES (3, 'U3', ?, NULL)"),
              {QStringLiteral("套")});
    QCOMPARE(f.storedCodes(), (QStringList{"U3", "U2", "U1"}));
}

// Each row either adds a unit or changes U1 (key 1). An empty message with field None means the
// save succeeded.
void TestUnits::checks_data()
{
    QTest::addColumn<bool>("change"); // change U1 instead of adding
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");

    using F = UnitSaveResult::Field;
    // Surrounding spaces are trimmed before the checks and before storage; the new key 3 follows
    // the seeded 1 and 2.
    QTest::newRow("add") << false << " U3 " << " 套 " << " 3 " << QString() << int(F::None);
    QTest::newRow("add empty code") << false << "  " << "套" << "" << "代码不能为空" << int(F::Code);
    QTest::newRow("add duplicate code") << false << "U2" << "套" << "" << "代码重复" << int(F::Code);
    QTest::newRow("add empty name") << false << "U3" << " " << "" << "名称不能为空" << int(F::Name);
    // The name is checked for duplicates separately from the code, so a new code does not excuse
    // an existing name.
    QTest::newRow("add duplicate name, new code") << false << "U3" << "箱" << "" << "名称重复" << int(F::Name);
    QTest::newRow("add fraction as sequence") << false << "U3" << "套" << "1.5" << "序号必须是整数" << int(F::Sequence);
    QTest::newRow("add text as sequence") << false << "U3" << "套" << "三" << "序号必须是整数" << int(F::Sequence);
    // A unit keeping its own code and name is not counted as a duplicate of itself.
    QTest::newRow("change keeping own code and name") << true << "U1" << "个" << "2" << QString() << int(F::None);
    QTest::newRow("change to a new code") << true << "U9" << "只" << "" << QString() << int(F::None);
    QTest::newRow("change to another unit's code") << true << "U2" << "个" << "2" << "代码重复" << int(F::Code);
    QTest::newRow("change to another unit's name") << true << "U1" << "箱" << "2" << "名称重复" << int(F::Name);
    QTest::newRow("change to an empty name") << true << "U1" << "" << "2" << "名称不能为空" << int(F::Name);
}

void TestUnits::checks()
{
    QFETCH(bool, change);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, sequence);
    QFETCH(QString, message);
    QFETCH(int, field);
    UNIT_FIXTURE(f);

    const QStringList before = f.storedCodes();
    const UnitSaveResult result = change ? f.store().change(1, {code, name, sequence}) : f.store().add({code, name, sequence});
    QCOMPARE(result.message, message);
    QCOMPARE(int(result.field), field);
    // A refused save must leave the stored units exactly as they were.
    if (!result.saved()) {
        QCOMPARE(f.storedCodes(), before);
        return;
    }
    const auto row = Sql::firstRow(f.database.db(), QStringLiteral("SELECT bh, FNumber, FName, xs FROM tjldw WHERE bh = ?"),
                                   {result.unit.key});
    QVERIFY(row);
    QCOMPARE(row->text("FNumber"), code.trimmed());
    QCOMPARE(row->text("FName"), name.trimmed());
    // An empty or blank sequence is stored as NULL; otherwise its trimmed integer is stored.
    QCOMPARE(row->isNull("xs"), sequence.trimmed().isEmpty());
    if (!sequence.trimmed().isEmpty())
        QCOMPARE(row->integer("xs"), sequence.trimmed().toLongLong());
    QCOMPARE(result.unit.key, change ? 1 : 3);
}

// Saving without a sequence succeeds, closes the dialog as Accepted and clears the fields. U5 is
// listed first because its sequence is NULL.
void TestUnits::emptySequenceIsStoredAsNull()
{
    UNIT_FIXTURE(f);
    Tjldwtj dialog(f.context);
    dialog.show();
    QTest::keyClicks(dialog.Edit1, QStringLiteral("U5"));
    dialog.Edit2->setText(QStringLiteral("桶"));
    dialog.Button1->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(f.messages.messages().isEmpty());
    QCOMPARE(f.storedCodes().first(), QStringLiteral("U5"));
    QVERIFY(Sql::firstRow(f.database.db(), QStringLiteral("SELECT xs FROM tjldw WHERE FNumber = 'U5'"))->isNull("xs"));
    QVERIFY(dialog.Edit1->text().isEmpty() && dialog.Edit2->text().isEmpty());
}

void TestUnits::refusedEntryKeepsTheDialogOpenWithWhatWasTyped()
{
    UNIT_FIXTURE(f);
    Tjsdwsx dialog(f.context);
    dialog.show();
    // Index 1 is U1 because U2 sorts first.
    dialog.setUnit(f.store().units().at(1)); // U1
    dialog.Edit2->setText(QStringLiteral("箱"));
    dialog.Edit3->setText(QStringLiteral("2.5"));
    dialog.Button1->click();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("名称重复")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.Edit2->text(), QStringLiteral("箱"));
    // Focus returns to the refused field, or to no widget when the window is not active.
    QVERIFY(dialog.Edit2->hasFocus() || !QApplication::focusWidget());

    dialog.Edit2->setText(QStringLiteral("只"));
    dialog.Button1->click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("序号必须是整数"));
    QCOMPARE(dialog.Edit3->text(), QStringLiteral("2.5"));
    // Both attempts were refused, so U1 keeps its name.
    QCOMPARE(f.store().units().at(1).name, QStringLiteral("个"));
}

// Return moves focus from code to name to sequence and saves only from the last field. Sequence 9
// places U7 after U1.
void TestUnits::enterWalksTheAddDialog()
{
    UNIT_FIXTURE(f);
    Tjldwtj dialog(f.context);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.Edit1->setFocus();
    QTest::keyClicks(dialog.Edit1, QStringLiteral("U7"));
    QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.Edit2);
    QVERIFY(f.storedCodes().size() == 2);
    dialog.Edit2->insert(QStringLiteral("卷"));
    QTest::keyClick(dialog.Edit2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.Edit3);
    QTest::keyClicks(dialog.Edit3, QStringLiteral("9"));
    QTest::keyClick(dialog.Edit3, Qt::Key_Return);
    QCOMPARE(f.storedCodes(), (QStringList{"U2", "U1", "U7"}));
}

// Without the view permission the window shows one refusal and closes or deletes itself; deleting
// a null QPointer does nothing.
void TestUnits::viewPermissionClosesTheWindow()
{
    UNIT_FIXTURE(f);
    QPointer<Tjldw> window = f.open();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有计量单位查看权")});
    QVERIFY(!window || !window->isVisible());
    delete window;
}

// Each row names an action by object name, the permission it needs and the refusal expected
// without it.
void TestUnits::everyWayInAsksThePermission_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("permission");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("pop-up add") << "popupAddAction" << 164 << "没有计量单位新增权";
    QTest::newRow("pop-up properties") << "popupPropertiesAction" << 162 << "没有计量单位修改权";
    QTest::newRow("pop-up management") << "popupManageAction" << 166 << "没有计量单位导出权";
    QTest::newRow("pop-up delete") << "popupDeleteAction" << 163 << "没有计量单位删除权";
    QTest::newRow("toolbar properties") << "propertiesAction" << 162 << "没有计量单位修改权";
}

void TestUnits::everyWayInAsksThePermission()
{
    QFETCH(QString, action);
    QFETCH(int, permission);
    QFETCH(QString, refusal);
    UNIT_FIXTURE(f);
    // 161 alone lets the window open without messages, but no command beyond it.
    f.grant({161});
    QPointer<Tjldw> window = f.open();
    QVERIFY(f.messages.messages().isEmpty());
    QCOMPARE(gridColumn(window->DBGrid1, 0), (QStringList{"U2", "U1"}));

    auto *command = window->findChild<QAction *>(action);
    QVERIFY(command);
    command->trigger();
    QCOMPARE(f.messages.texts(), QStringList{refusal});
    QCOMPARE(f.storedCodes(), (QStringList{"U2", "U1"}));

    // With the permission the same command reaches its dialog or question.
    f.messages.clear();
    f.grant({permission});
    bool reached = false;
    // Delete asks a question through the recorded messages, answered No; the other commands open a
    // modal that onNextModal records and closes.
    if (permission == 163) {
        f.messages.expectQuestion(MessageService::Answer::No, QStringLiteral("请确认是否删除 ? "));
        command->trigger();
        // No pending questions means the expected question was asked and used up.
        reached = f.messages.pendingQuestions() == 0;
    } else {
        onNextModal([&reached](QWidget *) { reached = true; });
        command->trigger();
    }
    QVERIFY(reached);
    delete window;
}

// With 161 and 163 delete is enabled, while add stays disabled because 164 is not granted.
void TestUnits::deletedAfterYesOnly()
{
    UNIT_FIXTURE(f);
    f.grant({161, 163});
    QPointer<Tjldw> window = f.open();
    QVERIFY(window->deleteAction->isEnabled());
    QVERIFY(!window->addAction->isEnabled());
    window->DBGrid1->setCurrentCell(1, 0); // U1

    f.messages.expectQuestion(MessageService::Answer::No, QStringLiteral("请确认是否删除 ? "));
    window->deleteAction->trigger();
    QCOMPARE(f.storedCodes(), (QStringList{"U2", "U1"}));
    QCOMPARE(window->DBGrid1->rowCount(), 2);

    // Only the Yes answer deletes; the row leaves both the store and the grid.
    f.messages.expectQuestion(MessageService::Answer::Yes, QStringLiteral("请确认是否删除 ? "));
    window->deleteAction->trigger();
    QCOMPARE(f.storedCodes(), QStringList{"U2"});
    QCOMPARE(gridColumn(window->DBGrid1, 0), QStringList{"U2"});
    QCOMPARE(f.messages.messages().last().caption, QStringLiteral("启衡仓库"));
    QCOMPARE(f.messages.messages().last().choices, MessageService::Choices::YesNoSafeDefault);
    delete window;
}

// A newly added unit is appended to the end of the grid. Only refresh reloads in sequence order,
// where U0's sequence 0 puts it first.
void TestUnits::addedUnitShowsAtTheEnd()
{
    UNIT_FIXTURE(f);
    f.grant({161, 164});
    QPointer<Tjldw> window = f.open();
    // Scheduled before the trigger because the add dialog's exec blocks until the dialog closes.
    onNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<Tjldwtj *>(modal);
        QVERIFY(dialog);
        dialog->Edit1->setText(QStringLiteral("U0"));
        dialog->Edit2->setText(QStringLiteral("吨"));
        dialog->Edit3->setText(QStringLiteral("0"));
        dialog->Button1->click();
    });
    window->addAction->trigger();
    QCOMPARE(gridColumn(window->DBGrid1, 0), (QStringList{"U2", "U1", "U0"}));
    window->refreshAction->trigger();
    QCOMPARE(gridColumn(window->DBGrid1, 0), (QStringList{"U0", "U2", "U1"}));
    delete window;
}

QTEST_MAIN(TestUnits)
#include "tst_units.moc"
