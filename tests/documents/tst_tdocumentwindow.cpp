/*
 * Qt Test cases for TDocumentWindow, the stock document entry window, each run once per database
 * engine row. WindowFixture builds a clerk, a supplier, a customer, two warehouses, a department,
 * a staff member, a material and business types. WindowCleanup deletes any window a test leaves
 * open. The helpers act as a user would: typeCode fills header code fields, typeIntoCell types
 * through the grid's cell editor, and pickInWindow and chooseTypeWhenShown answer the picker
 * windows that F7 opens. Answers to the save question are queued with f.messages.expectQuestion
 * and checked through pendingQuestions. Results are read from the screen, from CK_StockBill rows
 * and from CK_ICInventory balances via balance().
 */
#include "data/sqlexec.h"
#include "documents/codefield.h"
#include "documents/documentkind.h"
#include "documents/documentstore.h"
#include "documents/documentswindows.h"
#include "documents/linegridmodel.h"
#include "documents/linegridview.h"
#include "documents/linetotalsbar.h"
#include "documents/tdjsz.h"
#include "documents/tdocumentwindow.h"
#include "data/lazytablemodel.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/tmasterrecordwindow.h"
#include "masterdata/tywlx.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>

namespace {

using Answer = MessageService::Answer;

// The question asked before a changed document is left. Every expectQuestion passes this exact
// text, trailing space included.
const QString SaveQuestion = QStringLiteral("请确认是否保存 ? ");

// Permission numbers of a kind: b·10 + digit.
QList<int> kindGrants(const DocumentKind &kind, const QList<int> &digits)
{
    // Each digit is turned into a permission number by kind.permission(), so callers name rights
    // by digit rather than by number.
    QList<int> grants;
    for (int digit : digits)
        grants << kind.permission(digit);
    return grants;
}

// A clerk, a small company and the document windows, on the engine of the
// current data row.
struct WindowFixture : ShellTestEnvironment
{
    explicit WindowFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // When the engine could not be opened, no records are built.
        if (!database.errorText().isEmpty())
            return;
        Builders make(database.db());
        clerk = make.user(QStringLiteral("li"), QStringLiteral("李四"), QString());
        // The session user is the built clerk, so makerId() and the maker field can be compared
        // with clerk.id and "li".
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
        supplier = make.supplier(QStringLiteral("S01"), {.name = QStringLiteral("华东板材")});
        customer = make.customer(QStringLiteral("C01"), {.name = QStringLiteral("宜家家居")});
        warehouseA = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原材料仓")});
        warehouseB = make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓")});
        department = make.department(QStringLiteral("D01"), {.name = QStringLiteral("采购部")});
        staff = make.staff(QStringLiteral("E01"), {.name = QStringLiteral("王芳")});
        screw = make.material(QStringLiteral("01.001"),
                              {.name = QStringLiteral("螺丝"), .sizeAndModel = QStringLiteral("M4"), .unit = QStringLiteral("个")});
        // One business type per list, coded "T<list>" and named "类型<list>". For example, list 21
        // gives T21/类型21 for transfers, and lists 1 and 2 give the sales type T1 and the sales way
        // T2.
        for (const int list : {1, 2, 3, 4, 11, 12, 21})
            types[list] = make.businessType(list, QStringLiteral("T%1").arg(list), QStringLiteral("类型%1").arg(list));
    }

    // Returns a new Builders on the fixture's database each time, so calls can be chained inline.
    Builders make() { return Builders(database.db()); }
    QSqlDatabase db() { return database.db(); }

    // Every right of the kind but those left out.
    void grantKind(const DocumentKind &kind, const QList<int> &digits = {1, 2, 3, 4, 6, 7})
    {
        // Defaults to digits 1, 2, 3, 4, 6 and 7. Tests that need a right withheld pass fewer, as
        // the read-only audit test does with {1, 2, 4, 7}.
        make().grant(clerk.id, kindGrants(kind, digits));
    }

    // A window of the kind on the screen, active, as the main window shows it.
    TDocumentWindow *open(int kindCode)
    {
        // forCode is dereferenced unchecked, so kindCode must be a known kind. The window is kept
        // in `opened` so WindowCleanup and the isNull checks can find it.
        auto *window = new TDocumentWindow(context, *DocumentKind::forCode(kindCode));
        opened = window;
        window->show();
        window->activateWindow();
        // A window that never becomes active only logs a warning; tests that depend on focus fail
        // later on their own checks.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the document window did not become active");
        return window;
    }

    QString balance(int item, int warehouse)
    {
        // Returns "none" when the material has no row in that warehouse. Otherwise the quantity is
        // printed as a decimal: a stored receipt of 1 plus a new one of 10 reads "11".
        const QVariant quantity = Sql::scalar(db(), QStringLiteral("SELECT FQty FROM CK_ICInventory WHERE FItemID = ? AND FStockID = ?"),
                                              {item, warehouse});
        return quantity.isNull() ? QStringLiteral("none") : Decimal::fromSql(quantity)->toString();
    }

    Builders::Record clerk, supplier, customer, warehouseA, warehouseB, department, staff, screw;
    QHash<int, Builders::Record> types;
    // Goes null once the window is deleted, which is how the closing tests see that a close went
    // through.
    QPointer<TDocumentWindow> opened;
};

// Goes before the fixture's members: a window still open at the end of a test is deleted first.
struct WindowCleanup
{
    WindowFixture &fixture;
    // Deleting a null QPointer's pointer is a no-op, so a window that already closed is skipped.
    ~WindowCleanup() { delete fixture.opened; }
};

// Locals are destroyed in reverse order, so the cleanup declared after the fixture runs first and
// deletes the window while the fixture's database and context still exist.
#define DOCUMENT_FIXTURE(name)                                                                                        \
    SHELL_FIXTURE(WindowFixture, name);                                                                               \
    WindowCleanup name##Cleanup{name}

// Types a code into a header field and leaves it with Enter, as a clerk does.
void typeCode(CodeField *field, const QString &code)
{
    // selectAll makes the typed code replace what the field held, and Return is what triggers the
    // lookup and moves focus on.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, code);
    QTest::keyClick(field, Qt::Key_Return);
}

// Types into a grid cell through its editor and commits it with Enter.
bool typeIntoCell(TDocumentWindow *window, int row, int column, const QString &text)
{
    // moveTo puts a QLineEdit on the cell as an index widget. When no editor appears (a read-only
    // document, or a row that does not yet accept a line) the helper returns false.
    window->grid->setFocus(Qt::MouseFocusReason);
    window->grid->moveTo(row, column);
    auto *editor = qobject_cast<QLineEdit *>(window->grid->indexWidget(window->lines->index(row, column)));
    if (!editor)
        return false;
    editor->selectAll();
    // (Key clicks carry Latin-1 only.)
    if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(editor, text);
    else
        editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits once the key has been handled.
    QCoreApplication::processEvents();
    return true;
}

QPoint cellCentre(TDocumentWindow *window, int row, int column)
{
    // Centre of the cell in viewport coordinates, the widget that mouse clicks on the grid must
    // target.
    return window->grid->visualRect(window->lines->index(row, column)).center();
}

// The master record window opened as a picker outside a main window.
TMasterRecordWindow *pickerWindow(const QString &windowClass)
{
    // Picker windows are top-level, so every top-level widget is searched for a visible master
    // record window of the requested class.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<TMasterRecordWindow *>(top);
        if (window && window->masterClass().windowClass == windowClass && window->isVisible())
            return window;
    }
    return nullptr;
}

// Double-clicks the record of `code` in the picker window of that class, once its list is there.
bool pickInWindow(const QString &windowClass, const QString &code)
{
    TMasterRecordWindow *window = pickerWindow(windowClass);
    if (!window)
        return false;
    LazyTableModel *list = window->listModel();
    // LazyTableModel fetches rows on demand. The helper waits until rows exist, then loads all of
    // them so every code can be read.
    if (!QTest::qWaitFor([&] { return list->rowCount() > 0; }) || !list->fetchRowsBlocking(0, list->rowCount() - 1))
        return false;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->value(row, QStringLiteral("FNumber")).toString() == code) {
            // pickRow hands the record to the caller and the picker goes away. The guarded pointer
            // turning null is what ends the wait.
            const QPointer<TMasterRecordWindow> picker(window);
            window->pickRow(row);
            return QTest::qWaitFor([&] { return picker.isNull(); });
        }
    }
    return false;
}

// Chooses the entry of `code` in the business type window once it is up.
void chooseTypeWhenShown(const QString &code)
{
    // F7 opens the business type window modally and blocks the caller, so this timer, parented to
    // the application, polls every 20 ms from inside that modal loop.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, code] {
        auto *types = qobject_cast<Tywlx *>(QApplication::activeModalWidget());
        if (!types)
            return;
        // The timer removes itself after the first window it finds, so one call answers one F7.
        poll->deleteLater();
        // Makes the row whose number equals `code` current, then chooses it. When no row matches,
        // choose() runs on whatever row is current.
        for (int row = 0; row < types->shownTypes().size(); ++row) {
            if (types->shownTypes().at(row).number == code)
                types->AdvStringGrid1->setCurrentCell(row, 0);
        }
        types->choose();
    });
    poll->start(20);
}

int countRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    // Reads the first value of a COUNT query as an int, for the row-count checks.
    return Sql::scalar(db, sql, values).toInt();
}

} // namespace

class TestDocumentWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void initTestCase();

    void newWindowOfEveryKind_data();
    void newWindowOfEveryKind();
    void menuOpensEveryDocumentWindow_data();
    void menuOpensEveryDocumentWindow();
    void unknownHeaderCodeKeepsTheClerkInTheField();
    void codeTypedAsTheClickBringsTheWindowUpIsLookedUp_data();
    void codeTypedAsTheClickBringsTheWindowUpIsLookedUp();
    void purchaseReceiptFromTheMenuToTheStock();
    void unchangedDocumentIsNotWrittenUntilItTurnsRed();
    void savingRefusalPutsTheCursorWhereTheProblemIs();
    void failedWriteKeepsTheNewDocument();
    void newDocumentAsksToSaveWhatWasEntered_data();
    void newDocumentAsksToSaveWhatWasEntered();
    void newDocumentAsksForLinesAlone();
    void newDocumentKeepsWhatWasNotSaved_data();
    void newDocumentKeepsWhatWasNotSaved();
    void priceSourceChangedWhileTheWindowIsOpenCounts();
    void priceFromTheAverageWantsAWarehouse();
    void columnWidthsAreKeptPerKind();
    void gridTakesLinesTopDownAndRefusesUnknownMaterials();
    void priceSettingsOpenOnTheKindsTab_data();
    void priceSettingsOpenOnTheKindsTab();
    void closingAsksOnlyWhenSomethingChanged_data();
    void closingAsksOnlyWhenSomethingChanged();
    void auditedDocumentIsReadOnlyWithoutTheAuditRight();
    void auditAndUnaudit();
    void auditWithUnsavedChanges_data();
    void auditWithUnsavedChanges();
    void auditedDocumentIsNeverWrittenFromTheWindow();
    void newDocumentAfterARedOneStartsRed();

    void salesIssueTakesItsTypesFromTheirLists();
    void stockTakeWantsAWarehouseFirst();
    void transferMovesStockBetweenItsWarehouses();
};

void TestDocumentWindow::initTestCase()
{
    // The master data windows are needed as well, because F7 opens the supplier, material and
    // warehouse windows (Tgys, Tjcwl, Tgsck) as pickers.
    registerMasterDataWindows(WindowRegistry::instance());
    registerDocumentsWindows(WindowRegistry::instance());
}

void TestDocumentWindow::newWindowOfEveryKind_data()
{
    // Each row gives a kind code, the first bill number on an empty database, the title label, and
    // the accessible names of the header fields the kind shows.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headerFields");

    // Warehouse, department and staff appear in every kind; the stock-take kinds show nothing
    // else.
    const QStringList common{QStringLiteral("仓库"), QStringLiteral("部门"), QStringLiteral("业务人员")};
    QTest::newRow("purchase receipt") << 1 << "WIN0000001" << "采购入库" << (QStringList{"供应商", "摘要"} + common);
    QTest::newRow("product receipt") << 2 << "CIN0000001" << "产品入库" << (QStringList{"摘要"} + common);
    QTest::newRow("other receipt") << 11 << "QIN0000001" << "其它入库" << (QStringList{"摘要"} + common);
    QTest::newRow("stock-take surplus") << 9 << "YADJ0000001" << "盘盈入库" << common;
    QTest::newRow("sales issue") << 30 << "XOUT0000001" << "销售出库"
                                 << (QStringList{"销售类型", "销售方式", "客户", "摘要"} + common);
    QTest::newRow("production requisition") << 31 << "SOUT0000001" << "生产领料"
                                            << (QStringList{"领料类型", "领料用途", "摘要"} + common);
    QTest::newRow("other issue") << 41 << "QOUT0000001" << "其它出库" << (QStringList{"出库类型", "出库用途", "摘要"} + common);
    QTest::newRow("stock-take loss") << 39 << "KADJ0000001" << "盘亏毁损" << common;
    QTest::newRow("transfer") << 21 << "CHG0000001" << "调拨单" << (QStringList{"调拨类型", "调出仓库"} + common);
}

void TestDocumentWindow::newWindowOfEveryKind()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, title);
    QFETCH(QStringList, headerFields);
    DOCUMENT_FIXTURE(f);
    const DocumentKind &documentKind = *DocumentKind::forCode(kind);
    TDocumentWindow *window = f.open(kind);

    QCOMPARE(window->windowTitle(), documentKind.caption);
    QCOMPARE(window->titleLabel->text(), title);
    QCOMPARE(window->billNoEdit->text(), number);
    QVERIFY(window->billNoEdit->isReadOnly());
    QCOMPARE(window->dateEdit->date(), QDate::currentDate());
    QCOMPARE(window->makerEdit->text(), QStringLiteral("li"));
    QCOMPARE(window->makerId(), f.clerk.id);
    QVERIFY(window->isNewDocument());
    QVERIFY(!window->isRed());
    QVERIFY(window->redLabel->isHidden());
    // The blue/red switch exists only for kinds with hasColour. A new document of such a kind
    // starts blue.
    QCOMPARE(window->blueAction->isVisible(), documentKind.hasColour);
    if (documentKind.hasColour) {
        QVERIFY(window->blueAction->isChecked());
        QVERIFY(!window->redAction->isChecked());
    }
    // A new document: saving and lines on, auditing and printing off.
    QVERIFY(window->saveAction->isEnabled());
    QVERIFY(window->insertAction->isEnabled());
    QVERIFY(!window->auditAction->isEnabled());
    QVERIFY(!window->unauditAction->isEnabled());
    QVERIFY(!window->printCommandsAllowed());
    QVERIFY(!window->printAction->isEnabled());
    QCOMPARE(window->hintLabel->text(), QStringLiteral("提示：按F7弹出物料输入框"));

    // The header names its fields by the kind's captions, each readable by its label, and so are their buttons.
    const auto accessibleName = [](QWidget *widget) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    QStringList names;
    QStringList buttons;
    // Visible code fields and the note edit are collected by accessible name. Each "…" button is
    // collected with 选择 removed, so a button named "选择供应商" compares as "供应商".
    for (QWidget *field : window->findChildren<QWidget *>()) {
        if ((qobject_cast<CodeField *>(field) || field == window->noteEdit) && field->isVisibleTo(window))
            names << accessibleName(field);
        if (auto *button = qobject_cast<QToolButton *>(field); button && button->text() == QStringLiteral("…"))
            buttons << accessibleName(button).remove(QStringLiteral("选择"));
    }
    names.sort();
    buttons.sort();
    headerFields.sort();
    QCOMPARE(names, headerFields);
    // The note has no picker button, so 摘要 is dropped before comparing the buttons.
    headerFields.removeAll(QStringLiteral("摘要"));
    QCOMPARE(buttons, headerFields);
    QCOMPARE(accessibleName(window->grid), QStringLiteral("单据分录"));
    QCOMPARE(accessibleName(window->dateEdit), QStringLiteral("日期"));
    // Only the transfer labels its bill number 编号; every other kind uses 编码.
    QCOMPARE(accessibleName(window->billNoEdit), kind == DocumentKind::Transfer ? QStringLiteral("编号") : QStringLiteral("编码"));
    QVERIFY(f.messages.messages().isEmpty());
}

void TestDocumentWindow::menuOpensEveryDocumentWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");
    // Each menu command with the kind it opens; the row names are the kinds' captions.
    QTest::newRow("采购入库") << "dddd1" << 1;
    QTest::newRow("产品入库") << "N21" << 2;
    QTest::newRow("其它入库") << "N17" << 11;
    QTest::newRow("销售出库") << "N10" << 30;
    QTest::newRow("生产领料") << "N29" << 31;
    QTest::newRow("其它出库") << "N33" << 41;
    QTest::newRow("调拨单") << "N36" << 21;
    QTest::newRow("盘盈入库") << "N84" << 9;
    QTest::newRow("盘亏毁损") << "N87" << 39;
}

void TestDocumentWindow::menuOpensEveryDocumentWindow()
{
    QFETCH(QString, command);
    QFETCH(int, kind);
    DOCUMENT_FIXTURE(f);
    const DocumentKind &documentKind = *DocumentKind::forCode(kind);
    Tmain main(f.context);
    main.show();
    QVERIFY(main.commandAction(command)->isEnabled());

    // Without the right to enter documents of the kind the menu refuses.
    main.runcommand(command);
    QVERIFY(main.children().isEmpty());
    QCOMPARE(f.messages.messages().size(), 1);

    // Digit 4 alone is enough for the command to open the window of the kind.
    f.grantKind(documentKind, {4});
    main.runcommand(command);
    auto *window = qobject_cast<TDocumentWindow *>(main.children().value(0));
    QVERIFY(window);
    QCOMPARE(&window->kind(), &documentKind);
    QCOMPARE(main.PageC->tabText(main.PageC->currentIndex()), documentKind.caption);
    // One window per kind: the menu brings it back.
    main.runcommand(command);
    QCOMPARE(main.children().size(), 1);
    window->close();
    // Closing completes through the event loop, so the check retries until the window has left the
    // main window.
    QTRY_VERIFY(main.children().isEmpty());
}

void TestDocumentWindow::unknownHeaderCodeKeepsTheClerkInTheField()
{
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    CodeField *supplier = window->partnerField;

    // An unknown code keeps focus in the field with the code selected for retyping, and leaves
    // code() empty.
    typeCode(supplier, QStringLiteral("S99"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("查无代码")});
    QVERIFY(supplier->hasFocus());
    QCOMPARE(supplier->selectedText(), QStringLiteral("S99"));
    QVERIFY(supplier->code().isEmpty());

    // A known code: the name is shown once the field is left, the code while in it.
    f.messages.clear();
    typeCode(supplier, QStringLiteral("S01"));
    QVERIFY(f.messages.messages().isEmpty());
    // A known code moves focus to the next header field (the note, on a purchase receipt). The
    // field then shows the name while left and the code again once it regains focus.
    QVERIFY(window->noteEdit->hasFocus());
    QCOMPARE(supplier->code(), QStringLiteral("S01"));
    QCOMPARE(supplier->text(), QStringLiteral("华东板材"));
    supplier->setFocus(Qt::MouseFocusReason);
    QCOMPARE(supplier->text(), QStringLiteral("S01"));

    // Emptied, the field forgets the code.
    supplier->clear();
    window->noteEdit->setFocus(Qt::MouseFocusReason);
    QVERIFY(supplier->code().isEmpty());
    QVERIFY(f.messages.messages().isEmpty());
}

void TestDocumentWindow::codeTypedAsTheClickBringsTheWindowUpIsLookedUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    // Tab and Return must both commit the lookup; the transfer row checks a business type field
    // instead of a partner.
    QTest::newRow("supplier, Tab") << 1 << "partnerField" << "S01" << "华东板材" << int(Qt::Key_Tab);
    QTest::newRow("supplier, Enter") << 1 << "partnerField" << "S01" << "华东板材" << int(Qt::Key_Return);
    QTest::newRow("transfer type, Tab") << 21 << "typeField" << "T21" << "类型21" << int(Qt::Key_Tab);
}

// The first document window after the login: the clerk's click into a
// field is what brings the window to the front, so the field gets the
// keyboard only when the window becomes active.
void TestDocumentWindow::codeTypedAsTheClickBringsTheWindowUpIsLookedUp()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(int, key);
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(kind);
    auto *edit = window->findChild<CodeField *>(field);
    QVERIFY(edit);
    // Another window is made active first, so the document window starts inactive, as after the
    // login.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("启衡仓库"));
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!window->isActiveWindow());

    // The click lands while the window is inactive; focus reaches the field only after activation,
    // hence the retrying check before typing.
    QTest::mouseClick(edit, Qt::LeftButton);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, code);
    QTest::keyClick(edit, Qt::Key(key));

    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->code(), code);
    QCOMPARE(edit->text(), name);
    QVERIFY(f.messages.messages().isEmpty());
}

void TestDocumentWindow::purchaseReceiptFromTheMenuToTheStock()
{
    DOCUMENT_FIXTURE(f);
    const DocumentKind &kind = DocumentKind::purchaseReceipt();
    f.grantKind(kind);
    // Right 121 opens the suppliers window as a picker.
    f.make().grant(f.clerk.id, {121}); // the suppliers window, opened as picker
    // An earlier purchase at 3.10 is the price the next one suggests.
    f.make().receipt(QDate(2026, 1, 5)).warehouse(f.warehouseA).partner(f.supplier).line(f.screw, "1", "3.10").save();

    Tmain main(f.context);
    main.show();
    main.runcommand(QStringLiteral("dddd1"));
    auto *window = qobject_cast<TDocumentWindow *>(main.children().value(0));
    QVERIFY(window);
    QCOMPARE(window->windowClass(), QStringLiteral("Tcglk"));
    QCOMPARE(window->billNoEdit->text(), QStringLiteral("WIN0000002"));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // The supplier is picked: F7 opens the suppliers window for this window.
    window->partnerField->setFocus(Qt::MouseFocusReason);
    // F7 records the caller "cglk" and mode "e" in the session. The test then opens the suppliers
    // window through main.openchild itself and picks row 0, which must be S01.
    QTest::keyClick(window->partnerField, Qt::Key_F7);
    QCOMPARE(f.session().pickerCaller(), QStringLiteral("cglk"));
    QCOMPARE(f.session().pickerMode(), QStringLiteral("e"));
    auto *suppliers = qobject_cast<TMasterRecordWindow *>(main.openchild(QStringLiteral("Tgys")));
    QVERIFY(suppliers);
    QTRY_VERIFY(suppliers->listModel()->rowCount() > 0);
    QVERIFY(suppliers->listModel()->fetchRowsBlocking(0, 0));
    QCOMPARE(suppliers->listModel()->value(0, QStringLiteral("FNumber")).toString(), QStringLiteral("S01"));
    const QPointer<TMasterRecordWindow> picker(suppliers);
    suppliers->pickRow(0);
    QTRY_VERIFY(picker.isNull());
    QCOMPARE(window->partnerField->code(), QStringLiteral("S01"));

    // The warehouse is typed; Enter goes on through the note to the warehouse and then into the grid.
    QTRY_VERIFY(window->partnerField->hasFocus());
    // Enter leaves the field showing the supplier's name, and moves on to the note, then to the
    // warehouse.
    QTest::keyClick(window->partnerField, Qt::Key_Return);
    QCOMPARE(window->partnerField->text(), QStringLiteral("华东板材"));
    QVERIFY(window->noteEdit->hasFocus());
    QTest::keyClick(window->noteEdit, Qt::Key_Return);
    QVERIFY(window->warehouseField->hasFocus());
    QTest::keyClicks(window->warehouseField, QStringLiteral("01"));
    QTest::keyClick(window->warehouseField, Qt::Key_Return);
    QCOMPARE(window->warehouseField->text(), QStringLiteral("原材料仓"));
    // After the warehouse, focus is in the grid; department and staff are filled afterwards by
    // typeCode.
    QVERIFY(window->grid->hasFocus() || window->grid->isAncestorOf(QApplication::focusWidget()));
    typeCode(window->departmentField, QStringLiteral("D01"));
    QVERIFY(window->staffField->hasFocus());
    typeCode(window->staffField, QStringLiteral("E01"));

    // A line: the code fills the material and the suggested price, Enter goes on to the quantity.
    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("01.001")));
    QCOMPARE(window->lines->cellText(0, 2), QStringLiteral("螺丝"));
    QCOMPARE(window->lines->cellText(0, 3), QStringLiteral("M4"));
    QCOMPARE(window->lines->cellText(0, 4), QStringLiteral("个"));
    QCOMPARE(window->lines->cellText(0, 6), QStringLiteral("3.1"));
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 5));
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("10")));
    // 10 × 3.1 gives an amount of 31, which the display role shows padded as "31.00".
    QCOMPARE(window->lines->cellText(0, 7), QStringLiteral("31"));
    QCOMPARE(window->lines->index(0, 7).data().toString().trimmed(), QStringLiteral("31.00"));
    QVERIFY(f.messages.messages().isEmpty());

    // A first save returns 11, turns the window into a stored document, and enables audit and
    // print. The balance becomes 1 + 10 = 11.
    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("采购入库保存成功！")});
    QVERIFY(!window->isNewDocument());
    QCOMPARE(window->saveResult(), 11);
    QVERIFY(window->auditAction->isEnabled());
    QVERIFY(window->printCommandsAllowed());
    const int id = window->documentId();
    QVERIFY(id > 0);
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FInterID = ?"), {id}).toString(),
             QStringLiteral("WIN0000002"));
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FSupplyID FROM CK_StockBill WHERE FInterID = ?"), {id}).toInt(),
             f.supplier.id);
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("11"));

    // Closed and opened again on the stored document, the quantity changed: the balance follows.
    window->close();
    QTRY_VERIFY(main.children().isEmpty());
    QVERIFY(f.messages.pendingQuestions() == 0);
    window = qobject_cast<TDocumentWindow *>(main.openchild(QStringLiteral("Tcglk")));
    QVERIFY(window);
    QVERIFY(window->loaddj(id));
    QCOMPARE(window->partnerField->text(), QStringLiteral("华东板材"));
    QCOMPARE(window->lines->cellText(0, 5), QStringLiteral("10"));
    // Changing the stored quantity to 12 rewrites the same document id and moves the balance to 1
    // + 12 = 13.
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("12")));
    f.messages.clear();
    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("采购入库修改成功！")});
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("13"));
    QCOMPARE(window->documentId(), id);
    window->close();
    QTRY_VERIFY(main.children().isEmpty());
}

void TestDocumentWindow::unchangedDocumentIsNotWrittenUntilItTurnsRed()
{
    DOCUMENT_FIXTURE(f);
    f.grantKind(DocumentKind::purchaseReceipt());
    const int id = f.make()
                       .receipt(QDate(2026, 2, 1))
                       .warehouse(f.warehouseA)
                       .partner(f.supplier)
                       .department(f.department)
                       .staff(f.staff)
                       .line(f.screw, "4", "2")
                       .save();
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("4"));
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    QVERIFY(window->loaddj(id));

    window->save();
    // Saving an unchanged stored document writes nothing and returns 1, the same result as a
    // refused save.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("数据未变无需保存！")});
    QCOMPARE(window->saveResult(), 1);

    f.messages.clear();
    // Turning a stored document red is a change: saving writes FROB -1 and the receipt's 4 is
    // taken back out, leaving -4.
    QTest::mouseClick(window->toolBar->widgetForAction(window->redAction), Qt::LeftButton);
    QVERIFY(window->isRed());
    QVERIFY(!window->blueAction->isChecked());
    QVERIFY(window->redLabel->isVisible());
    QCOMPARE(window->lines->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("采购入库修改成功！")});
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FROB FROM CK_StockBill WHERE FInterID = ?"), {id}).toInt(), -1);
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("-4"));

    // Turned blue and red again: 新增 asks, finds nothing to write, and moves on.
    f.messages.clear();
    // Blue then red again returns to the stored state. 新增 still asks, but the Yes answer finds
    // nothing to write and goes on to a new document.
    window->pressBlue();
    window->pressRed();
    f.messages.expectQuestion(Answer::Yes, SaveQuestion);
    window->newDocument();
    QCOMPARE(f.messages.lastText(), QStringLiteral("数据未变无需保存！"));
    QVERIFY(window->isNewDocument());
}

void TestDocumentWindow::savingRefusalPutsTheCursorWhereTheProblemIs()
{
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    typeCode(window->partnerField, QStringLiteral("S01"));
    typeCode(window->warehouseField, QStringLiteral("01"));
    typeCode(window->departmentField, QStringLiteral("D01"));
    typeCode(window->staffField, QStringLiteral("E01"));
    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("01.001")));

    // The quantity is missing: the cursor goes to it.
    window->save();
    // A line without quantity is refused, and the grid's cursor is placed on that line's quantity
    // cell.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("01.001:螺丝-数量不能为空或小于等于零")});
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 5));
    QVERIFY(window->isNewDocument());
    QCOMPARE(window->saveResult(), 1);

    // A code typed into the field being edited when 保存 is pressed names nothing: the field is emptied.
    f.messages.clear();
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("2")));
    window->staffField->setFocus(Qt::MouseFocusReason);
    window->staffField->selectAll();
    // E77 is typed but the field is never left. The save must look it up itself, empty the field,
    // keep focus there and store nothing.
    QTest::keyClicks(window->staffField, QStringLiteral("E77"));
    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("业务人员代码《E77》在数据库里不存在")});
    QVERIFY(window->staffField->text().isEmpty());
    QVERIFY(window->staffField->code().isEmpty());
    QVERIFY(window->staffField->hasFocus());
    QCOMPARE(countRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")), 0);
}

// Fills a purchase receipt that passes every check: one line of 2 screws at 3.
void fillPurchaseReceipt(TDocumentWindow *window)
{
    // Each typeIntoCell result is ignored here; the tests that use this helper check the outcome
    // through messages and stored rows.
    typeCode(window->partnerField, QStringLiteral("S01"));
    typeCode(window->warehouseField, QStringLiteral("01"));
    typeCode(window->departmentField, QStringLiteral("D01"));
    typeCode(window->staffField, QStringLiteral("E01"));
    typeIntoCell(window, 0, 1, QStringLiteral("01.001"));
    typeIntoCell(window, 0, 5, QStringLiteral("2"));
    typeIntoCell(window, 0, 6, QStringLiteral("3"));
}

void TestDocumentWindow::failedWriteKeepsTheNewDocument()
{
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    fillPurchaseReceipt(window);
    QVERIFY(f.messages.messages().isEmpty());
    // The lines table is out of reach: the write fails half-way.
    Sql::exec(f.db(), QStringLiteral("ALTER TABLE CK_StockBillEntry RENAME TO CK_StockBillEntryAway"));

    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("信息保存出错,保存不成功！")});
    QVERIFY(window->isNewDocument());
    QCOMPARE(window->saveResult(), 1);
    // The window stays a new document with id 0 and every entry kept, so the same save can be
    // repeated.
    QCOMPARE(window->documentId(), 0);
    QCOMPARE(window->lines->cellText(0, 1), QStringLiteral("01.001"));
    QCOMPARE(window->partnerField->code(), QStringLiteral("S01"));
    QCOMPARE(countRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")), 0);

    // Once the table is back, the same press writes it.
    Sql::exec(f.db(), QStringLiteral("ALTER TABLE CK_StockBillEntryAway RENAME TO CK_StockBillEntry"));
    f.messages.clear();
    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("采购入库保存成功！")});
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("2"));
}

void TestDocumentWindow::newDocumentAsksToSaveWhatWasEntered_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    // Yes stores the document before the new one starts, so the next number becomes WIN0000002; No
    // leaves the number at WIN0000001.
    QTest::newRow("Yes saves it first") << int(Answer::Yes) << 1;
    QTest::newRow("No drops it") << int(Answer::No) << 0;
}

void TestDocumentWindow::newDocumentAsksToSaveWhatWasEntered()
{
    QFETCH(int, answer);
    QFETCH(int, stored);
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    fillPurchaseReceipt(window);
    f.messages.expectQuestion(Answer(answer), SaveQuestion);

    QTest::mouseClick(window->toolBar->widgetForAction(window->newAction), Qt::LeftButton);
    QCOMPARE(f.messages.pendingQuestions(), 0);
    QCOMPARE(countRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")), stored);
    QVERIFY(window->isNewDocument());
    QCOMPARE(window->billNoEdit->text(), stored ? QStringLiteral("WIN0000002") : QStringLiteral("WIN0000001"));
    QVERIFY(window->partnerField->code().isEmpty());
    QVERIFY(window->lines->cellText(0, 1).isEmpty());
    // The new document starts with no line change recorded, so the close below asks nothing; no
    // answer is queued for it.
    QVERIFY(!window->lines->lineChanged());
    // Nothing left to ask about.
    window->close();
    QCoreApplication::processEvents();
    QVERIFY(f.opened.isNull());
}

void TestDocumentWindow::newDocumentAsksForLinesAlone()
{
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(DocumentKind::ProductReceipt);
    // Only a line is entered, no header field, and 新增 still asks.
    QVERIFY(typeIntoCell(window, 0, 1, f.screw.number));
    f.messages.expectQuestion(Answer::No, SaveQuestion);

    QTest::mouseClick(window->toolBar->widgetForAction(window->newAction), Qt::LeftButton);
    QCOMPARE(f.messages.pendingQuestions(), 0);
    QVERIFY(window->lines->cellText(0, 1).isEmpty());
}

void TestDocumentWindow::newDocumentKeepsWhatWasNotSaved_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    // Yes meets a missing department and the check's message is the last shown; Cancel leaves the
    // question as the last text.
    QTest::newRow("Yes with a failing check") << int(Answer::Yes) << "部门不能为空";
    QTest::newRow("Cancel") << int(Answer::Cancel) << "";
}

// 新增 leaves the document only once it is saved or the clerk said No.
void TestDocumentWindow::newDocumentKeepsWhatWasNotSaved()
{
    QFETCH(int, answer);
    QFETCH(QString, message);
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    typeCode(window->partnerField, QStringLiteral("S01"));
    typeCode(window->warehouseField, QStringLiteral("01"));
    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("01.001")));
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("2")));
    f.messages.expectQuestion(Answer(answer), SaveQuestion);

    QTest::mouseClick(window->toolBar->widgetForAction(window->newAction), Qt::LeftButton);
    QCOMPARE(f.messages.pendingQuestions(), 0);
    QCOMPARE(f.messages.lastText(), message.isEmpty() ? SaveQuestion : message);
    QVERIFY(window->isNewDocument());
    QCOMPARE(window->billNoEdit->text(), QStringLiteral("WIN0000001"));
    QCOMPARE(window->partnerField->code(), QStringLiteral("S01"));
    QCOMPARE(window->warehouseField->code(), QStringLiteral("01"));
    QCOMPARE(window->lines->cellText(0, 1), QStringLiteral("01.001"));
    QCOMPARE(window->lines->cellText(0, 5), QStringLiteral("2"));
    // Nothing was stored, and the bill number has not moved on.
    QCOMPARE(countRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM CK_StockBill")), 0);
    // Still the same document: closing asks about it again.
    f.messages.expectQuestion(Answer::No, SaveQuestion);
    window->close();
    QCoreApplication::processEvents();
    QVERIFY(f.opened.isNull());
}

// 单据价格 changed while the window is open counts from the next material on.
void TestDocumentWindow::priceSourceChangedWhileTheWindowIsOpenCounts()
{
    DOCUMENT_FIXTURE(f);
    f.make().material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母"), .sellingPrice = QStringLiteral("2.5")});
    // Source 0 (无) for the rows of djtype 2 leaves the first line of the product receipt without a
    // price.
    Sql::exec(f.db(), QStringLiteral("UPDATE CK_djsz SET slly = 0 WHERE djtype = 2"));
    TDocumentWindow *window = f.open(DocumentKind::ProductReceipt);
    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("01.002")));
    QVERIFY(window->lines->cellText(0, 6).isEmpty());

    // 物料销售价格
    Sql::exec(f.db(), QStringLiteral("UPDATE CK_djsz SET slly = 1 WHERE djtype = 2"));
    QVERIFY(typeIntoCell(window, 1, 1, QStringLiteral("01.002")));
    QCOMPARE(window->lines->cellText(1, 6), QStringLiteral("2.5"));
    QVERIFY(f.messages.messages().isEmpty());
}

void TestDocumentWindow::priceFromTheAverageWantsAWarehouse()
{
    DOCUMENT_FIXTURE(f);
    // This material is costed by moving weighted average; with no warehouse in the header there is
    // no average to read.
    f.make().material(QStringLiteral("06.001"), {.name = QStringLiteral("油漆"), .costingMethod = QStringLiteral("移动加权平均法")});
    TDocumentWindow *window = f.open(DocumentKind::ProductionIssue);

    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("06.001")));
    // The material is still filled in; only the price stays empty.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有选择仓库！")});
    QCOMPARE(window->lines->cellText(0, 2), QStringLiteral("油漆"));
    QVERIFY(window->lines->cellText(0, 6).isEmpty());
}

void TestDocumentWindow::columnWidthsAreKeptPerKind()
{
    DOCUMENT_FIXTURE(f);
    QPointer<TDocumentWindow> window = f.open(DocumentKind::PurchaseReceipt);
    // Column 11 starts hidden in a purchase receipt.
    QVERIFY(window->grid->isColumnHidden(11));
    window->grid->setColumnWidth(2, 222);
    window->close();
    QCoreApplication::processEvents();
    // The width is stored when the window closes, in the layout database under djlx 1 and column
    // id 2, and read back when a window of the same kind opens.
    QVERIFY(window.isNull());
    QCOMPARE(Sql::scalar(f.context.data().layoutDatabase(),
                         QStringLiteral("SELECT colwith FROM cgdjsz WHERE djlx = 1 AND lid = 2")).toInt(), 222);

    window = f.open(DocumentKind::PurchaseReceipt);
    QCOMPARE(window->grid->columnWidth(2), 222);
    // Another kind keeps its own widths.
    delete window;
    window = f.open(DocumentKind::ProductReceipt);
    // The product receipt reads its own stored widths, so it does not get 222.
    QVERIFY(window->grid->columnWidth(2) != 222);
}

void TestDocumentWindow::gridTakesLinesTopDownAndRefusesUnknownMaterials()
{
    DOCUMENT_FIXTURE(f);
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);

    // A click into the quantity of the first empty line begins it at its code.
    QTest::mouseClick(window->grid->viewport(), Qt::LeftButton, {}, cellCentre(window, 0, 5));
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 1));
    // Row 3 of an empty grid takes nothing.
    window->grid->moveTo(2, 1);
    QVERIFY(!window->grid->indexWidget(window->lines->index(2, 1)));

    // An unknown code is taken back when the cursor leaves it.
    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("99.999")));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("查无些物料")});
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 1));
    QVERIFY(window->lines->cellText(0, 1).isEmpty());

    // Row 2 opens once row 1 holds a line; Enter walks code, quantity, price, note, next line.
    f.messages.clear();
    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("01.001")));
    // Enter walks code, quantity, price, note, then the next line's code: 3 × 1.1 gives an amount
    // of 3.3.
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 5));
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("3")));
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 6));
    QVERIFY(typeIntoCell(window, 0, 6, QStringLiteral("1.1")));
    QCOMPARE(window->lines->cellText(0, 7), QStringLiteral("3.3"));
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 8));
    // The totals stay in sight under the lines instead of scrolling with them.
    QVERIFY(window->grid->isRowHidden(window->lines->totalsRow()));
    QCOMPARE(window->grid->totalsBar()->text(0), QStringLiteral("合计"));
    QCOMPARE(window->grid->totalsBar()->text(7).trimmed(), QStringLiteral("3.30"));
    QVERIFY(window->grid->totalsBar()->isVisible());
    QVERIFY(typeIntoCell(window, 0, 8, QStringLiteral("急用")));
    QCOMPARE(window->grid->currentIndex(), window->lines->index(1, 1));
    QVERIFY(window->grid->indexWidget(window->lines->index(1, 1)));

    // Moving through a line changes nothing in it.
    window->lines->resetLineChanged();
    for (int column : {1, 5, 6, 8})
        window->grid->moveTo(0, column);
    window->grid->moveTo(1, 1);
    QVERIFY(!window->lines->lineChanged());

    // 删除 takes the line out and counts as a change.
    window->grid->moveTo(0, 5);
    // Deleting row 0 leaves that row empty again and counts as a line change.
    window->deleteLine();
    QVERIFY(window->lines->cellText(0, 1).isEmpty());
    QVERIFY(window->lines->lineChanged());
    QVERIFY(f.messages.messages().isEmpty());
}

void TestDocumentWindow::priceSettingsOpenOnTheKindsTab_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("granted");
    // Right 820 opens the price settings; the last row leaves it out.
    QTest::newRow("purchase receipt") << int(DocumentKind::PurchaseReceipt) << true;
    QTest::newRow("transfer") << int(DocumentKind::Transfer) << true;
    QTest::newRow("without the right") << int(DocumentKind::PurchaseReceipt) << false;
}

void TestDocumentWindow::priceSettingsOpenOnTheKindsTab()
{
    QFETCH(int, kind);
    QFETCH(bool, granted);
    DOCUMENT_FIXTURE(f);
    if (granted)
        f.make().grant(f.clerk.id, {820});
    TDocumentWindow *window = f.open(kind);
    int shownTab = -1;
    // openPriceSettings blocks while the dialog is modal, so a timer polling every 20 ms records
    // the tab shown and rejects it. Parented to the window, it goes away with it.
    auto *poll = new QTimer(window);
    connect(poll, &QTimer::timeout, poll, [poll, &shownTab] {
        if (auto *settings = qobject_cast<Tdjsz *>(QApplication::activeModalWidget())) {
            poll->stop();
            shownTab = settings->PageControl1->currentIndex();
            settings->reject();
        }
    });
    poll->start(20);

    window->openPriceSettings();
    if (granted) {
        QCOMPARE(shownTab, DocumentKind::forCode(kind)->settingsTab);
        QVERIFY(f.messages.messages().isEmpty());
    } else {
        // Without the right no dialog appears, so shownTab keeps -1 and the refusal message is the
        // only one shown.
        QCOMPARE(shownTab, -1);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有权限")});
    }
}

void TestDocumentWindow::closingAsksOnlyWhenSomethingChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    // Changing only the date of a new document is not a change, so closing asks nothing; its
    // answer column is unused.
    QTest::newRow("only the date of a new document") << "date" << false << int(Answer::No) << true;
    QTest::newRow("a line, No") << "line" << true << int(Answer::No) << true;
    QTest::newRow("a line, Cancel") << "line" << true << int(Answer::Cancel) << false;
    // Yes runs the save's checks; the missing supplier refuses it, so the window stays open with
    // the line.
    QTest::newRow("a line, Yes with a failing check") << "line" << true << int(Answer::Yes) << false;
    QTest::newRow("a header field, Cancel") << "header" << true << int(Answer::Cancel) << false;
}

void TestDocumentWindow::closingAsksOnlyWhenSomethingChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    DOCUMENT_FIXTURE(f);
    const QPointer<TDocumentWindow> window = f.open(DocumentKind::PurchaseReceipt);
    if (change == QLatin1String("date"))
        window->dateEdit->setDate(QDate::currentDate().addDays(-3));
    else if (change == QLatin1String("line"))
        QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("01.001")));
    else
        typeCode(window->staffField, QStringLiteral("E01"));
    if (asks)
        f.messages.expectQuestion(Answer(answer), SaveQuestion);

    window->close();
    QCoreApplication::processEvents();
    // Every row expects the session's picker caller to read "jcwl" after the close attempt.
    QCOMPARE(window.isNull(), closes);
    QCOMPARE(f.messages.pendingQuestions(), 0);
    QCOMPARE(f.session().pickerCaller(), QStringLiteral("jcwl"));
    if (Answer(answer) == Answer::Yes) {
        // The check refused the document: the window stays with it.
        QCOMPARE(f.messages.lastText(), QStringLiteral("供应商不能为空"));
        QCOMPARE(window->saveResult(), 1);
        QCOMPARE(window->lines->cellText(0, 1), QStringLiteral("01.001"));
    }
}

void TestDocumentWindow::auditedDocumentIsReadOnlyWithoutTheAuditRight()
{
    DOCUMENT_FIXTURE(f);
    const DocumentKind &kind = DocumentKind::purchaseReceipt();
    // Digits 3 and 6 are left out, and with this grant the audit actions stay disabled for a
    // document audited by someone else.
    f.grantKind(kind, {1, 2, 4, 7});
    const Builders::Record boss = f.make().user(QStringLiteral("wang"), QStringLiteral("王总"), QString());
    const int id = f.make()
                       .receipt(QDate(2026, 2, 1))
                       .warehouse(f.warehouseA)
                       .partner(f.supplier)
                       .line(f.screw, "4", "2")
                       .checkedBy(boss)
                       .save();
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    QVERIFY(window->loaddj(id));

    QCOMPARE(window->checkerEdit->text(), QStringLiteral("wang"));
    QCOMPARE(window->checkerId(), boss.id);
    QVERIFY(!window->auditAction->isEnabled());
    QVERIFY(!window->unauditAction->isEnabled());
    QVERIFY(!window->saveAction->isEnabled());
    QVERIFY(!window->deleteAction->isEnabled());
    QVERIFY(!window->redAction->isEnabled());
    QVERIFY(!window->partnerField->isEnabled());
    QVERIFY(!window->dateEdit->isEnabled());
    QVERIFY(window->newAction->isEnabled());
    QVERIFY(window->printCommandsAllowed());
    // The grid takes no input, neither typed nor picked.
    QVERIFY(!(window->lines->flags(window->lines->index(0, 5)) & Qt::ItemIsEditable));
    window->grid->setFocus(Qt::MouseFocusReason);
    window->grid->moveTo(0, 5);
    QVERIFY(!window->grid->indexWidget(window->lines->index(0, 5)));
    QTest::keyClick(window->grid, Qt::Key_7);
    QCOMPARE(window->lines->cellText(0, 5), QStringLiteral("4"));
    window->grid->moveTo(0, 1);
    QTest::keyClick(window->grid, Qt::Key_F7);
    QCOMPARE(f.session().pickerCaller(), QString());
    QVERIFY(f.messages.messages().isEmpty());
}

void TestDocumentWindow::auditAndUnaudit()
{
    DOCUMENT_FIXTURE(f);
    f.grantKind(DocumentKind::purchaseReceipt());
    const int id = f.make().receipt(QDate(2026, 2, 1)).warehouse(f.warehouseA).partner(f.supplier).line(f.screw, "4", "2").save();
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    QVERIFY(window->loaddj(id));
    QVERIFY(window->auditAction->isEnabled());
    QVERIFY(!window->unauditAction->isEnabled());
    QVERIFY(window->saveAction->isEnabled());

    // Auditing stores the clerk as checker and disables save until unaudit clears the checker back
    // to 0.
    window->audit();
    QCOMPARE(window->checkerEdit->text(), QStringLiteral("li"));
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FCheckerID FROM CK_StockBill WHERE FInterID = ?"), {id}).toInt(),
             f.clerk.id);
    QVERIFY(!window->auditAction->isEnabled());
    QVERIFY(window->unauditAction->isEnabled());
    QVERIFY(!window->saveAction->isEnabled());

    window->unaudit();
    QVERIFY(window->checkerEdit->text().isEmpty());
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FCheckerID FROM CK_StockBill WHERE FInterID = ?"), {id}).toInt(), 0);
    QVERIFY(window->auditAction->isEnabled());
    QVERIFY(window->saveAction->isEnabled());

    // Somebody at another station audits it first.
    QVERIFY(DocumentStore(f.db()).audit(id, f.clerk.id));
    window->audit();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("已经审核！")});
}

void TestDocumentWindow::auditWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("breaksACheck");
    QTest::addColumn<bool>("audited");
    QTest::addColumn<QString>("storedQuantity");
    QTest::addColumn<QString>("shownQuantity");
    // Yes saves 7 and then audits it. Yes with 0 fails the quantity check, so nothing is audited,
    // 4 stays stored and 0 stays shown. No audits the stored 4 and the screen shows it. Cancel
    // does nothing and keeps the typed 7.
    QTest::newRow("Yes saves, then audits") << int(Answer::Yes) << false << true << "7" << "7";
    QTest::newRow("Yes with a failing check stops") << int(Answer::Yes) << true << false << "4" << "0";
    QTest::newRow("No audits what is stored") << int(Answer::No) << false << true << "4" << "4";
    QTest::newRow("Cancel does nothing") << int(Answer::Cancel) << false << false << "4" << "7";
}

// What gets audited is what is stored, and what the screen shows afterwards.
void TestDocumentWindow::auditWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, breaksACheck);
    QFETCH(bool, audited);
    QFETCH(QString, storedQuantity);
    QFETCH(QString, shownQuantity);
    DOCUMENT_FIXTURE(f);
    f.grantKind(DocumentKind::purchaseReceipt());
    const int id = f.make()
                       .receipt(QDate(2026, 2, 1))
                       .warehouse(f.warehouseA)
                       .partner(f.supplier)
                       .department(f.department)
                       .staff(f.staff)
                       .line(f.screw, "4", "2")
                       .save();
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    QVERIFY(window->loaddj(id));
    QVERIFY(typeIntoCell(window, 0, 5, breaksACheck ? QStringLiteral("0") : QStringLiteral("7")));
    f.messages.expectQuestion(Answer(answer), SaveQuestion);

    QTest::mouseClick(window->toolBar->widgetForAction(window->auditAction), Qt::LeftButton);
    QCOMPARE(f.messages.pendingQuestions(), 0);
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FCheckerID FROM CK_StockBill WHERE FInterID = ?"), {id}).toInt(),
             audited ? f.clerk.id : 0);
    QCOMPARE(window->checkerEdit->text(), audited ? QStringLiteral("li") : QString());
    QCOMPARE(Decimal::fromSql(Sql::scalar(f.db(), QStringLiteral("SELECT FQty FROM CK_StockBillEntry WHERE FInterID = ?"), {id}))
                 ->toString(),
             storedQuantity);
    QCOMPARE(f.balance(f.screw, f.warehouseA), storedQuantity);
    QCOMPARE(window->lines->cellText(0, 5), shownQuantity);
    if (breaksACheck)
        QCOMPARE(f.messages.lastText(), QStringLiteral("01.001:螺丝-数量不能为空或等于小于零"));
    // After an audit nothing is left to save, so closing asks nothing (no answer is queued) and
    // writes nothing.
    if (audited) {
        // Nothing is left to ask about or to write.
        window->close();
        QCoreApplication::processEvents();
        QVERIFY(f.opened.isNull());
        QCOMPARE(f.balance(f.screw, f.warehouseA), storedQuantity);
    }
}

// A document audited in the window (or loaded audited) is never written
// from it: neither 关闭 nor 新增 asks, and a rewrite refused by the store
// for a document audited at another station says so.
void TestDocumentWindow::auditedDocumentIsNeverWrittenFromTheWindow()
{
    DOCUMENT_FIXTURE(f);
    f.grantKind(DocumentKind::purchaseReceipt());
    const int id = f.make()
                       .receipt(QDate(2026, 2, 1))
                       .warehouse(f.warehouseA)
                       .partner(f.supplier)
                       .department(f.department)
                       .staff(f.staff)
                       .line(f.screw, "4", "2")
                       .save();
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    QVERIFY(window->loaddj(id));
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("7")));
    // Another station audits it while the clerk is typing.
    QVERIFY(DocumentStore(f.db()).audit(id, f.clerk.id));
    window->save();
    QCOMPARE(f.messages.lastText(), QStringLiteral("已经审核！"));
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("4"));

    // Loaded audited, the window asks nothing on 新增 and writes nothing.
    f.messages.clear();
    // Loaded audited, turning it red and pressing 新增 raises no question, and FROB stays 1.
    QVERIFY(window->loaddj(id));
    window->pressRed();
    window->newDocument();
    QVERIFY(f.messages.messages().isEmpty());
    QVERIFY(window->isNewDocument());
    QCOMPARE(Sql::scalar(f.db(), QStringLiteral("SELECT FROB FROM CK_StockBill WHERE FInterID = ?"), {id}).toInt(), 1);
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("4"));
}

void TestDocumentWindow::newDocumentAfterARedOneStartsRed()
{
    DOCUMENT_FIXTURE(f);
    f.grantKind(DocumentKind::purchaseReceipt());
    const int id = f.make().receipt(QDate(2026, 2, 1)).warehouse(f.warehouseA).partner(f.supplier).line(f.screw, "4", "2").red().save();
    TDocumentWindow *window = f.open(DocumentKind::PurchaseReceipt);
    QVERIFY(window->loaddj(id));
    QVERIFY(window->isRed());
    QVERIFY(window->redLabel->isVisible());

    // A new document after a red one starts red again, with the next number, today's date and
    // empty fields.
    window->newDocument();
    QVERIFY(f.messages.messages().isEmpty());
    QVERIFY(window->isNewDocument());
    QVERIFY(window->isRed());
    QVERIFY(window->redAction->isChecked());
    QVERIFY(window->redLabel->isVisible());
    QCOMPARE(window->billNoEdit->text(), QStringLiteral("WIN0000002"));
    QVERIFY(window->partnerField->text().isEmpty());
    QVERIFY(window->lines->cellText(0, 1).isEmpty());
    QCOMPARE(window->dateEdit->date(), QDate::currentDate());
    QVERIFY(window->saveAction->isEnabled());
    QVERIFY(!window->auditAction->isEnabled());
}

void TestDocumentWindow::salesIssueTakesItsTypesFromTheirLists()
{
    DOCUMENT_FIXTURE(f);
    f.grantKind(*DocumentKind::forCode(DocumentKind::SalesIssue));
    // Right 101 opens the materials window as a picker.
    f.make().grant(f.clerk.id, {101}); // the materials window, opened as picker
    const auto chair = f.make().material(QStringLiteral("05.001"),
                                         {.name = QStringLiteral("餐椅"), .unit = QStringLiteral("把"), .sellingPrice = QStringLiteral("120")});
    TDocumentWindow *window = f.open(DocumentKind::SalesIssue);

    // The sales type comes from its list through the business type window.
    chooseTypeWhenShown(QStringLiteral("T1"));
    window->typeField->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(window->typeField, Qt::Key_F7);
    QCOMPARE(window->typeField->code(), QStringLiteral("T1"));
    QCOMPARE(f.session().pickerCaller(), QStringLiteral("xsck"));
    QTRY_VERIFY(window->typeField->hasFocus());
    // A code of another list is no sales way.
    typeCode(window->wayField, QStringLiteral("T1"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("查无代码")});
    f.messages.clear();
    typeCode(window->wayField, QStringLiteral("T2"));
    QCOMPARE(window->typeField->text(), QStringLiteral("类型1"));
    QCOMPARE(window->wayField->text(), QStringLiteral("类型2"));
    typeCode(window->partnerField, QStringLiteral("C01"));
    QCOMPARE(window->partnerField->text(), QStringLiteral("宜家家居"));
    typeCode(window->warehouseField, QStringLiteral("01"));
    typeCode(window->departmentField, QStringLiteral("D01"));
    typeCode(window->staffField, QStringLiteral("E01"));

    // The material is picked with F7 in the code column: its selling price is suggested.
    window->grid->setFocus(Qt::MouseFocusReason);
    window->grid->moveTo(0, 1);
    // F7 goes to the cell's editor, which opens the Tjcwl picker; the picked material brings its
    // selling price 120 and moves the cursor to the quantity.
    QTest::keyClick(window->grid->indexWidget(window->lines->index(0, 1)), Qt::Key_F7);
    QVERIFY(pickInWindow(QStringLiteral("Tjcwl"), QStringLiteral("05.001")));
    QCOMPARE(window->lines->cellText(0, 1), QStringLiteral("05.001"));
    QCOMPARE(window->lines->cellText(0, 6), QStringLiteral("120"));
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 5));
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("4")));
    // 4 × 120 gives an amount of 480.
    QCOMPARE(window->lines->cellText(0, 7), QStringLiteral("480"));

    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("销售出库保存成功！")});
    const std::optional<Sql::Row> stored = Sql::firstRow(
        f.db(), QStringLiteral("SELECT FBillNo, FSupplyID, xslx, xsfs FROM CK_StockBill WHERE FInterID = ?"), {window->documentId()});
    QVERIFY(stored);
    QCOMPARE(stored->text(QStringLiteral("FBillNo")), QStringLiteral("XOUT0000001"));
    // A sales issue stores its customer in FSupplyID and the ids of the chosen types in xslx and
    // xsfs; issuing 4 with no stock leaves -4.
    QCOMPARE(int(stored->integer(QStringLiteral("FSupplyID"))), f.customer.id);
    QCOMPARE(int(stored->integer(QStringLiteral("xslx"))), f.types.value(1).id);
    QCOMPARE(int(stored->integer(QStringLiteral("xsfs"))), f.types.value(2).id);
    QCOMPARE(f.balance(chair, f.warehouseA), QStringLiteral("-4"));
}

void TestDocumentWindow::stockTakeWantsAWarehouseFirst()
{
    DOCUMENT_FIXTURE(f);
    f.grantKind(*DocumentKind::forCode(DocumentKind::StockTakeSurplus));
    f.make().grant(f.clerk.id, {101});
    TDocumentWindow *window = f.open(DocumentKind::StockTakeSurplus);
    // Stock-take kinds have no red switch.
    QVERIFY(!window->redAction->isVisible());

    // A click into the grid before a warehouse is chosen is refused with a message, and focus goes
    // to the warehouse field.
    QTest::mouseClick(window->grid->viewport(), Qt::LeftButton, {}, cellCentre(window, 0, 1));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请选择仓库！")});
    QVERIFY(window->warehouseField->hasFocus());
    QVERIFY(window->lines->cellText(0, 1).isEmpty());

    f.messages.clear();
    typeCode(window->warehouseField, QStringLiteral("01"));
    QTest::mouseClick(window->grid->viewport(), Qt::LeftButton, {}, cellCentre(window, 0, 1));
    QVERIFY(f.messages.messages().isEmpty());
    QTest::keyClick(window->grid->indexWidget(window->lines->index(0, 1)), Qt::Key_F7);
    QVERIFY(pickInWindow(QStringLiteral("Tjcwl"), QStringLiteral("01.001")));
    // The picked material goes on to the counted quantity.
    QCOMPARE(window->lines->cellText(0, 2), QStringLiteral("螺丝"));
    // Here the picked material moves the cursor to column 6. Entering 12 there and 10 in column 5
    // gives 2 in column 7, which becomes the balance after saving.
    QCOMPARE(window->grid->currentIndex(), window->lines->index(0, 6));
    QVERIFY(typeIntoCell(window, 0, 6, QStringLiteral("12")));
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("10")));
    QCOMPARE(window->lines->cellText(0, 7), QStringLiteral("2"));
    typeCode(window->departmentField, QStringLiteral("D01"));
    typeCode(window->staffField, QStringLiteral("E01"));

    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("盘盈入库保存成功！")});
    QCOMPARE(window->billNoEdit->text(), QStringLiteral("YADJ0000001"));
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("2"));
}

void TestDocumentWindow::transferMovesStockBetweenItsWarehouses()
{
    DOCUMENT_FIXTURE(f);
    f.grantKind(*DocumentKind::forCode(DocumentKind::Transfer));
    f.make().grant(f.clerk.id, {141}); // the warehouses window, opened as picker
    TDocumentWindow *window = f.open(DocumentKind::Transfer);
    // A transfer has neither a partner field nor a note field.
    QVERIFY(!window->partnerField);
    QVERIFY(!window->noteEdit);

    // Each warehouse field asks the warehouses window with its own mode, from the field and from its button.
    QTest::keyClick(window->issuingWarehouseField, Qt::Key_F7);
    QCOMPARE(f.session().pickerMode(), QStringLiteral("1"));
    QVERIFY(pickInWindow(QStringLiteral("Tgsck"), QStringLiteral("01")));
    QCOMPARE(window->issuingWarehouseField->code(), QStringLiteral("01"));
    QVERIFY(window->warehouseField->code().isEmpty());
    auto *receivingButton = window->warehouseField->parentWidget()->findChild<QToolButton *>();
    QVERIFY(receivingButton);
    QTest::mouseClick(receivingButton, Qt::LeftButton);
    QCOMPARE(f.session().pickerMode(), QStringLiteral("3"));
    QVERIFY(pickInWindow(QStringLiteral("Tgsck"), QStringLiteral("02")));
    QCOMPARE(window->warehouseField->code(), QStringLiteral("02"));
    QCOMPARE(window->issuingWarehouseField->code(), QStringLiteral("01"));

    typeCode(window->typeField, QStringLiteral("T21"));
    typeCode(window->departmentField, QStringLiteral("D01"));
    typeCode(window->staffField, QStringLiteral("E01"));
    QVERIFY(typeIntoCell(window, 0, 1, QStringLiteral("01.001")));
    QVERIFY(typeIntoCell(window, 0, 5, QStringLiteral("5")));
    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("调拨单保存成功！")});
    // Saving moves 5 out of warehouse A and into warehouse B.
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("-5"));
    QCOMPARE(f.balance(f.screw, f.warehouseB), QStringLiteral("5"));

    // Reopened and turned red, the goods go back.
    const int id = window->documentId();
    window->newDocument();
    QVERIFY(window->loaddj(id));
    QCOMPARE(window->issuingWarehouseField->text(), QStringLiteral("原材料仓"));
    QCOMPARE(window->warehouseField->text(), QStringLiteral("成品仓"));
    QCOMPARE(window->typeField->text(), QStringLiteral("类型21"));
    f.messages.clear();
    // The reloaded transfer turned red and saved sends the goods back: A goes from -5 to 5, and B
    // from 5 to -5.
    window->pressRed();
    window->save();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("调拨单修改成功！")});
    QCOMPARE(f.balance(f.screw, f.warehouseA), QStringLiteral("5"));
    QCOMPARE(f.balance(f.screw, f.warehouseB), QStringLiteral("-5"));
}

QTEST_MAIN(TestDocumentWindow)
#include "tst_tdocumentwindow.moc"
