/*
 * Tests the master record window behind the department, staff, customer, supplier, warehouse and
 * material catalogues. Each test builds a WindowFixture over a fresh database, grants the clerk
 * some permission codes, and seeds records and documents through Builders. It then opens the
 * window, directly or through Tmain, and checks the toolbar, tree, grid, recorded messages and
 * database rows. allClasses holds what each class is expected to do, and the data-driven tests
 * turn it into one row per class. Picks are observed through WaitingDocument receivers registered
 * in the session's picker list.
 */
#include "data/lazytablemodel.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "masterdata/categorytree.h"
#include "masterdata/masterclass.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/mastergridmodel.h"
#include "masterdata/pickplan.h"
#include "masterdata/thsxmmxmzadd.h"
#include "masterdata/tmasterrecordwindow.h"
#include "shell/pickerreceiver.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using Target = PickerReceiver::Target;
// Lets QTest::addColumn<Target> and QFETCH carry the enum through the data tables of
// pickPlanFollowsTheCaller.
Q_DECLARE_METATYPE(PickerReceiver::Target)

namespace {

// Date given to every receipt and issue the tests save, through documentNaming and
// deletingAGroupAndTheClass.
const QDate Day(2026, 3, 2);
// Used both as the tuser FID of the clerk and as the xh of every qxsz grant row, so the grants
// reach the session's current user only while the two agree.
constexpr int ClerkId = 2;

// The six members of the family as the master data windows are specified,
// written out here so that a wrong entry in MasterClass fails the tests.
struct ClassFacts
{
    // Window class name, handed to MasterClass::forWindow, the registry and facts().
    QString window;
    // FItemClassID of the class; also cast to Builders::MasterClass so that makeRecord and group
    // build records of this class.
    int classId = 0;
    // Expected text of the tree's root item and of the main window's tab, and the prefix of the
    // group-deletion question.
    QString caption;
    // Per-class table that holds a row for each record by FItemID; deletion tests check that rows
    // go or stay here.
    QString detailTable;
    // view, change, delete, add, copy, export, print
    QStringList permissions;
    // The single message expected when the clerk lacks the view code and the window closes itself.
    QString viewRefusal;
    // True where the confirmation question comes before the in-use check, so a record in use still
    // costs a question; false where the in-use message comes alone.
    bool asksBeforeUsageCheck = true;
    // Whether Return in the search text runs the search, or only the search button does.
    bool enterStartsSearch = false;
    // Whether FormActivate reads the grants again, so that codes granted while the window is open
    // take effect on coming back.
    bool reappliesPermissionsOnActivation = false;

    // Positions follow the order in the comment above the list; change (1) and copy (4) have no
    // accessor and are granted only through grantAll.
    QString view() const { return permissions.at(0); }
    QString remove() const { return permissions.at(2); }
    QString add() const { return permissions.at(3); }
    QString exportData() const { return permissions.at(5); }
    QString print() const { return permissions.at(6); }
};

// Built once on first call and shared by every test; each entry gives window, class id, caption,
// detail table, seven codes, refusal text, then the three flags in field order. For example Tgys
// asks after the usage check, starts search on Enter and reapplies permissions.
const QList<ClassFacts> &allClasses()
{
    static const QList<ClassFacts> classes{
        {QStringLiteral("Tgsbm"), 2, QStringLiteral("公司部门"), QStringLiteral("ta_lb_bm"),
         {"111", "112", "113", "114", "115", "116", "117"}, QStringLiteral("没有公司部门查看权"), true, true, false},
        {QStringLiteral("Tgszy"), 1, QStringLiteral("公司职员"), QStringLiteral("ta_lb_zy"),
         {"151", "152", "153", "154", "155", "156", "157"}, QStringLiteral("没有公司职员查看权"), false, false, false},
        {QStringLiteral("Tgskh"), 5, QStringLiteral("公司客户"), QStringLiteral("ta_lb_kh"),
         {"131", "132", "133", "134", "135", "136", "137"}, QStringLiteral("没有客户查看权"), false, false, true},
        {QStringLiteral("Tgys"), 4, QStringLiteral("供应商"), QStringLiteral("ta_lb_gys"),
         {"121", "122", "123", "124", "125", "126", "127"}, QStringLiteral("没有供应商查看权"), false, true, true},
        {QStringLiteral("Tgsck"), 3, QStringLiteral("公司仓库"), QStringLiteral("ta_lb_ck"),
         {"141", "142", "143", "144", "145", "146", "147"}, QStringLiteral("没有仓库查看权"), true, true, false},
        {QStringLiteral("Tjcwl"), 6, QStringLiteral("商品物料"), QStringLiteral("ta_lb_wl"),
         {"101", "102", "103", "104", "105", "106", "107"}, QStringLiteral("没有物料查看权"), true, true, false},
    };
    return classes;
}

// Linear search by window name; an unknown name stops the run with qFatal instead of returning a
// reference to nothing, so a misspelt window in a test fails at once.
const ClassFacts &facts(const QString &window)
{
    for (const ClassFacts &c : allClasses()) {
        if (c.window == window)
            return c;
    }
    qFatal("no such master window");
}

// A record of the class with that code and name, through the builders.
Builders::Record makeRecord(Builders &make, int classId, const QString &number, const QString &name)
{
    // The six cases cover the Builders classes one to one; an id outside them falls through to an
    // empty Record.
    switch (Builders::MasterClass(classId)) {
    case Builders::MasterClass::Department: return make.department(number, {.name = name});
    case Builders::MasterClass::Staff: return make.staff(number, {.name = name});
    case Builders::MasterClass::Customer: return make.customer(number, {.name = name});
    case Builders::MasterClass::Supplier: return make.supplier(number, {.name = name});
    case Builders::MasterClass::Warehouse: return make.warehouse(number, {.name = name});
    case Builders::MasterClass::Material: return make.material(number, {.name = name});
    }
    return Builders::Record();
}

// A saved receipt (a sales issue for customers) that names the record.
void documentNaming(Builders &make, int classId, const Builders::Record &record)
{
    const auto kind = Builders::MasterClass(classId);
    // Code for the extra warehouse or material the document needs, derived from the record id (id
    // 17 gives "917"), so two calls in one test never build two records with the same code.
    const QString other = QStringLiteral("9%1").arg(record.id);
    const auto store = kind == Builders::MasterClass::Warehouse ? record : make.warehouse(other);
    const auto item = kind == Builders::MasterClass::Material ? record : make.material(other);
    // Customers are named only by a sales issue, the other classes by a receipt, both dated Day.
    DocumentBuilder document = kind == Builders::MasterClass::Customer ? make.issue(DocumentBuilder::SalesIssue, Day)
                                                                      : make.receipt(Day);
    // Every document gets a store and one line, which already names a warehouse or material
    // record; the branches below name the other four classes through their own fields.
    document.warehouse(store).line(item, QStringLiteral("1"));
    if (kind == Builders::MasterClass::Department)
        document.department(record);
    else if (kind == Builders::MasterClass::Staff)
        document.staff(record);
    else if (kind == Builders::MasterClass::Customer || kind == Builders::MasterClass::Supplier)
        document.partner(record);
    // Saved so the record counts as in use when the window checks for documents.
    document.save();
}

// Every question asked so far leaves 否 as the answer of Enter and Escape.
bool questionsDefaultToNo(const RecordingMessages &messages)
{
    for (const RecordingMessages::Message &message : messages.messages()) {
        // Only questions are checked; information messages pass whatever their choices, and an
        // empty recording counts as true.
        if (message.kind == MessageService::Kind::Question && message.choices != MessageService::Choices::YesNoSafeDefault)
            return false;
    }
    return true;
}

// A document window waiting for a pick: remembers what it was handed.
class WaitingDocument : public TMIDbase, public PickerReceiver
{
public:
    // The caption is what callerCaption returns, so the window can name the document it is picking
    // for.
    explicit WaitingDocument(const QString &caption) { setWindowTitle(caption); }
    // Each delivered pick is appended; tests compare the count to prove exactly one delivery, or
    // none when the plan ignores or opens the edit dialog.
    void receivePick(const Pick &pick) override { picks << pick; }
    QString callerCaption() const override { return windowTitle(); }

    QList<Pick> picks;
};

// A clerk with the grants a test gives, before the master record windows.
struct WindowFixture : ShellTestEnvironment
{
    // Inserts the clerk and makes it the session's user; grants come later, per test, through
    // grant or grantAll.
    explicit WindowFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // Stops before any SQL when the database reported an error text, leaving the clerk
        // uninserted.
        if (!database.errorText().isEmpty())
            return;
        // The clerk is not an administrator and has an empty password; its FID is ClerkId so that
        // qxsz rows keyed by xh apply to it.
        Sql::exec(database.db(), QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (?, 'li', ?, '', FALSE)"),
                  {ClerkId, QStringLiteral("李四")});
        session().setCurrentUser(UserRecord{ClerkId, QStringLiteral("li"), QStringLiteral("李四")});
    }

    void grant(const QStringList &permissions)
    {
        // Each code is stored as an integer ID; a non-numeric string would be stored as 0.
        for (const QString &permission : permissions)
            Sql::exec(database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (?, ?)"), {ClerkId, permission.toInt()});
    }
    // Every permission of a class.
    void grantAll(const QString &window) { grant(facts(window).permissions); }

    // The window shown and built, as the main window would show it.
    QPointer<TMasterRecordWindow> open(const QString &windowClass)
    {
        // Built from the class found by name and shown, then one event pass runs so loading
        // starts; loading goes on afterwards, which is why tests wait with QTRY on the tree. The
        // QPointer turns null when the window deletes itself.
        QPointer<TMasterRecordWindow> window = new TMasterRecordWindow(context, *MasterClass::forWindow(windowClass));
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // A new Builders bound to the fixture's database on each call; all of them write to the same
    // tables.
    Builders make() { return Builders(database.db()); }
};

#define WINDOW_FIXTURE(name) SHELL_FIXTURE(WindowFixture, name)

// The codes the grid shows, in order, once all its rows have arrived.
QStringList gridCodes(TMasterRecordWindow *window)
{
    LazyTableModel *list = window->listModel();
    // Waits for the row count, then fetches every row blocking when there are any; on failure the
    // result is a single marker entry so comparisons fail visibly. An empty grid skips the fetch
    // and yields an empty list.
    if (!list->waitForCount() || (list->rowCount() > 0 && !list->fetchRowsBlocking(0, list->rowCount() - 1)))
        return {QStringLiteral("<not loaded>")};
    QStringList codes;
    for (int row = 0; row < list->rowCount(); ++row)
        codes << list->value(row, QStringLiteral("FNumber")).toString();
    return codes;
}

int rowOfCode(TMasterRecordWindow *window, const QString &code)
{
    // -1 when the code is not in the grid, since indexOf finds no match.
    return gridCodes(window).indexOf(code);
}

void selectRow(TMasterRecordWindow *window, int row)
{
    // Column 2 is the code column; columns 0 and 1 are hidden, so the current index lands on a
    // visible cell.
    window->grid->setCurrentIndex(window->gridModel()->index(row, 2));
}

// Closes the next modal dialog once it is up, after `inspect` has looked at it.
void closeNextModal(std::function<void(QWidget *)> inspect)
{
    // Polls every 20 ms because the dialog's exec blocks the caller; the timer fires inside the
    // dialog's own event loop. Parented to qApp so it outlives the call; it must be armed before
    // the action that opens the dialog.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Deleted after the first modal it finds, so each call closes one dialog only; inspect
            // runs before close so it can still drive the dialog.
            poll->deleteLater();
            inspect(modal);
            modal->close();
        }
    });
    poll->start(20);
}

int count(const QSqlDatabase &db, const QString &table, const QString &condition, const QVariantList &values = {})
{
    // Table and condition are pasted into the SQL text and only values are bound, so callers pass
    // fixed literals for those two arguments.
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition), values).toInt();
}

} // namespace

class TestMasterRecordWindow : public QObject
{
    Q_OBJECT

private slots:
    // Global data: the whole test case runs once per engine row that addEngineRows adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // Registers the master windows once so that Tmain and openchild can build them by class name.
    void initTestCase() { registerMasterDataWindows(WindowRegistry::instance()); }

    void pickPlanFollowsTheCaller_data();
    void pickPlanFollowsTheCaller();

    void refusedViewClosesTheWindow_data();
    void refusedViewClosesTheWindow();
    void permissionsEnableTheToolbar();
    void permissionsOfEachClass_data();
    void permissionsOfEachClass();

    void treeAndGridFollowTheCatalogue();
    void searchPanel();
    void enterStartsSearchOnlyWhereTheClassSaysSo_data();
    void enterStartsSearchOnlyWhereTheClassSaysSo();
    void widthsAreWrittenBackOnClose();

    void deletingARecordInUse_data();
    void deletingARecordInUse();
    void deletingAGroupAndTheClass();
    void deletingAGroupWithARecordInUse_data();
    void deletingAGroupWithARecordInUse();

    void pickReturnsTheCodeAndCloses();
    void pickOfAGroupMaterialIsIgnored();
    void doubleClickFromTheMenuOpensTheEditDialog();
    void menuOpensEveryMasterWindowWithItsKey_data();
    void menuOpensEveryMasterWindowWithItsKey();
    void pickBringsTheCallersTabBack();
    void savedRecordIsShownInTheWindow();
    void comingBackRebuildsTheTree();

    void warehouseWithoutLocationsHasNoShelves();
    void largeGroupOpensAtOnce();
};

void TestMasterRecordWindow::pickPlanFollowsTheCaller_data()
{
    // Each row gives window, caller key, picker mode, slot, whether the picked row is a detail
    // row, then the expected outcome, target and writesCode; target and writesCode count only when
    // the outcome is Deliver.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("writes");

    // Outcomes travel as int because no metatype is declared for PickPlan::Outcome here.
    const int edit = int(PickPlan::Outcome::OpenEditDialog);
    const int ignore = int(PickPlan::Outcome::Ignore);
    const int deliver = int(PickPlan::Outcome::Deliver);
    // Empty string meaning no mode or no slot was set by the caller.
    const QString none;

    // A caller equal to the window's own key means the window came from the menu, so a double
    // click edits the record instead of delivering it.
    QTest::newRow("own key from the menu") << "Tgsbm" << "gsbm" << none << none << true << edit << Target::Department << true;
    QTest::newRow("department for a sales issue") << "Tgsbm" << "xsck" << none << none << false << deliver << Target::Department << true;
    QTest::newRow("department for a receipt from its field") << "Tgsbm" << "cglk" << "e" << none << true << deliver << Target::Department << true;
    // Same window and caller as the row above, but mode "1" instead of "e": still delivered,
    // without writing the code back.
    QTest::newRow("department for a receipt, stale mode") << "Tgsbm" << "cglk" << "1" << none << true << deliver << Target::Department << false;
    QTest::newRow("department for a stock-take, stale mode") << "Tgsbm" << "bkck" << "3" << none << true << deliver << Target::Department << false;
    QTest::newRow("staff for a stock-take whatever the mode") << "Tgszy" << "bkck" << "3" << none << true << deliver << Target::Staff << true;
    QTest::newRow("supplier serves only the purchase receipt") << "Tgys" << "xsck" << "e" << none << true << edit << Target::Supplier << true;
    QTest::newRow("supplier range from") << "Tgys" << "djmxbbcx" << none << "3" << true << deliver << Target::PartnerFrom << true;
    QTest::newRow("customer range to") << "Tgskh" << "djhzcx" << none << "4" << true << deliver << Target::PartnerTo << true;
    // The same report as the row above with the group row picked (detail false): ignored rather
    // than delivered.
    QTest::newRow("report takes no group") << "Tgskh" << "djhzcx" << none << "3" << false << ignore << Target::PartnerFrom << true;
    QTest::newRow("transfer issuing warehouse") << "Tgsck" << "dbk" << "1" << none << true << deliver << Target::IssuingWarehouse << true;
    QTest::newRow("transfer receiving warehouse") << "Tgsck" << "dbk" << "3" << none << true << deliver << Target::ReceivingWarehouse << true;
    // The transfer knows only modes "1" and "3"; mode "e" is ignored, so the target column of this
    // row is never compared.
    QTest::newRow("transfer with another mode") << "Tgsck" << "dbk" << "e" << none << true << ignore << Target::Warehouse << true;
    QTest::newRow("warehouse range from") << "Tgsck" << "djmxbbcx" << none << "5" << true << deliver << Target::WarehouseFrom << true;
    QTest::newRow("material line") << "Tjcwl" << "scck" << none << none << true << deliver << Target::MaterialLine << true;
    QTest::newRow("material group for a line") << "Tjcwl" << "cglk" << "e" << none << false << ignore << Target::MaterialLine << true;
    QTest::newRow("receipt and issue report by mode") << "Tjcwl" << "clbbcx" << "1" << "2" << true << deliver << Target::MaterialFrom << true;
    QTest::newRow("stock ledger by slot") << "Tjcwl" << "clmxbbcx" << "1" << "2" << true << deliver << Target::MaterialTo << true;
}

void TestMasterRecordWindow::pickPlanFollowsTheCaller()
{
    QFETCH(QString, window);
    QFETCH(QString, caller);
    QFETCH(QString, mode);
    QFETCH(QString, slot);
    QFETCH(bool, detail);
    QFETCH(int, outcome);
    QFETCH(Target, target);
    QFETCH(bool, writes);

    // PickPlan::make needs only the class and the caller's settings, so these rows run without a
    // window or database.
    const PickPlan plan = PickPlan::make(*MasterClass::forWindow(window), caller, mode, slot, detail);
    QCOMPARE(int(plan.outcome), outcome);
    if (plan.outcome == PickPlan::Outcome::Deliver) {
        QCOMPARE(plan.target, target);
        QCOMPARE(plan.writesCode, writes);
    }
}

void TestMasterRecordWindow::refusedViewClosesTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("refusal");
    for (const ClassFacts &c : allClasses())
        QTest::newRow(qPrintable(c.window)) << c.window << c.viewRefusal;
}

void TestMasterRecordWindow::refusedViewClosesTheWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, refusal);
    // No grant at all, so the view code is missing; the window closes on its own and the refusal
    // is the only message.
    WINDOW_FIXTURE(f);
    const QPointer<TMasterRecordWindow> opened = f.open(window);
    QTRY_VERIFY(opened.isNull());
    QCOMPARE(f.messages.texts(), QStringList{refusal});
}

void TestMasterRecordWindow::permissionsEnableTheToolbar()
{
    WINDOW_FIXTURE(f);
    const ClassFacts &suppliers = facts(QStringLiteral("Tgys"));
    // Only view and delete, so of the actions tested here delete and properties are enabled;
    // properties needs no grant.
    f.grant({suppliers.view(), suppliers.remove()});
    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tgys"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    QVERIFY(window->deleteAction->isEnabled());
    QVERIFY(!window->addAction->isEnabled());
    QVERIFY(!window->printAction->isEnabled());
    // Preview follows the print code, enabled and disabled with print throughout.
    QVERIFY(!window->previewAction->isEnabled());
    QVERIFY(!window->exportAction->isEnabled());
    QVERIFY(window->propertiesAction->isEnabled());

    // Suppliers ask again whenever the clerk comes back to the window.
    f.grant({suppliers.add(), suppliers.print(), suppliers.exportData()});
    // The delete code is revoked straight in qxsz while the window is open.
    Sql::exec(f.database.db(), QStringLiteral("DELETE FROM qxsz WHERE xh = ? AND ID = ?"), {ClerkId, suppliers.remove().toInt()});
    // Called directly to stand for the clerk coming back; suppliers reapply, so the new grants and
    // the revocation both show.
    window->FormActivate();
    QVERIFY(window->addAction->isEnabled());
    QVERIFY(window->printAction->isEnabled());
    QVERIFY(window->previewAction->isEnabled());
    QVERIFY(window->exportAction->isEnabled());
    QVERIFY(!window->deleteAction->isEnabled());

    // Without the permission the button does nothing, even when called.
    f.make().supplier(QStringLiteral("01"));
    window->tree->setFocus();
    // The supplier gives the tree something selected; with delete revoked the call returns before
    // any question or message.
    window->deleteSelected();
    QVERIFY(f.messages.messages().isEmpty());
    delete window;
}

void TestMasterRecordWindow::permissionsOfEachClass_data()
{
    QTest::addColumn<QString>("window");
    for (const ClassFacts &c : allClasses())
        QTest::newRow(qPrintable(c.window)) << c.window;
}

void TestMasterRecordWindow::permissionsOfEachClass()
{
    QFETCH(QString, window);
    WINDOW_FIXTURE(f);
    const ClassFacts &masterClass = facts(window);
    // Same three codes for each class; the other codes stay off until the grant below.
    f.grant({masterClass.view(), masterClass.remove(), masterClass.print()});
    const QPointer<TMasterRecordWindow> opened = f.open(window);
    QTRY_COMPARE(opened->tree->topLevelItemCount(), 1);
    QVERIFY(f.messages.messages().isEmpty());
    QVERIFY(opened->deleteAction->isEnabled());
    QVERIFY(opened->printAction->isEnabled());
    QVERIFY(opened->previewAction->isEnabled());
    QVERIFY(!opened->addAction->isEnabled());
    QVERIFY(!opened->exportAction->isEnabled());

    // Granted meanwhile: seen on coming back only by the classes that ask again.
    f.grant({masterClass.add(), masterClass.exportData()});
    opened->FormActivate();
    // Classes whose flag is false keep the buttons they had at opening, so add and export stay
    // disabled.
    QCOMPARE(opened->addAction->isEnabled(), masterClass.reappliesPermissionsOnActivation);
    QCOMPARE(opened->exportAction->isEnabled(), masterClass.reappliesPermissionsOnActivation);
    delete opened;
}

void TestMasterRecordWindow::treeAndGridFollowTheCatalogue()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tjcwl"));
    Builders make = f.make();
    // Only deeper codes are built; the grid below shows the upper groups 01, 02 and 02.001 as rows
    // too.
    make.group(Builders::MasterClass::Material, QStringLiteral("01.001"), QStringLiteral("紧固件"));
    make.material(QStringLiteral("01.001.002"), {.name = QStringLiteral("螺母"), .sellingPrice = QStringLiteral("1234.5")});
    make.material(QStringLiteral("010"), {.name = QStringLiteral("焊丝")});
    make.group(Builders::MasterClass::Material, QStringLiteral("02.001.001"), QStringLiteral("深层"));
    // Preset width for the name column in the ta_lbl catalogue, read when the window builds its
    // columns; checked as column 3 below.
    Sql::exec(f.database.db(), QStringLiteral("UPDATE ta_lbl SET width = 133 WHERE bmc = 'ta_lb_wl' AND lname = 'FName'"));

    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tjcwl"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    QVERIFY(window->tree->isRootCurrent());
    // Materials open with every group of the tree open.
    QTreeWidgetItem *deepest = window->tree->topLevelItem(0)->child(1)->child(0);
    QCOMPARE(deepest->text(0), QStringLiteral("001 ( 02.001 )"));
    QVERIFY(deepest->isExpanded());
    // Rows are in code order, so "010" follows "01.001.002"; with the root current the grid shows
    // every row of the class.
    QCOMPARE(gridCodes(window), (QStringList{QStringLiteral("01"), QStringLiteral("01.001"), QStringLiteral("01.001.002"),
                                             QStringLiteral("010"), QStringLiteral("02"), QStringLiteral("02.001"),
                                             QStringLiteral("02.001.001")}));

    // Selecting group 01 narrows the grid to 01 and the codes under it; "010" shares the prefix as
    // a string but is not below 01.
    QVERIFY(window->tree->selectItem(Sql::scalar(f.database.db(), QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '01'")).toInt()));
    QCOMPARE(gridCodes(window), (QStringList{QStringLiteral("01"), QStringLiteral("01.001"), QStringLiteral("01.001.002")}));

    // Columns: the key and detail flag hidden, then the catalogue with its captions, centred, and widths.
    MasterGridModel *model = window->gridModel();
    QVERIFY(window->grid->isColumnHidden(0));
    QVERIFY(window->grid->isColumnHidden(1));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("代码"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("名称"));
    QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    QCOMPARE(window->grid->columnWidth(3), 133);
    const int price = model->list()->columnIndex(QStringLiteral("LSPrice"));
    // Row 2 is 01.001.002; its price 1234.5 is shown with a thousands separator and two decimals,
    // "1,234.50".
    QCOMPARE(model->index(2, price).data().toString(), QStringLiteral("1,234.50"));
    // Group rows and detail rows are told apart by background colour.
    QCOMPARE(model->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), MasterGridModel::groupColour());
    QCOMPARE(model->index(2, 2).data(Qt::BackgroundRole).value<QColor>(), QGuiApplication::palette().color(QPalette::ToolTipBase));
    delete window;
}

void TestMasterRecordWindow::searchPanel()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgsck"));
    Builders make = f.make();
    // Fcwgl is a yes/no column; 01 is yes, 02 is no and 03 is left unset.
    make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓"), .more = {{QStringLiteral("Fcwgl"), true}}});
    make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓"), .more = {{QStringLiteral("Fcwgl"), false}}});
    make.warehouse(QStringLiteral("03"), {.name = QStringLiteral("原料二仓")});

    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tgsck"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    window->searchPanelAction->trigger();
    // Once the panel is shown the field box offers eight warehouse fields.
    QCOMPARE(window->fieldBox->count(), 8);

    window->fieldBox->setCurrentText(QStringLiteral("名称"));
    window->searchText->setText(QStringLiteral("原料"));
    // Warehouses start the search on Return; the name filter matches part of the text, so 01 and
    // 03 both contain the searched word.
    QTest::keyClick(window->searchText, Qt::Key_Return);
    QCOMPARE(gridCodes(window), (QStringList{QStringLiteral("01"), QStringLiteral("03")}));

    // A yes/no column is searched by what the grid shows.
    window->fieldBox->setCurrentText(QStringLiteral("仓位管理"));
    // Clears the previous filter before the next search.
    window->clearButton->click();
    window->searchText->setText(QStringLiteral("否"));
    window->searchButton->click();
    // The unset 03 is found with 02, so a missing value is searched as the grid shows it, as no.
    QCOMPARE(gridCodes(window), (QStringList{QStringLiteral("02"), QStringLiteral("03")}));
    const int managed = window->gridModel()->list()->columnIndex(QStringLiteral("Fcwgl"));
    QCOMPARE(window->gridModel()->index(0, managed).data().toString(), QStringLiteral("否"));

    window->fieldBox->setCurrentIndex(-1);
    // With no field chosen the search stops with the field-required message instead of filtering.
    window->searchButton->click();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("字段不能为空")});
    delete window;
}

void TestMasterRecordWindow::enterStartsSearchOnlyWhereTheClassSaysSo_data()
{
    QTest::addColumn<QString>("window");
    for (const ClassFacts &c : allClasses())
        QTest::newRow(qPrintable(c.window)) << c.window;
}

void TestMasterRecordWindow::enterStartsSearchOnlyWhereTheClassSaysSo()
{
    QFETCH(QString, window);
    WINDOW_FIXTURE(f);
    const ClassFacts &masterClass = facts(window);
    f.grantAll(window);
    Builders make = f.make();
    // Two groups whose names differ, so a working search on the second name leaves one row.
    make.group(Builders::MasterClass(masterClass.classId), QStringLiteral("01"), QStringLiteral("甲"));
    make.group(Builders::MasterClass(masterClass.classId), QStringLiteral("02"), QStringLiteral("乙"));

    const QPointer<TMasterRecordWindow> opened = f.open(window);
    QTRY_COMPARE(opened->tree->topLevelItemCount(), 1);
    QCOMPARE(gridCodes(opened).size(), 2);
    opened->fieldBox->setCurrentText(QStringLiteral("名称"));
    opened->searchText->setText(QStringLiteral("乙"));
    QTest::keyClick(opened->searchText, Qt::Key_Return);
    // Where Return does not search, both rows stay.
    QCOMPARE(gridCodes(opened).size(), masterClass.enterStartsSearch ? 1 : 2);
    delete opened;
}

void TestMasterRecordWindow::widthsAreWrittenBackOnClose()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgsbm"));
    f.make().department(QStringLiteral("01"));
    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tgsbm"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    // Section 6 is the visual column whose width ta_lbl stores under fdh for departments.
    window->grid->horizontalHeader()->resizeSection(6, 217);
    window->close();
    QTRY_VERIFY(window.isNull());
    // Closing writes the grid widths back to ta_lbl, so the next opening reads 217.
    QCOMPARE(Sql::scalar(f.database.db(), QStringLiteral("SELECT width FROM ta_lbl WHERE bmc = 'ta_lb_bm' AND lname = 'fdh'")).toInt(), 217);
    // The name column was not resized and reads 150.
    QCOMPARE(Sql::scalar(f.database.db(), QStringLiteral("SELECT width FROM ta_lbl WHERE bmc = 'ta_lb_bm' AND lname = 'FName'")).toInt(), 150);
}

void TestMasterRecordWindow::deletingARecordInUse_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("asksFirst");
    for (const ClassFacts &c : allClasses())
        QTest::newRow(qPrintable(c.window)) << c.window << c.asksBeforeUsageCheck;
}

void TestMasterRecordWindow::deletingARecordInUse()
{
    QFETCH(QString, window);
    QFETCH(bool, asksFirst);
    WINDOW_FIXTURE(f);
    const ClassFacts &masterClass = facts(window);
    f.grantAll(window);
    Builders make = f.make();
    const auto used = makeRecord(make, masterClass.classId, QStringLiteral("01"), QStringLiteral("甲"));
    const auto spare = makeRecord(make, masterClass.classId, QStringLiteral("02"), QStringLiteral("乙"));
    // Only record 01 is named by a document; 02 stays free for the second half.
    documentNaming(make, masterClass.classId, used);

    const QPointer<TMasterRecordWindow> opened = f.open(window);
    QTRY_COMPARE(opened->tree->topLevelItemCount(), 1);
    opened->grid->setFocus();
    selectRow(opened, rowOfCode(opened, QStringLiteral("01")));
    // An answer is queued only for classes that ask first; the others report the usage without
    // asking.
    if (asksFirst)
        f.messages.answerNext(MessageService::Answer::Yes);
    opened->deleteSelected();
    const QString question = QStringLiteral("请确认删除所选数据 \"甲\"? ");
    const QStringList expected = asksFirst ? QStringList{question, QStringLiteral("业务已发生")}
                                           : QStringList{QStringLiteral("业务已发生")};
    QCOMPARE(f.messages.texts(), expected);
    // The record in use is still in ta_Item after the refusal.
    QCOMPARE(count(f.database.db(), QStringLiteral("ta_Item"), QStringLiteral("FItemID = ?"), {used.id}), 1);

    // A record no document names goes, and the grid stays on the row before it.
    f.messages.clear();
    opened->grid->setFocus();
    selectRow(opened, rowOfCode(opened, QStringLiteral("02")));
    f.messages.answerNext(MessageService::Answer::Yes);
    opened->deleteSelected();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请确认删除所选数据 \"乙\"? ")});
    QCOMPARE(count(f.database.db(), QStringLiteral("ta_Item"), QStringLiteral("FItemID = ?"), {spare.id}), 0);
    // The deletion removes the detail-table row as well as the ta_Item row.
    QCOMPARE(count(f.database.db(), masterClass.detailTable, QStringLiteral("FItemID = ?"), {spare.id}), 0);
    QVERIFY(!gridCodes(opened).contains(QStringLiteral("02")));
    // After 02 goes, the current item moves to 01, the row before it.
    QTRY_COMPARE(opened->currentItemId(), used.id);
    QVERIFY(questionsDefaultToNo(f.messages));
    delete opened;
}

void TestMasterRecordWindow::deletingAGroupAndTheClass()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tjcwl"));
    Builders make = f.make();
    const auto raw = make.group(Builders::MasterClass::Material, QStringLiteral("01"), QStringLiteral("原材料"));
    // The material lies under 01.001, so the group 01 to be deleted has a subgroup and a detail
    // record below it.
    make.material(QStringLiteral("01.001.001"), {.name = QStringLiteral("螺丝")});
    const auto wire = make.material(QStringLiteral("010"), {.name = QStringLiteral("焊丝")});
    const auto store = make.warehouse(QStringLiteral("01"));
    // The document names 010, which is outside group 01, so the group can go while the class
    // cannot.
    make.receipt(Day).warehouse(store).line(wire, QStringLiteral("1")).save();

    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tjcwl"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);

    // A group row in the grid cannot be deleted there.
    window->grid->setFocus();
    selectRow(window, rowOfCode(window, QStringLiteral("01")));
    // With the grid focused, deleting a group row is refused with the message pointing to the
    // tree; focus decides whether the tree or the grid selection is deleted.
    window->deleteSelected();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请选择左边目录树")});

    // The whole class waits for the documents.
    f.messages.clear();
    window->tree->setFocus();
    window->tree->selectRoot();
    // The root stands for the whole class, refused while any stock document exists.
    window->deleteSelected();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请先删除所有的业务单据")});

    // A group goes with everything below it, after the question.
    f.messages.clear();
    QVERIFY(window->tree->selectItem(raw.id));
    window->tree->setFocus();
    f.messages.answerNext(MessageService::Answer::Yes);
    window->deleteSelected();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请确认删除 \"商品物料--01 ( 原材料 )\" 的所有数据 ? ")});
    // The single class-6 record left is 010; the group, its subgroup and its material are gone.
    QCOMPARE(count(f.database.db(), QStringLiteral("ta_Item"), QStringLiteral("FItemClassID = 6")), 1);
    QCOMPARE(window->tree->tree().nodeOf(raw.id), -1);
    // The tree drops the group, the selection returns to the root and the grid shows the remaining
    // row.
    QCOMPARE(window->tree->topLevelItem(0)->childCount(), 0);
    QVERIFY(window->tree->isRootCurrent());
    QCOMPARE(gridCodes(window), QStringList{QStringLiteral("010")});

    // Without documents, and confirmed, the class goes.
    f.messages.clear();
    // Entries are removed before their bills, leaving no document for the class check.
    Sql::exec(f.database.db(), QStringLiteral("DELETE FROM CK_StockBillEntry"));
    Sql::exec(f.database.db(), QStringLiteral("DELETE FROM CK_StockBill"));
    window->tree->setFocus();
    f.messages.answerNext(MessageService::Answer::Yes);
    window->deleteSelected();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请确认删除 \"商品物料\" 整个表所有数据 ? ")});
    QCOMPARE(count(f.database.db(), QStringLiteral("ta_Item"), QStringLiteral("FItemClassID = 6")), 0);
    // Deleting the class also empties its detail table.
    QCOMPARE(count(f.database.db(), QStringLiteral("ta_lb_wl"), QStringLiteral("1 = 1")), 0);
    QCOMPARE(gridCodes(window), QStringList{});
    QVERIFY(questionsDefaultToNo(f.messages));
    delete window;
}

void TestMasterRecordWindow::deletingAGroupWithARecordInUse_data()
{
    QTest::addColumn<QString>("window");
    for (const ClassFacts &c : allClasses())
        QTest::newRow(qPrintable(c.window)) << c.window;
}

void TestMasterRecordWindow::deletingAGroupWithARecordInUse()
{
    QFETCH(QString, window);
    WINDOW_FIXTURE(f);
    const ClassFacts &masterClass = facts(window);
    f.grantAll(window);
    Builders make = f.make();
    const auto group = make.group(Builders::MasterClass(masterClass.classId), QStringLiteral("01"), QStringLiteral("华南"));
    makeRecord(make, masterClass.classId, QStringLiteral("01.001"), QStringLiteral("甲"));
    const auto second = makeRecord(make, masterClass.classId, QStringLiteral("01.002"), QStringLiteral("乙"));
    const auto third = makeRecord(make, masterClass.classId, QStringLiteral("01.003"), QStringLiteral("丙"));
    // The third record is named first, yet the message names 01.002: the usage check walks the
    // records by code, not by creation order.
    documentNaming(make, masterClass.classId, third);
    documentNaming(make, masterClass.classId, second);
    const int before = count(f.database.db(), QStringLiteral("ta_Item"), QStringLiteral("1 = 1"));

    const QPointer<TMasterRecordWindow> opened = f.open(window);
    QTRY_COMPARE(opened->tree->topLevelItemCount(), 1);
    QVERIFY(opened->tree->selectItem(group.id));
    opened->tree->setFocus();
    f.messages.answerNext(MessageService::Answer::Yes);
    opened->deleteSelected();
    // The first record in use by code is named; nothing goes.
    QCOMPARE(f.messages.texts(),
             (QStringList{QStringLiteral("请确认删除 \"%1--01 ( 华南 )\" 的所有数据 ? ").arg(masterClass.caption),
                          QStringLiteral("“01.002 乙”已有业务发生，不能删除")}));
    QVERIFY(questionsDefaultToNo(f.messages));
    // One record in use stops the whole group: no ta_Item row goes and all three detail rows of
    // 01.* remain.
    QCOMPARE(count(f.database.db(), QStringLiteral("ta_Item"), QStringLiteral("1 = 1")), before);
    QCOMPARE(count(f.database.db(), masterClass.detailTable, QStringLiteral("FNumber LIKE '01.%'")), 3);
    QVERIFY(opened->tree->tree().nodeOf(group.id) >= 0);
    delete opened;
}

void TestMasterRecordWindow::pickReturnsTheCodeAndCloses()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgsbm"));
    const auto sales = f.make().department(QStringLiteral("03.002"), {.name = QStringLiteral("销售二部")});
    WaitingDocument receipt(QStringLiteral("采购入库单"));
    // The receipt registers as the receiver for key cglk, and the session's caller and mode say
    // cglk asked, with mode "b".
    f.session().pickers().add(QStringLiteral("cglk"), &receipt, &receipt);
    f.session().setPickerCaller(QStringLiteral("cglk"));
    f.session().setPickerMode(QStringLiteral("b"));

    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tgsbm"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    const int row = rowOfCode(window, QStringLiteral("03.002"));
    selectRow(window, row);
    const QRect cell = window->grid->visualRect(window->gridModel()->index(row, 3));
    // The single click makes the row current, and the double click on its name cell delivers the
    // pick.
    QTest::mouseClick(window->grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(window->grid->viewport(), Qt::LeftButton, {}, cell.center());

    QCOMPARE(receipt.picks.size(), 1);
    const PickerReceiver::Pick pick = receipt.picks.first();
    QCOMPARE(pick.target, Target::Department);
    QCOMPARE(pick.number, QStringLiteral("03.002"));
    QCOMPARE(pick.itemId, sales.id);
    // Class 2 is the department class in allClasses.
    QCOMPARE(pick.classId, 2);
    QVERIFY(pick.writesCode);
    // Delivering closes the window; no message is shown on the way.
    QTRY_VERIFY(window.isNull());
    QVERIFY(f.messages.messages().isEmpty());
}

void TestMasterRecordWindow::pickOfAGroupMaterialIsIgnored()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tjcwl"));
    f.make().material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
    WaitingDocument issue(QStringLiteral("销售出库单"));
    f.session().pickers().add(QStringLiteral("xsck"), &issue, &issue);
    f.session().setPickerCaller(QStringLiteral("xsck"));

    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tjcwl"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    // Row 01 is the group built above 01.001; picking a group for a document line delivers nothing
    // and leaves the window open.
    window->pickRow(rowOfCode(window, QStringLiteral("01")));
    // Lets a deferred close run, so the isNull check would see it.
    QCoreApplication::processEvents();
    QVERIFY(issue.picks.isEmpty());
    QVERIFY(!window.isNull());

    window->pickRow(rowOfCode(window, QStringLiteral("01.001")));
    QCOMPARE(issue.picks.size(), 1);
    QCOMPARE(issue.picks.first().target, Target::MaterialLine);
    QCOMPARE(issue.picks.first().number, QStringLiteral("01.001"));
    QTRY_VERIFY(window.isNull());
}

void TestMasterRecordWindow::doubleClickFromTheMenuOpensTheEditDialog()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgys"));
    const auto supplier = f.make().supplier(QStringLiteral("01.001"), {.name = QStringLiteral("华东五金")});
    WaitingDocument receipt(QStringLiteral("采购入库单"));
    f.session().pickers().add(QStringLiteral("cglk"), &receipt, &receipt);
    // The caller is the supplier window's own key, as when opened from the menu, so the plan opens
    // the edit dialog; the receipt is registered but not the caller.
    f.session().setPickerCaller(QStringLiteral("gys"));

    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tgys"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    QList<EditRequest> requests;
    connect(window, &TMasterRecordWindow::editRequested, this, [&](const EditRequest &request) { requests << request; });
    bool dialogSeen = false;
    // Must be armed before pickRow, since the edit dialog runs modally inside that call.
    closeNextModal([&](QWidget *modal) { dialogSeen = qobject_cast<Thsxmmxmzadd *>(modal) != nullptr; });
    window->pickRow(rowOfCode(window, QStringLiteral("01.001")));

    QVERIFY(dialogSeen);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().mode, EditRequest::Mode::ChangeRecord);
    QCOMPARE(requests.first().recordId, supplier.id);
    QCOMPARE(requests.first().classId, 4);
    QCOMPARE(requests.first().detailTable, QStringLiteral("ta_lb_gys"));
    QVERIFY(receipt.picks.isEmpty());
    QVERIFY(!window.isNull());

    // A group row is changed as a group.
    closeNextModal([](QWidget *) {});
    // A group row opens the same dialog in group mode.
    window->pickRow(rowOfCode(window, QStringLiteral("01")));
    QCOMPARE(requests.last().mode, EditRequest::Mode::ChangeGroup);
    delete window;
}

void TestMasterRecordWindow::menuOpensEveryMasterWindowWithItsKey_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    // Each row maps a menu command to the window it opens and the caller key it sets.
    QTest::newRow("商品物料") << "xxx1" << "Tjcwl" << "jcwl";
    QTest::newRow("公司部门") << "N3" << "Tgsbm" << "gsbm";
    QTest::newRow("公司职员") << "N4" << "Tgszy" << "gszy";
    QTest::newRow("公司客户") << "N8" << "Tgskh" << "gskh";
    QTest::newRow("供应商") << "N5" << "Tgys" << "gys";
    QTest::newRow("公司仓库") << "N6" << "Tgsck" << "gsck";
}

void TestMasterRecordWindow::menuOpensEveryMasterWindowWithItsKey()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, key);
    WINDOW_FIXTURE(f);
    const ClassFacts &masterClass = facts(window);
    f.grant({masterClass.view()});
    // A foreign caller is set first, so the check below proves that running the command replaces
    // it with the window's own key.
    f.session().setPickerCaller(QStringLiteral("cglk"));
    Tmain main(f.context);
    main.show();
    QVERIFY(main.commandAction(item)->isEnabled());
    main.runcommand(item);
    QCOMPARE(f.session().pickerCaller(), key);
    QCOMPARE(main.children().size(), 1);
    auto *opened = qobject_cast<TMasterRecordWindow *>(main.children().first());
    QVERIFY(opened);
    QCOMPARE(opened->windowClass(), window);
    // Both the tab text and the tree's root show the class caption.
    QCOMPARE(main.PageC->tabText(main.PageC->currentIndex()), masterClass.caption);
    QTRY_COMPARE(opened->tree->topLevelItemCount(), 1);
    QCOMPARE(opened->tree->topLevelItem(0)->text(0), masterClass.caption);
    QVERIFY(f.messages.messages().isEmpty());
}

void TestMasterRecordWindow::pickBringsTheCallersTabBack()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgsck"));
    f.make().warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
    Tmain main(f.context);
    main.show();
    // Another window stands before the transfer, so that only the pick brings the transfer back.
    f.grantAll(QStringLiteral("Tgsbm"));
    // Opens the department window so it is the current tab before the transfer opens; only the
    // pick can bring the transfer tab back.
    main.runcommand(QStringLiteral("N3"));
    auto *transfer = new WaitingDocument(QStringLiteral("调拨单"));
    // The factory hands out the transfer built here, so the test keeps a pointer to it; it is
    // unregistered at the end.
    WindowRegistry::instance().registerChild(QStringLiteral("Tdbk"), [transfer](AppContext &) { return transfer; });
    QVERIFY(main.openchild(QStringLiteral("Tdbk")) == transfer);
    f.session().pickers().add(QStringLiteral("dbk"), transfer, transfer);

    // The transfer asks for its receiving warehouse.
    f.session().setPickerCaller(QStringLiteral("dbk"));
    // Mode "3" from the transfer means its receiving warehouse, as in the pickPlanFollowsTheCaller
    // row.
    f.session().setPickerMode(QStringLiteral("3"));
    auto *warehouses = qobject_cast<TMasterRecordWindow *>(main.openchild(QStringLiteral("Tgsck")));
    QVERIFY(warehouses);
    const QPointer<TMasterRecordWindow> picker(warehouses);
    QTRY_COMPARE(warehouses->tree->topLevelItemCount(), 1);
    QCOMPARE(main.PageC->tabText(main.PageC->currentIndex()), QStringLiteral("公司仓库"));
    warehouses->pickRow(rowOfCode(warehouses, QStringLiteral("01")));

    QTRY_VERIFY(picker.isNull());
    QCOMPARE(transfer->picks.size(), 1);
    QCOMPARE(transfer->picks.first().target, Target::ReceivingWarehouse);
    // After the picker closes, the main window shows the caller's tab again.
    QTRY_COMPARE(main.PageC->tabText(main.PageC->currentIndex()), QStringLiteral("调拨单"));
    WindowRegistry::instance().unregister(QStringLiteral("Tdbk"));
}

void TestMasterRecordWindow::savedRecordIsShownInTheWindow()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgsbm"));
    Builders make = f.make();
    make.group(Builders::MasterClass::Department, QStringLiteral("01"), QStringLiteral("总部"));
    for (const QString &number : {QStringLiteral("01.01"), QStringLiteral("01.02"), QStringLiteral("01.03")})
        make.department(number);
    Tmain main(f.context);
    main.show();
    main.runcommand(QStringLiteral("N3"));
    auto *window = qobject_cast<TMasterRecordWindow *>(main.children().value(0));
    QVERIFY(window);
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);

    // A new group under 01, saved through the edit dialog.
    closeNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<Thsxmmxmzadd *>(modal);
        QVERIFY(dialog);
        dialog->groupAction->trigger();
        dialog->enterValue(dialog->rowOfPosition(1), QStringLiteral("01.09"));
        dialog->enterValue(dialog->rowOfPosition(2), QStringLiteral("新设部门"));
        dialog->saveAction->trigger();
    });
    // The add action opens the dialog armed above; one event pass then lets the window finish
    // after the save.
    window->addAction->trigger();
    QCoreApplication::processEvents();

    const int added = Sql::scalar(f.database.db(), QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '01.09'")).toInt();
    QVERIFY(added > 0);
    // The new group has a node in the rebuilt tree and becomes the current item, as the last row
    // of the grid.
    QVERIFY(window->tree->tree().nodeOf(added) > 0);
    QTRY_COMPARE(window->currentItemId(), added);
    QCOMPARE(gridCodes(window).last(), QStringLiteral("01.09"));
    // The save also shows the message that appears among the recorded texts.
    QVERIFY(f.messages.texts().contains(QStringLiteral("末级项目组")));
}

void TestMasterRecordWindow::comingBackRebuildsTheTree()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgsbm"));
    f.grantAll(QStringLiteral("Tgszy"));
    Builders make = f.make();
    const auto office = make.group(Builders::MasterClass::Department, QStringLiteral("01"), QStringLiteral("总部"));
    Tmain main(f.context);
    main.show();
    main.runcommand(QStringLiteral("N3"));
    auto *departments = qobject_cast<TMasterRecordWindow *>(main.children().value(0));
    QTRY_COMPARE(departments->tree->topLevelItemCount(), 1);
    QVERIFY(departments->tree->selectItem(office.id));

    // Switching to the staff window leaves the department window in the background.
    main.runcommand(QStringLiteral("N4"));
    QCOMPARE(main.children().size(), 2);
    // Another station adds a group meanwhile.
    const auto plant = make.group(Builders::MasterClass::Department, QStringLiteral("02"), QStringLiteral("工厂"));
    // Coming back rebuilds the tree: the new group appears, the selection goes back to the root
    // and the grid shows both groups.
    main.runcommand(QStringLiteral("N3"));
    QTRY_VERIFY(departments->tree->tree().nodeOf(plant.id) > 0);
    QVERIFY(departments->tree->isRootCurrent());
    QCOMPARE(gridCodes(departments), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
}

void TestMasterRecordWindow::warehouseWithoutLocationsHasNoShelves()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tgsck"));
    const auto plain = f.make().warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓"), .more = {{QStringLiteral("Fcwgl"), false}}});
    const auto shelved = f.make().warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓"), .more = {{QStringLiteral("Fcwgl"), true}}});
    QList<int> opened;
    // Replaces the static shelf opener so the test records which warehouse id it was asked to
    // open, instead of opening a window.
    TMasterRecordWindow::setShelfOpener([&](AppContext &, int warehouseId, const QString &, QWidget *) { opened << warehouseId; });

    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tgsck"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    QVERIFY(window->shelvesAction);
    // The grid's context menu offers exactly these two actions, in this order.
    QCOMPARE(window->grid->actions(), (QList<QAction *>{window->warehousePropertiesAction, window->shelfManagementAction}));
    selectRow(window, rowOfCode(window, QStringLiteral("01")));
    window->shelfManagementAction->trigger();
    // Warehouse 01 has Fcwgl off, so the action shows the refusal message and the opener is not
    // called.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有启用仓位管理")});
    QVERIFY(opened.isEmpty());

    selectRow(window, rowOfCode(window, QStringLiteral("02")));
    window->shelfManagementAction->trigger();
    // Warehouse 02 has Fcwgl on, so its id reaches the opener and no further message is added.
    QCOMPARE(opened, QList<int>{shelved.id});
    QCOMPARE(f.messages.texts().size(), 1);
    Q_UNUSED(plain);
    // Restored to empty because the recorder captures a local list that is gone after this test.
    TMasterRecordWindow::setShelfOpener({});
    delete window;
}

void TestMasterRecordWindow::largeGroupOpensAtOnce()
{
    WINDOW_FIXTURE(f);
    f.grantAll(QStringLiteral("Tjcwl"));
    QSqlDatabase db = f.database.db();
    const auto group = f.make().group(Builders::MasterClass::Material, QStringLiteral("05"), QStringLiteral("大组"));
    {
        // The 3000 rows are inserted inside one transaction, committed at the end of the block.
        TransactionGuard transaction(db);
        for (int i = 1; i <= 3000; ++i) {
            // Codes are zero-padded to five digits (i = 7 gives "05.00007"), so code order equals
            // insertion order and item 100 + i sits at grid row i, after the group row 05 at row
            // 0.
            const QString number = QStringLiteral("05.%1").arg(i, 5, 10, QLatin1Char('0'));
            Sql::insert(db, QStringLiteral("ta_Item"),
                        {{QStringLiteral("FItemID"), 100 + i}, {QStringLiteral("FItemClassID"), 6},
                         {QStringLiteral("FNumber"), number}, {QStringLiteral("FName"), QStringLiteral("物料%1").arg(i)},
                         {QStringLiteral("FLevel"), 2}, {QStringLiteral("FParentID"), group.id},
                         {QStringLiteral("FDetail"), true}});
            Sql::insert(db, QStringLiteral("ta_lb_wl"), {{QStringLiteral("FItemID"), 100 + i}, {QStringLiteral("FNumber"), number}});
        }
        transaction.commit();
    }
    const QPointer<TMasterRecordWindow> window = f.open(QStringLiteral("Tjcwl"));
    QTRY_COMPARE(window->tree->topLevelItemCount(), 1);
    QVERIFY(window->tree->selectItem(group.id));
    LazyTableModel *list = window->listModel();
    QVERIFY(list->waitForCount());
    // 3001 rows: the group row plus its 3000 materials.
    QCOMPARE(list->rowCount(), 3001);
    // Only what is shown is read.
    QVERIFY(list->cachedChunkCount() < 4);
    // True when the item was found; the window then scrolls to it and makes row 2500 current,
    // matching the padding worked above.
    QVERIFY(window->moveToItem(100 + 2500));
    QTRY_COMPARE(window->currentRow(), 2500);
    QTRY_COMPARE(window->currentItemId(), 100 + 2500);
    delete window;
}

// Generates main, which builds a QApplication for the widget tests and runs every private slot in
// declaration order.
QTEST_MAIN(TestMasterRecordWindow)
#include "tst_masterrecordwindow.moc"
