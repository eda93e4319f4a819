/*
 * Drives the master-record edit dialog Thsxmmxmzadd through its record and group modes against a
 * test database, once per engine row added by initTestCase_data. DialogFixture owns the database,
 * an AppSettings file in a temporary folder and the AppContext built on both. It seeds records
 * through MasterRecordStore and opens the dialog with a grant predicate, while a QSignalSpy on
 * saved counts the successful saves. Tests type values into grid rows through enterValue or real
 * keys and mouse clicks, then trigger the dialog's actions. They check the title, row count,
 * action state, recorded messages and the rows stored in ta_Item and ta_lb_wl.
 */
#include "data/appsettings.h"
#include "data/decimal.h"
#include "data/sqlexec.h"
#include "masterdata/masterrecordstore.h"
#include "masterdata/thsxmmxmzadd.h"
#include "shell/appcontext.h"
#include "tests/support/builders.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Class id passed both to the store and to every EditRequest; materialCount hard-codes the same 6
// in its SQL, so the two must change together.
constexpr int Materials = 6;

// Grants used by open when a test names none; the permissions rows pass subsets of these or
// unrelated numbers instead.
const QSet<QString> AllMaterialGrants{QStringLiteral("102"), QStringLiteral("104"), QStringLiteral("105")};

// A database with a small material tree, the context on it, recorded
// messages, and the dialog opened with the grants a test chooses.
struct DialogFixture
{
    // Members are built in declaration order, not initializer order: folder is declared before
    // settings, so the temporary directory exists when settings asks it for the ini path.
    explicit DialogFixture(DatabaseKind kind)
        : database(kind), settings(folder.filePath(QStringLiteral("myini.ini"))), context(settings, database.config())
    {
    }

    QSqlDatabase db() { return database.db(); }

    // A fresh store on each call, on the same class and detail table that open puts into the
    // request, so records it writes are the ones the dialog reads.
    MasterRecordStore store() { return MasterRecordStore(db(), Materials, QStringLiteral("ta_lb_wl")); }

    // Returns 0 when the store refuses the save, so QVERIFY(addMaterial(...)) fails the test and
    // an id of 0 never silently reaches open as a record to change.
    int addMaterial(const QString &code, const QString &name)
    {
        MasterRecordEntry entry{code, name, {}};
        // Detail values that later tests read back: fmax "100" is shown as "100.00" in modes, and
        // fgg must survive the copy in copyWithANewCodeAddsASecondRecord.
        entry.detail = {{QStringLiteral("fdw"), QStringLiteral("张")},
                        {QStringLiteral("fxmlx"), QStringLiteral("原材料")},
                        {QStringLiteral("fcbsf"), QStringLiteral("移动加权平均法")},
                        {QStringLiteral("fgg"), QStringLiteral("1220×2440×18")},
                        {QStringLiteral("fmax"), QStringLiteral("100")}};
        const MasterSaveResult result = store().addRecord(entry);
        return result.saved ? result.itemId : 0;
    }

    // Reassigning dialog destroys the one opened before, so a reference returned by an earlier
    // call must not be used after the next call. The spy is recreated with the dialog, so its
    // count covers only this dialog's saves.
    Thsxmmxmzadd &open(EditRequest::Mode mode, int recordId = 0, const QSet<QString> &grants = AllMaterialGrants)
    {
        EditRequest request;
        request.classId = Materials;
        request.detailTable = QStringLiteral("ta_lb_wl");
        request.caption = QStringLiteral("商品物料");
        request.recordId = recordId;
        request.mode = mode;
        // The predicate captures the grant set by value, so it stays valid after the caller's
        // argument goes out of scope.
        dialog = std::make_unique<Thsxmmxmzadd>(context, request, [grants](const QString &number) { return grants.contains(number); });
        spy = std::make_unique<QSignalSpy>(dialog.get(), &Thsxmmxmzadd::saved);
        dialog->show();
        return *dialog;
    }

    void enter(const QString &column, const QString &text)
    {
        // The code column always sits in row 0, so FNumber skips rowOfColumn; every other column
        // is looked up by name because the row layout differs between record and group modes.
        const int row = column == QLatin1String("FNumber") ? 0 : dialog->rowOfColumn(column);
        dialog->enterValue(row, text);
    }
    QString shown(const QString &column) const { return dialog->displayedText(dialog->rowOfColumn(column)); }
    // Counts every ta_Item row of class 6, groups and records alike; for example two addMaterial
    // calls give 2, and a refused save leaves 0.
    int materialCount() { return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FItemClassID = 6")).toInt(); }

    TestDatabase database;
    QTemporaryDir folder;
    AppSettings settings;
    AppContext context;
    RecordingMessages messages;
    std::unique_ptr<Thsxmmxmzadd> dialog;
    // The first argument of each saved emission is the stored item id, read back as
    // spy->at(i).at(0).
    std::unique_ptr<QSignalSpy> spy;
};

// Builds the fixture for the current engine row, then checks it with VERIFY_TEST_DATABASE before
// the test goes on; it is used only inside test slots.
#define DIALOG_FIXTURE(name)                                                                                           \
    DialogFixture name(TestDatabase::engineFromRow());                                                                 \
    VERIFY_TEST_DATABASE(name.database)

} // namespace

class TestThsxmmxmzadd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void modes_data();
    void modes();
    void continuousEntry();
    void failedCheckKeepsTheValues();
    void typingInTheGrid();
    void permissions_data();
    void permissions();
    void permissionsOfTheSessionUser();
    void copyWithANewCodeAddsASecondRecord();
    void emptiedNumberCellIsStoredAsNull();
    void groupChangeSaysWhereTheGroupWent();
    void duplicateCodeIsAMessageNotAnError();
    void buttonsSwitchTheMode();
};

// Record modes show 13 grid rows and group modes 3. Copy is visible only when changing and the
// group action only when adding, and row 0 shows the stored code only in the change modes.
void TestThsxmmxmzadd::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("copyShown");
    QTest::addColumn<QString>("code");

    QTest::newRow("madd") << int(EditRequest::Mode::AddRecord) << QStringLiteral("商品物料增加") << 13 << false << QString();
    QTest::newRow("zadd") << int(EditRequest::Mode::AddGroup) << QStringLiteral("商品物料-组增加") << 3 << false << QString();
    QTest::newRow("mchange") << int(EditRequest::Mode::ChangeRecord) << QStringLiteral("商品物料修改") << 13 << true
                             << QStringLiteral("01.001");
    QTest::newRow("zchange") << int(EditRequest::Mode::ChangeGroup) << QStringLiteral("商品物料-组修改") << 3 << true
                             << QStringLiteral("01");
}

void TestThsxmmxmzadd::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(int, rows);
    QFETCH(bool, copyShown);
    QFETCH(QString, code);

    DIALOG_FIXTURE(f);
    QVERIFY(f.addMaterial(QStringLiteral("01"), QStringLiteral("板材")));
    const int board = f.addMaterial(QStringLiteral("01.001"), QStringLiteral("多层板"));
    const int group = Sql::scalar(f.db(), QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '01'")).toInt();
    const auto requested = EditRequest::Mode(mode);
    // The change modes edit the seeded record or its group "01"; both add modes open with recordId
    // 0.
    const int id = requested == EditRequest::Mode::ChangeRecord ? board : requested == EditRequest::Mode::ChangeGroup ? group : 0;

    Thsxmmxmzadd &dialog = f.open(requested, id);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.grid->rowCount(), rows);
    QCOMPARE(dialog.grid->item(2, 0)->text(), QStringLiteral("全名"));
    QCOMPARE(dialog.copyAction->isVisible(), copyShown);
    QCOMPARE(dialog.groupAction->isVisible(), !copyShown);
    QVERIFY(!dialog.saveAction->isEnabled());
    QVERIFY(!dialog.isRowEditable(2));
    QCOMPARE(dialog.displayedText(0), code);
    // A new record starts with fxmlx already filled with the default that addMaterial also stores.
    if (requested == EditRequest::Mode::AddRecord)
        QCOMPARE(f.shown(QStringLiteral("fxmlx")), QStringLiteral("原材料"));
    if (requested == EditRequest::Mode::ChangeRecord) {
        // The full name joins the group name and the record name with an underscore, so 板材 and 多层板
        // become 板材_多层板.
        QCOMPARE(dialog.displayedText(2), QStringLiteral("板材_多层板"));
        // fmax was stored as "100" and is displayed with two decimals.
        QCOMPARE(f.shown(QStringLiteral("fmax")), QStringLiteral("100.00"));
        QCOMPARE(f.shown(QStringLiteral("fgg")), QStringLiteral("1220×2440×18"));
    }
}

// After a successful add, the dialog stays open for the next record. It clears the code, restores
// the defaults, returns to row 0 and disables save until something is typed again.
void TestThsxmmxmzadd::continuousEntry()
{
    DIALOG_FIXTURE(f);
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::AddRecord);
    f.enter(QStringLiteral("FNumber"), QStringLiteral("01"));
    f.enter(QStringLiteral("FName"), QStringLiteral("多层板"));
    f.enter(QStringLiteral("fdw"), QStringLiteral("张"));
    f.enter(QStringLiteral("fcbsf"), QStringLiteral("移动加权平均法"));
    f.enter(QStringLiteral("LSPrice"), QStringLiteral("1234.5678"));
    QCOMPARE(f.shown(QStringLiteral("LSPrice")), QStringLiteral("1,234.57"));
    QVERIFY(dialog.saveAction->isEnabled());
    dialog.saveAction->trigger();

    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'|')));
    QCOMPARE(f.spy->count(), 1);
    const int id = f.spy->at(0).at(0).toInt();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.saveAction->isEnabled());
    QCOMPARE(dialog.displayedText(0), QString());
    QCOMPARE(f.shown(QStringLiteral("fxmlx")), QStringLiteral("原材料"));
    QCOMPARE(dialog.grid->currentRow(), 0);
    const Sql::Row stored = *Sql::firstRow(f.db(), QStringLiteral("SELECT * FROM ta_lb_wl WHERE FItemID = ?"), {id});
    QCOMPARE(*stored.decimal(QStringLiteral("LSPrice")), *Decimal::fromText(u"1234.5678"));
    QCOMPARE(stored.text(QStringLiteral("fxmlx")), QStringLiteral("原材料"));

    // The next record straight away.
    f.enter(QStringLiteral("FNumber"), QStringLiteral("02"));
    f.enter(QStringLiteral("FName"), QStringLiteral("密度板"));
    f.enter(QStringLiteral("fdw"), QStringLiteral("张"));
    f.enter(QStringLiteral("fcbsf"), QStringLiteral("先进先出法"));
    dialog.saveAction->trigger();
    QCOMPARE(f.spy->count(), 2);
    // Both codes are top-level, so neither needs a parent group and both saves succeed.
    QCOMPARE(f.materialCount(), 2);
}

// Each failed check shows one message, moves the current row to the offending cell and keeps every
// typed value; nothing is stored and saved is never emitted.
void TestThsxmmxmzadd::failedCheckKeepsTheValues()
{
    DIALOG_FIXTURE(f);
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::AddRecord);
    f.enter(QStringLiteral("FNumber"), QStringLiteral("02.001"));
    f.enter(QStringLiteral("FName"), QStringLiteral("铰链"));
    f.enter(QStringLiteral("fcbsf"), QStringLiteral("移动加权平均法"));
    f.enter(QStringLiteral("fmin"), QStringLiteral("五"));
    dialog.saveAction->trigger();
    // The empty unit is reported before the non-numeric fmin, so the checks run in a fixed order
    // and stop at the first failure.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("计量单位不能为空")});
    QCOMPARE(dialog.grid->currentRow(), dialog.rowOfColumn(QStringLiteral("fdw")));

    f.messages.clear();
    f.enter(QStringLiteral("fdw"), QStringLiteral("个"));
    dialog.saveAction->trigger();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("最小库存量：“五”不是有效的数字")});
    QCOMPARE(dialog.grid->currentRow(), dialog.rowOfColumn(QStringLiteral("fmin")));
    QCOMPARE(f.shown(QStringLiteral("fmin")), QStringLiteral("五"));

    f.messages.clear();
    f.enter(QStringLiteral("fmin"), QStringLiteral("5"));
    dialog.saveAction->trigger();
    // A code 02.001 needs an existing group 02; with no such group the save is refused and the
    // cursor goes back to the code row.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有02上级项目组")});
    QCOMPARE(dialog.grid->currentRow(), 0);
    QCOMPARE(dialog.displayedText(1), QStringLiteral("铰链"));
    QCOMPARE(f.materialCount(), 0);
    QCOMPARE(f.spy->count(), 0);
    QVERIFY(dialog.isVisible());
}

// Uses real key and mouse events, so the window must become active before the focus checks can
// pass.
void TestThsxmmxmzadd::typingInTheGrid()
{
    DIALOG_FIXTURE(f);
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::AddRecord);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The dialog opens ready for the code; typing offers to save; Enter moves on to the name.
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QVERIFY(!dialog.saveAction->isEnabled());
    // Typing alone, before Enter commits the cell, is enough to enable save.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01.01.013"));
    QVERIFY(dialog.saveAction->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(dialog.grid->currentRow(), 1);
    QCOMPARE(dialog.displayedText(0), QStringLiteral("01.01.013"));
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Birch"));
    // One click into another cell writes the name and edits that cell straight away.
    const QRect sizeAndModelCell = dialog.grid->visualRect(dialog.grid->model()->index(3, 1));
    QTest::mouseClick(dialog.grid->viewport(), Qt::LeftButton, {}, sizeAndModelCell.center());
    QCOMPARE(dialog.displayedText(1), QStringLiteral("Birch"));
    QVERIFY(dialog.grid->indexWidget(dialog.grid->model()->index(3, 1)));
    const int price = dialog.rowOfColumn(QStringLiteral("LSPrice"));
    // Moving to a cell opens its editor; Enter writes the value and moves on.
    dialog.grid->setCurrentCell(price, 1);
    auto *editor = qobject_cast<QLineEdit *>(dialog.grid->indexWidget(dialog.grid->model()->index(price, 1)));
    QVERIFY(editor);
    QCOMPARE(editor->accessibleName(), QStringLiteral("销售价格"));
    QTest::keyClicks(editor, QStringLiteral("2,500.125"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(dialog.grid->currentRow(), price + 1);
    QCOMPARE(f.shown(QStringLiteral("LSPrice")), QStringLiteral("2,500.13"));
    QVERIFY(dialog.saveAction->isEnabled());

    // Coming back shows the exact value for editing.
    dialog.grid->setCurrentCell(price, 1);
    editor = qobject_cast<QLineEdit *>(dialog.grid->indexWidget(dialog.grid->model()->index(price, 1)));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("2500.125"));
}

// Each row opens the dialog in one mode with only the listed grants. editable covers the code and
// fdw rows; addEnabled is checked on the add action and on the group action when visible, and
// copyEnabled on copy when visible. The rows expect 104 to unlock editing in add mode and also add
// and copy, 102 to unlock editing in change mode, and 112 and 114 to unlock nothing.
void TestThsxmmxmzadd::permissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("grants");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("copyEnabled");

    const auto add = int(EditRequest::Mode::AddRecord);
    const auto change = int(EditRequest::Mode::ChangeRecord);
    QTest::newRow("add without grant") << add << QStringList{QStringLiteral("102"), QStringLiteral("105")} << false << false << false;
    QTest::newRow("add with grant") << add << QStringList{QStringLiteral("104")} << true << true << false;
    QTest::newRow("change without grant") << change << QStringList{QStringLiteral("104"), QStringLiteral("105")} << false << true
                                          << true;
    QTest::newRow("change with grant") << change << QStringList{QStringLiteral("102")} << true << false << false;
    QTest::newRow("another class's grants") << change << QStringList{QStringLiteral("112"), QStringLiteral("114")} << false
                                            << false << false;
}

void TestThsxmmxmzadd::permissions()
{
    QFETCH(int, mode);
    QFETCH(QStringList, grants);
    QFETCH(bool, editable);
    QFETCH(bool, addEnabled);
    QFETCH(bool, copyEnabled);

    DIALOG_FIXTURE(f);
    const int id = f.addMaterial(QStringLiteral("01"), QStringLiteral("板材"));
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode(mode), id, QSet<QString>(grants.begin(), grants.end()));
    QCOMPARE(dialog.isRowEditable(0), editable);
    QCOMPARE(dialog.isRowEditable(dialog.rowOfColumn(QStringLiteral("fdw"))), editable);
    QCOMPARE(dialog.addAction->isEnabled(), addEnabled);
    // 上级组 is offered in the add modes, 复制 in the change modes.
    if (dialog.groupAction->isVisible())
        QCOMPARE(dialog.groupAction->isEnabled(), addEnabled);
    if (dialog.copyAction->isVisible())
        QCOMPARE(dialog.copyAction->isEnabled(), copyEnabled);

    // A value written into the grid by any way enables saving only with the grant.
    dialog.grid->item(1, 1)->setData(Qt::DisplayRole, QStringLiteral("改名"));
    QCOMPARE(dialog.saveAction->isEnabled(), editable);
    // The editor does not open on a cell that may not be changed.
    dialog.grid->setCurrentCell(1, 1);
    QCOMPARE(dialog.grid->indexWidget(dialog.grid->model()->index(1, 1)) != nullptr, editable);
}

// Without a grant predicate, the dialog takes its rights from the session user. The clerk built
// with 101 and 104 may add but may neither change nor copy.
void TestThsxmmxmzadd::permissionsOfTheSessionUser()
{
    DIALOG_FIXTURE(f);
    Builders make(f.db());
    const Builders::Record clerk = make.user(QStringLiteral("clerk"), QStringLiteral("王丽"), QStringLiteral("clerk"), {101, 104});
    f.context.session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
    // Aggregate order: classId, detailTable, caption, recordId, mode.
    EditRequest request{Materials, QStringLiteral("ta_lb_wl"), QStringLiteral("商品物料"), 0, EditRequest::Mode::AddRecord};
    Thsxmmxmzadd adding(f.context, request);
    QVERIFY(adding.isRowEditable(0));
    QVERIFY(adding.addAction->isEnabled());

    request.recordId = f.addMaterial(QStringLiteral("01"), QStringLiteral("板材"));
    request.mode = EditRequest::Mode::ChangeRecord;
    Thsxmmxmzadd changing(f.context, request);
    QVERIFY(!changing.isRowEditable(0));
    QVERIFY(!changing.copyAction->isEnabled());
}

// Copy turns the change dialog into add mode while keeping every value; save is enabled at once
// and copy is disabled. A new code is needed, otherwise the save would collide with the original
// code.
void TestThsxmmxmzadd::copyWithANewCodeAddsASecondRecord()
{
    DIALOG_FIXTURE(f);
    const int original = f.addMaterial(QStringLiteral("01"), QStringLiteral("多层板"));
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::ChangeRecord, original);
    dialog.copyAction->trigger();
    QVERIFY(dialog.saveAction->isEnabled());
    QVERIFY(!dialog.copyAction->isEnabled());
    QCOMPARE(dialog.mode(), EditRequest::Mode::AddRecord);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("商品物料增加"));

    f.enter(QStringLiteral("FNumber"), QStringLiteral("02"));
    dialog.saveAction->trigger();
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'|')));
    QCOMPARE(f.materialCount(), 2);
    QCOMPARE(f.spy->count(), 1);
    const int copy = f.spy->at(0).at(0).toInt();
    QVERIFY(copy != original);
    // The copied detail row carries the original fgg value into the new record.
    QCOMPARE(f.store().read(copy)->detail.value(QStringLiteral("fgg")).toString(), QStringLiteral("1220×2440×18"));
    // The values stay on screen and the dialog stays open.
    QVERIFY(dialog.isVisible());
    // Unlike a plain add, a save after copy leaves the values on screen instead of clearing them.
    QCOMPARE(dialog.displayedText(0), QStringLiteral("02"));
    QCOMPARE(f.shown(QStringLiteral("fgg")), QStringLiteral("1220×2440×18"));
}

// Clearing a numeric cell stores NULL rather than zero. A successful save in change mode closes
// the dialog as Accepted, unlike add mode.
void TestThsxmmxmzadd::emptiedNumberCellIsStoredAsNull()
{
    DIALOG_FIXTURE(f);
    const int id = f.addMaterial(QStringLiteral("01"), QStringLiteral("多层板"));
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::ChangeRecord, id);
    f.enter(QStringLiteral("fmax"), QString());
    QCOMPARE(f.shown(QStringLiteral("fmax")), QString());
    dialog.saveAction->trigger();
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'|')));
    QCOMPARE(f.spy->count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(Sql::firstRow(f.db(), QStringLiteral("SELECT fmax FROM ta_lb_wl WHERE FItemID = ?"), {id})->isNull(QStringLiteral("fmax")));
}

// Changing group 05's code to 01.05 moves it under group 01. The child 05.001 is recoded to
// 01.05.001 and its full name gains the new parent's name. The one message shown does not stop the
// save.
void TestThsxmmxmzadd::groupChangeSaysWhereTheGroupWent()
{
    DIALOG_FIXTURE(f);
    MasterRecordStore store = f.store();
    QVERIFY(store.addGroup({QStringLiteral("01"), QStringLiteral("原材料"), {}}).saved);
    const int boards = store.addGroup({QStringLiteral("05"), QStringLiteral("板材"), {}}).itemId;
    QVERIFY(f.addMaterial(QStringLiteral("05.001"), QStringLiteral("多层板")));

    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::ChangeGroup, boards);
    f.enter(QStringLiteral("FNumber"), QStringLiteral("01.05"));
    dialog.saveAction->trigger();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("末级项目")});
    QCOMPARE(f.spy->count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FFullName FROM ta_lb_wl WHERE FNumber = '01.05.001'")).toString(),
             QStringLiteral("原材料_板材_多层板"));
}

// A duplicate code comes back as an Information message; the dialog stays open and only the seeded
// row remains.
void TestThsxmmxmzadd::duplicateCodeIsAMessageNotAnError()
{
    DIALOG_FIXTURE(f);
    QVERIFY(f.addMaterial(QStringLiteral("01"), QStringLiteral("多层板")));
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::AddGroup);
    f.enter(QStringLiteral("FNumber"), QStringLiteral("01"));
    f.enter(QStringLiteral("FName"), QStringLiteral("板材"));
    dialog.saveAction->trigger();
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().kind, MessageService::Kind::Information);
    QCOMPARE(f.messages.lastText(), QStringLiteral("代码重复"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.materialCount(), 1);
}

// The group action switches add record to add group: the grid shrinks to 3 rows and the typed code
// is dropped. Saving the top-level group shows one message and closes the dialog as Accepted.
void TestThsxmmxmzadd::buttonsSwitchTheMode()
{
    DIALOG_FIXTURE(f);
    Thsxmmxmzadd &dialog = f.open(EditRequest::Mode::AddRecord);
    f.enter(QStringLiteral("FNumber"), QStringLiteral("09"));
    dialog.groupAction->trigger();
    QCOMPARE(dialog.mode(), EditRequest::Mode::AddGroup);
    QCOMPARE(dialog.grid->rowCount(), 3);
    QCOMPARE(dialog.displayedText(0), QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("商品物料-组增加"));

    f.enter(QStringLiteral("FNumber"), QStringLiteral("03"));
    f.enter(QStringLiteral("FName"), QStringLiteral("成品"));
    dialog.saveAction->trigger();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("一级项目组")});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Opening again replaces the first dialog; the add action switches back to the 13-row record
    // layout.
    Thsxmmxmzadd &again = f.open(EditRequest::Mode::AddGroup);
    again.addAction->trigger();
    QCOMPARE(again.mode(), EditRequest::Mode::AddRecord);
    QCOMPARE(again.grid->rowCount(), 13);
    QCOMPARE(again.windowTitle(), QStringLiteral("商品物料增加"));
}

QTEST_MAIN(TestThsxmmxmzadd)
#include "tst_thsxmmxmzadd.moc"
