/*
 * Drives the BOM windows and dialogs against a fresh test database and checks both what the
 * widgets show and which rows land in ck_cpbl, ck_bom and ck_bpbom. Each test starts with
 * BOM_FIXTURE, which builds a BomWindowEnvironment holding the BomFixture series and one customer
 * product. The test then opens a window on the environment's context and works it through tree
 * selections, clicks and triggered actions. Messages go to a recording service, so tests compare
 * the texts shown and queue answers with answerNext before a question is asked. Modal dialogs are
 * filled by answerDialog's polling timer while the opening call is still blocked.
 */
#include "bom/bomcomponenttree.h"
#include "bom/bomentrydialog.h"
#include "bom/bompartsgrid.h"
#include "bom/bomproducttree.h"
#include "bom/bomstore.h"
#include "bom/bomwindows.h"
#include "bom/taddcpz.h"
#include "bom/tbomadd.h"
#include "bom/tbomadde.h"
#include "bom/tbombzsc.h"
#include "bom/tbomwh.h"
#include "data/keyallocator.h"
#include "data/sqlexec.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/bom/bomfixture.h"
#include "tests/shell/shelltestenvironment.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace {

// A window test's database with the two small series of BomFixture, and a
// customer product made from the standard product.
struct BomWindowEnvironment : ShellTestEnvironment
{
    // Only forwards the database kind; the BOM rows are added later by build, which BOM_FIXTURE
    // calls right after construction.
    explicit BomWindowEnvironment(DatabaseKind kind) : ShellTestEnvironment(kind) {}

    // Adds the BomFixture rows, then a level-3 product under the standard product, so the product
    // tree has a customer-product level for the tests to select.
    void build()
    {
        const QSqlDatabase db = database.db();
        // emplace is needed because BomFixture takes the database, which exists only once the base
        // environment is constructed, so the optional defers its construction until then.
        bom.emplace(db);
        // insertWithNewKey hands a fresh FItemID to the lambda, which must insert the row with
        // exactly that key; the key it returns becomes customerProduct.
        customerProduct = KeyAllocator::insertWithNewKey(db, QStringLiteral("ck_cpbl"), QStringLiteral("FItemID"), [&](int key) {
            Sql::insert(db, QStringLiteral("ck_cpbl"),
                        {{QStringLiteral("FItemID"), key},
                         {QStringLiteral("FNumber"), QStringLiteral("A-1.K1")},
                         {QStringLiteral("FName"), QStringLiteral("客户甲电机")},
                         {QStringLiteral("FLevel"), 3},
                         {QStringLiteral("FParentID"), bom->standardProduct}});
        });
    }

    // The table name is spliced into the SQL by arg, so callers pass only fixed table names; the
    // count lets tests compare row totals before and after an action.
    int count(const QString &table) const
    {
        return Sql::scalar(database.db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // Empty until build runs; every test reads its ids (series, components, standard product)
    // through this.
    std::optional<BomFixture> bom;
    // Stays 0 until build inserts the customer product row.
    int customerProduct = 0;
};

// Declares the environment through SHELL_FIXTURE and fills it at once, so every test opening with
// this macro sees the same series, components, standard product and customer product.
#define BOM_FIXTURE(name)                                                                                              \
    SHELL_FIXTURE(BomWindowEnvironment, name);                                                                         \
    name.build()

// Fills the adding dialog that `open` shows modally, confirms it, and closes
// it if it is still open afterwards (a refused entry), so the test goes on.
void answerDialog(const std::function<void()> &open, const QString &code, const QString &name)
{
    // The timer must start before open, because open blocks in the dialog's modal loop; it polls
    // every 10 ms until the active modal widget is a BomEntryDialog, and it has no parent because
    // it deletes itself once it has acted.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, code, name] {
        auto *dialog = qobject_cast<BomEntryDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first so that later ticks, including ones handled inside nested event loops
        // started by the click, cannot fill a dialog a second time.
        timer->stop();
        dialog->codeBox()->setText(code);
        dialog->nameBox()->setText(name);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // A dialog still shown after confirm has refused the entry; rejecting it ends the modal
        // loop so that open returns and the test can check what was recorded.
        if (dialog->isVisible())
            dialog->reject();
        timer->deleteLater();
    });
    timer->start();
    open();
}

// Returns the component ids stored in ck_bpbom for one product, where FItemClassID holds the
// product and FItemID the component; sorting makes the comparison independent of row order.
QList<int> chosenOf(const QSqlDatabase &db, int productId)
{
    QList<int> chosen;
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT FItemID FROM ck_bpbom WHERE FItemClassID = ?"), {productId}))
        chosen << int(row.integer(QStringLiteral("FItemID")));
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// A null item yields an empty list because the loop condition tests item before counting children,
// so callers can pass a lookup that found nothing.
QStringList childCaptions(const QTreeWidgetItem *item)
{
    QStringList captions;
    for (int i = 0; item && i < item->childCount(); ++i)
        captions << item->child(i)->text(0);
    return captions;
}

// Missing cells become empty strings, so the list length still equals the row count; an empty
// series whose grid has one blank row gives {""}.
QStringList gridColumn(const QTableWidget *grid, int column)
{
    QStringList values;
    for (int row = 0; row < grid->rowCount(); ++row)
        values << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return values;
}

} // namespace

// Each slot builds its own environment, so the tests share no database state.
class TestBomWindows : public QObject
{
    Q_OBJECT

private slots:
    // The global data rows make every test function run once per database engine that TestDatabase
    // provides.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void dialogsCheckTheirEntries_data();
    void dialogsCheckTheirEntries();
    void dialogsCloseAsTheyShould();
    void treesShowProductsAndComponents();
    void commandsFollowTheTreeLevel_data();
    void commandsFollowTheTreeLevel();
    void partsGridFollowsTheChosenComponent_data();
    void partsGridFollowsTheChosenComponent();
    void standardProductHoldsTheTickedComponents_data();
    void standardProductHoldsTheTickedComponents();
    void seriesWithProductsIsNotDeleted_data();
    void seriesWithProductsIsNotDeleted();
    void standardProductIsDeleted();
    void componentGroupGoesUnderTheChosenComponent_data();
    void componentGroupGoesUnderTheChosenComponent();
    void entryWindowOnlyCloses();
    void hiddenMenuOpensTheWindowsWithoutPermission_data();
    void hiddenMenuOpensTheWindowsWithoutPermission();
};

// For each of the three entry dialogs, adds five rows: a code that is only a space (the dialog is
// expected to treat it as empty), an empty name, a code already in use, a name already in use, and
// a valid new entry with no message.
void TestBomWindows::dialogsCheckTheirEntries_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("nameFocused");

    // takenCode and takenName are values the fixture already stores in the table each dialog
    // writes to, so they must trigger the duplicate checks.
    const struct
    {
        QString dialog;
        QString takenCode;
        QString takenName;
    } dialogs[] = {
        {QStringLiteral("Taddcpz"), QStringLiteral("B"), QStringLiteral("电机系列")},
        {QStringLiteral("TBomadd"), QStringLiteral("01.02"), QStringLiteral("铭牌")},
        {QStringLiteral("Tbombzsc"), QStringLiteral("a-1"), QStringLiteral("水泵系列")},
    };
    for (const auto &d : dialogs) {
        // The row tag is the dialog name followed by the case, for example "TBomadd: code taken".
        const QByteArray tag = d.dialog.toLatin1();
        QTest::newRow(tag + ": empty code") << d.dialog << QStringLiteral(" ") << QStringLiteral("新名称")
                                            << QStringLiteral("代码不能为空") << false;
        QTest::newRow(tag + ": empty name") << d.dialog << QStringLiteral("N1") << QString()
                                            << QStringLiteral("名称不能为空") << true;
        QTest::newRow(tag + ": code taken") << d.dialog << d.takenCode << QStringLiteral("新名称")
                                            << QStringLiteral("代码重复") << false;
        QTest::newRow(tag + ": name taken") << d.dialog << QStringLiteral("N1") << d.takenName
                                            << QStringLiteral("名称重复") << true;
        // An empty message marks the case in which saving is expected; nameFocused is false
        // because no box has to take focus back.
        QTest::newRow(tag + ": new entry") << d.dialog << QStringLiteral("N1") << QStringLiteral("新名称") << QString()
                                           << false;
    }
}

// Counts rows in the three BOM tables, fills and confirms one dialog directly without a modal
// loop, then checks the dialog state, the messages, the focus and which table grew.
void TestBomWindows::dialogsCheckTheirEntries()
{
    QFETCH(QString, dialog);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, nameFocused);
    BOM_FIXTURE(env);
    const int products = env.count(QStringLiteral("ck_cpbl"));
    const int components = env.count(QStringLiteral("ck_bom"));
    const int choices = env.count(QStringLiteral("ck_bpbom"));

    std::unique_ptr<BomEntryDialog> shown;
    // Taddcpz adds a series to ck_cpbl, TBomadd adds a component under housing in series A to
    // ck_bom, and Tbombzsc adds a standard product to ck_cpbl with plate as its only chosen
    // component.
    if (dialog == QLatin1String("Taddcpz"))
        shown = std::make_unique<Taddcpz>(env.context);
    else if (dialog == QLatin1String("TBomadd"))
        shown = std::make_unique<TBomadd>(env.context, env.bom->seriesA, env.bom->housing);
    else
        shown = std::make_unique<Tbombzsc>(env.context, env.bom->seriesA, QList<int>{env.bom->plate});
    shown->show();
    shown->codeBox()->setText(code);
    shown->nameBox()->setText(name);
    QTest::mouseClick(shown->confirmButton(), Qt::LeftButton);

    // Whether saving is expected follows from the row alone: an empty message means it is.
    const bool saved = message.isEmpty();
    QCOMPARE(shown->isVisible(), !saved);
    QCOMPARE(shown->result(), saved ? int(QDialog::Accepted) : int(QDialog::Rejected));
    const bool standard = dialog == QLatin1String("Tbombzsc");
    if (saved) {
        QVERIFY(shown->savedId() > 0);
        // Only the standard-product dialog reports success with a message, captioned as a notice;
        // the other two save silently.
        QCOMPARE(env.messages.texts(), standard ? QStringList{QStringLiteral("保存成功！")} : QStringList());
        if (standard)
            QCOMPARE(env.messages.messages().constLast().caption, QStringLiteral("提示"));
    } else {
        QCOMPARE(env.messages.texts(), QStringList{message});
        QCOMPARE(env.messages.messages().constLast().kind, MessageService::Kind::Information);
        // After a refusal, focus goes back to the box that caused it, so a duplicate name puts it
        // on the name box.
        QCOMPARE(shown->focusWidget(), nameFocused ? shown->nameBox() : shown->codeBox());
        // What was typed stays for the clerk to correct.
        QCOMPARE(shown->codeBox()->text(), code);
        QCOMPARE(shown->nameBox()->text(), name);
    }
    // Worked through for a saved Tbombzsc row: ck_cpbl grows by 1, ck_bom by 0, and ck_bpbom by 1
    // for the single plate id passed in; a refused row changes no table.
    const int added = saved ? 1 : 0;
    const bool component = dialog == QLatin1String("TBomadd");
    QCOMPARE(env.count(QStringLiteral("ck_cpbl")), products + (component ? 0 : added));
    QCOMPARE(env.count(QStringLiteral("ck_bom")), components + (component ? added : 0));
    QCOMPARE(env.count(QStringLiteral("ck_bpbom")), choices + (standard ? added : 0));
}

// The series dialog's close button is disabled, while the component and standard-product dialogs
// cancel with a rejected result and show no message.
void TestBomWindows::dialogsCloseAsTheyShould()
{
    BOM_FIXTURE(env);
    Taddcpz series(env.context);
    QCOMPARE(series.windowTitle(), QStringLiteral("新增产品组"));
    QCOMPARE(series.closeButton()->text(), QStringLiteral("退出"));
    QVERIFY(!series.closeButton()->isEnabled());

    // The dialogs are created with new and owned inside the loop; a parent id of 0 and an empty
    // component list are enough to build them, because only their titles and cancel path are
    // checked here.
    const QList<std::pair<BomEntryDialog *, QString>> dialogs{
        {new TBomadd(env.context, env.bom->seriesA, 0), QStringLiteral("增加BOM组")},
        {new Tbombzsc(env.context, env.bom->seriesA, {}), QStringLiteral("生成标准配置产品BOM")}};
    for (const auto &[dialog, title] : dialogs) {
        std::unique_ptr<BomEntryDialog> owned(dialog);
        QCOMPARE(dialog->windowTitle(), title);
        dialog->show();
        QCOMPARE(dialog->closeButton()->text(), QStringLiteral("取消"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }
    QCOMPARE(env.messages.texts(), QStringList());
}

// Checks the captions of both trees and that the component tree switches between the series view,
// with tick boxes, and a standard product's chosen-only view.
void TestBomWindows::treesShowProductsAndComponents()
{
    BOM_FIXTURE(env);
    TBomwh window(env.context);
    BomProductTree *products = window.productTree();

    QCOMPARE(products->rootItem()->text(0), QStringLiteral("产品系列"));
    QCOMPARE(childCaptions(products->rootItem()), (QStringList{QStringLiteral("A ( 电机系列 )"), QStringLiteral("B ( 水泵系列 )")}));
    // itemFor maps a product id to its tree node, which lets the tests select nodes without
    // walking the tree.
    QTreeWidgetItem *seriesA = products->itemFor(env.bom->seriesA);
    QCOMPARE(childCaptions(seriesA), QStringList{QStringLiteral("A-1 ( 标准电机 )")});
    // A product's caption is the last segment of its code.
    QCOMPARE(childCaptions(products->itemFor(env.bom->standardProduct)), QStringList{QStringLiteral("K1 ( 客户甲电机 )")});

    // Selecting the series fills the component tree, whose root repeats the product caption and
    // whose entries read "code - name".
    products->setCurrentItem(seriesA);
    BomComponentTree *components = window.componentTree();
    QCOMPARE(components->rootItem()->text(0), QStringLiteral("A ( 电机系列 )"));
    QCOMPARE(childCaptions(components->rootItem()), (QStringList{QStringLiteral("01 - 机壳"), QStringLiteral("02 - 铭牌")}));
    QCOMPARE(childCaptions(components->itemFor(env.bom->housing)),
             (QStringList{QStringLiteral("01.01 - 螺钉"), QStringLiteral("01.02 - 垫片")}));
    // In the series view the root carries a tick box that starts unchecked.
    QCOMPARE(components->rootItem()->checkState(0), Qt::Unchecked);

    // A standard product shows only what was chosen for it, without tick boxes.
    products->setCurrentItem(products->itemFor(env.bom->standardProduct));
    QCOMPARE(childCaptions(components->rootItem()), QStringList{QStringLiteral("01 - 机壳")});
    QCOMPARE(childCaptions(components->itemFor(env.bom->housing)), QStringList{QStringLiteral("01.01 - 螺钉")});
    // The screw is one of the standard product's chosen components, so its node exists but carries
    // no check state at all.
    QTreeWidgetItem *screw = components->itemFor(env.bom->screw);
    QVERIFY(!(screw->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(!screw->data(0, Qt::CheckStateRole).isValid());
    QVERIFY(components->tickedComponents().isEmpty());
}

// Each row names a product-tree node, optionally a component to select, and the heading and
// enabled states expected for the four commands that depend on the level.
void TestBomWindows::commandsFollowTheTreeLevel_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("deleteSeries");
    QTest::addColumn<bool>("deleteStandard");
    QTest::addColumn<bool>("generate");
    QTest::addColumn<bool>("addGroup");

    QTest::newRow("root") << QStringLiteral("root") << QString() << QStringLiteral("产品系列") << false << false << false << false;
    QTest::newRow("series") << QStringLiteral("series") << QString() << QStringLiteral("产品系列") << true << false << true << true;
    // Picking an assembly in the component tree keeps adding a group possible; picking a part
    // turns it off, while the series commands stay on.
    QTest::newRow("series, assembly chosen") << QStringLiteral("series") << QStringLiteral("housing") << QStringLiteral("产品系列")
                                             << true << false << true << true;
    QTest::newRow("series, part chosen") << QStringLiteral("series") << QStringLiteral("screw") << QStringLiteral("产品系列")
                                         << true << false << true << false;
    QTest::newRow("standard product") << QStringLiteral("standard") << QString() << QStringLiteral("标准配置产品") << false << true
                                      << false << false;
    QTest::newRow("customer product") << QStringLiteral("customer") << QString() << QStringLiteral("客户需求产品") << false << false
                                      << false << false;
}

// Selects the node (and a component, if the row has one), then checks the heading, the enabled
// commands, which tree is shown, and that the commands with no function stay disabled on every
// level.
void TestBomWindows::commandsFollowTheTreeLevel()
{
    QFETCH(QString, node);
    QFETCH(QString, component);
    QFETCH(QString, heading);
    QFETCH(bool, deleteSeries);
    QFETCH(bool, deleteStandard);
    QFETCH(bool, generate);
    QFETCH(bool, addGroup);
    BOM_FIXTURE(env);
    TBomwh window(env.context);
    BomProductTree *products = window.productTree();
    const QHash<QString, QTreeWidgetItem *> nodes{{QStringLiteral("root"), products->rootItem()},
                                                   {QStringLiteral("series"), products->itemFor(env.bom->seriesA)},
                                                   {QStringLiteral("standard"), products->itemFor(env.bom->standardProduct)},
                                                   {QStringLiteral("customer"), products->itemFor(env.customerProduct)}};
    // Series B is selected first so that selecting the target is always a change of current item,
    // including for the root, and the window updates for it.
    products->setCurrentItem(products->itemFor(env.bom->seriesB));
    products->setCurrentItem(nodes.value(node));
    if (!component.isEmpty()) {
        // Only the series rows name a component: housing is an assembly with children, screw is a
        // part.
        const int id = component == QLatin1String("housing") ? env.bom->housing : env.bom->screw;
        window.componentTree()->setCurrentItem(window.componentTree()->itemFor(id));
    }

    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("componentHeading"))->text(), heading);
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("deleteSeriesAction"))->isEnabled(), deleteSeries);
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("deleteStandardAction"))->isEnabled(), deleteStandard);
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("generateStandardButton"))->isEnabled(), generate);
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("addGroupAction"))->isEnabled(), addGroup);
    QVERIFY(window.findChild<QAction *>(QStringLiteral("addSeriesAction"))->isEnabled());
    // A customer product has no component tree of its own yet.
    QCOMPARE(window.componentTree()->isVisibleTo(&window), node != QLatin1String("customer"));
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("customerTree"))->isVisibleTo(&window), node == QLatin1String("customer"));
    // The commands without a function are there and stay disabled on every level.
    for (const char *name : {"addGroupButton", "addBomButton", "deleteGroupButton", "generateCustomerButton"}) {
        auto *button = window.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button && !button->isEnabled(), name);
    }
    for (const char *name : {"makeStandardAction", "makeCustomerAction", "deleteCustomerAction", "editCustomerAction",
                             "deleteGroupAction", "addBomAction", "deleteBomAction", "copyBomAction", "pasteBomAction",
                             "listBomAction"}) {
        auto *action = window.findChild<QAction *>(QLatin1String(name));
        QVERIFY2(action && !action->isEnabled(), name);
    }
}

// Each row chooses a product and optionally a component, with the parts heading, the codes listed
// in column 1, and whether the grid is visible.
void TestBomWindows::partsGridFollowsTheChosenComponent_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("gridShown");

    QTest::newRow("series root") << QStringLiteral("series") << QString() << QStringLiteral("A ( 电机系列 )部件内容")
                                 << QStringList{QStringLiteral("01.01"), QStringLiteral("01.02"), QStringLiteral("02")} << true;
    QTest::newRow("assembly") << QStringLiteral("series") << QStringLiteral("housing") << QStringLiteral("01 - 机壳部件内容")
                              << QStringList{QStringLiteral("01.01"), QStringLiteral("01.02")} << true;
    // A part selected on its own changes the heading's ending and hides the grid, though the grid
    // still holds that part's row.
    QTest::newRow("part") << QStringLiteral("series") << QStringLiteral("plate") << QStringLiteral("02 - 铭牌组件内容")
                          << QStringList{QStringLiteral("02")} << false;
    QTest::newRow("standard product root") << QStringLiteral("standard") << QString()
                                           << QStringLiteral("A-1 ( 标准电机 )部件内容") << QStringList{QStringLiteral("01.01")} << true;
    // The key says seriesB, but it maps to a new series C with no components, whose grid is
    // expected to hold one blank row.
    QTest::newRow("empty series") << QStringLiteral("seriesB-empty") << QString() << QStringLiteral("C ( 风机系列 )部件内容")
                                  << QStringList{QString()} << true;
}

void TestBomWindows::partsGridFollowsTheChosenComponent()
{
    QFETCH(QString, product);
    QFETCH(QString, component);
    QFETCH(QString, heading);
    QFETCH(QStringList, codes);
    QFETCH(bool, gridShown);
    BOM_FIXTURE(env);
    // Adds the empty series through BomStore before the window opens, so the window's trees
    // already include it.
    const BomSaveResult empty = BomStore(env.database.db()).addSeries(QStringLiteral("C"), QStringLiteral("风机系列"));
    QVERIFY(empty.isSaved());
    TBomwh window(env.context);
    const QHash<QString, int> products{{QStringLiteral("series"), env.bom->seriesA},
                                       {QStringLiteral("standard"), env.bom->standardProduct},
                                       {QStringLiteral("seriesB-empty"), empty.id()}};
    window.productTree()->setCurrentItem(window.productTree()->itemFor(products.value(product)));
    if (!component.isEmpty()) {
        const int id = component == QLatin1String("housing") ? env.bom->housing : env.bom->plate;
        window.componentTree()->setCurrentItem(window.componentTree()->itemFor(id));
    }

    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("partsHeading"))->text(), heading);
    BomPartsGrid *grid = window.partsGrid();
    QCOMPARE(grid->isVisibleTo(&window), gridShown);
    QCOMPARE(gridColumn(grid, 1), codes);
    // Column 0 numbers the rows from 1; it is checked only when the grid holds parts.
    if (grid->partCount() > 0)
        QCOMPARE(gridColumn(grid, 0).constFirst(), QStringLiteral("1"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("代码"));
}

// Ticking one part also stores its assembly, ticking an assembly stores its two parts, and ticking
// the root stores all four components; ticking nothing stores nothing.
void TestBomWindows::standardProductHoldsTheTickedComponents_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("one part of an assembly") << QStringList{QStringLiteral("screw")}
                                             << QStringList{QStringLiteral("housing"), QStringLiteral("screw")};
    QTest::newRow("nothing") << QStringList() << QStringList();
    QTest::newRow("an assembly") << QStringList{QStringLiteral("housing")}
                                 << QStringList{QStringLiteral("housing"), QStringLiteral("screw"), QStringLiteral("washer")};
    QTest::newRow("the whole series") << QStringList{QStringLiteral("root")}
                                      << QStringList{QStringLiteral("housing"), QStringLiteral("screw"), QStringLiteral("washer"),
                                                     QStringLiteral("plate")};
}

// Ticks components in series A, runs the generate command through answerDialog, then checks the
// stored choices and how the new product appears in the tree.
void TestBomWindows::standardProductHoldsTheTickedComponents()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, stored);
    BOM_FIXTURE(env);
    // "root" maps to 0 only as a placeholder, because ticking the root uses rootItem and no
    // expected list contains it.
    const QHash<QString, int> ids{{QStringLiteral("root"), 0},
                                  {QStringLiteral("housing"), env.bom->housing},
                                  {QStringLiteral("screw"), env.bom->screw},
                                  {QStringLiteral("washer"), env.bom->washer},
                                  {QStringLiteral("plate"), env.bom->plate}};
    TBomwh window(env.context);
    QTreeWidgetItem *series = window.productTree()->itemFor(env.bom->seriesA);
    window.productTree()->setCurrentItem(series);
    BomComponentTree *tree = window.componentTree();
    for (const QString &name : ticked) {
        QTreeWidgetItem *item = name == QLatin1String("root") ? tree->rootItem() : tree->itemFor(ids.value(name));
        item->setCheckState(0, Qt::Checked);
    }
    // A lone ticked screw leaves its housing half ticked, which shows the tree propagates ticks
    // upward.
    if (ticked == QStringList{QStringLiteral("screw")})
        QCOMPARE(tree->itemFor(env.bom->housing)->checkState(0), Qt::PartiallyChecked);

    // The button opens the standard-product dialog modally; answerDialog fills in code A.02 and a
    // name and then confirms.
    answerDialog([&] { window.findChild<QPushButton *>(QStringLiteral("generateStandardButton"))->click(); },
                 QStringLiteral("A.02"), QStringLiteral("加强电机"));

    QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("保存成功！")});
    // The new product is found by the code typed into the dialog.
    const auto made = Sql::scalar(env.database.db(), QStringLiteral("SELECT FItemID FROM ck_cpbl WHERE FNumber = 'A.02'"));
    QVERIFY(made.isValid());
    QList<int> expected;
    for (const QString &name : stored)
        expected << ids.value(name);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(chosenOf(env.database.db(), made.toInt()), expected);

    // The new product hangs under its series and shows what it holds.
    QTreeWidgetItem *node = window.productTree()->itemFor(made.toInt());
    QVERIFY(node);
    QCOMPARE(node->parent(), series);
    // The caption uses the last code segment, so code A.02 becomes "02".
    QCOMPARE(node->text(0), QStringLiteral("02 ( 加强电机 )"));
    window.productTree()->setCurrentItem(node);
    int shown = 0;
    // The iterator starts at the root and visits every item below it, so the count is 1 plus the
    // components shown; after ticking housing it visits root, housing, screw and washer for 4.
    for (QTreeWidgetItemIterator it(tree->rootItem()); *it; ++it)
        ++shown;
    QCOMPARE(shown, 1 + int(stored.size()));
}

// Series A holds the standard product and is refused without a question; series B is empty, is
// asked about, and is deleted only on Yes.
void TestBomWindows::seriesWithProductsIsNotDeleted_data()
{
    QTest::addColumn<bool>("withProduct");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");
    const QString question = QStringLiteral("请确认删除 ?");
    QTest::newRow("with a standard product") << true << true
                                             << QStringList{QStringLiteral("该产品系列下还有标准配置产品，不能删除！")} << false;
    QTest::newRow("without products, confirmed") << false << true << QStringList{question} << true;
    QTest::newRow("without products, not confirmed") << false << false << QStringList{question} << false;
}

// Triggers the delete-series action and checks the messages, the tree and the store for the chosen
// series, and that the standard product survives in every row.
void TestBomWindows::seriesWithProductsIsNotDeleted()
{
    QFETCH(bool, withProduct);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);
    BOM_FIXTURE(env);
    const int seriesId = withProduct ? env.bom->seriesA : env.bom->seriesB;
    TBomwh window(env.context);
    window.productTree()->setCurrentItem(window.productTree()->itemFor(seriesId));
    // An answer is queued only when a question is expected, since the refusal for series A asks
    // nothing.
    if (!withProduct)
        env.messages.answerNext(confirmed ? MessageService::Answer::Yes : MessageService::Answer::No);

    window.findChild<QAction *>(QStringLiteral("deleteSeriesAction"))->trigger();

    QCOMPARE(env.messages.texts(), messages);
    if (!withProduct)
        QCOMPARE(env.messages.messages().constFirst().caption, QStringLiteral("启衡仓库"));
    QCOMPARE(window.productTree()->itemFor(seriesId) == nullptr, deleted);
    BomStore store(env.database.db());
    QCOMPARE(!store.product(seriesId), deleted);
    // A deleted series also loses its components, while a kept one still lists them.
    QCOMPARE(store.seriesComponents(seriesId).isEmpty(), deleted);
    QVERIFY(store.product(env.bom->standardProduct));
}

// Deletes the standard product after a Yes and checks that its node, its row and its chosen
// components are gone while the series keeps its four components.
void TestBomWindows::standardProductIsDeleted()
{
    BOM_FIXTURE(env);
    // A standard product still holding a customer product is kept like a series.
    Sql::exec(env.database.db(), QStringLiteral("DELETE FROM ck_cpbl WHERE FItemID = ?"), {env.customerProduct});
    TBomwh window(env.context);
    BomProductTree *products = window.productTree();
    products->setCurrentItem(products->itemFor(env.bom->standardProduct));
    env.messages.answerNext(MessageService::Answer::Yes);

    window.findChild<QAction *>(QStringLiteral("deleteStandardAction"))->trigger();

    QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("请确认删除 ?")});
    // The product id box still shows the id of the product just deleted.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("productIdBox"))->text(), QString::number(env.bom->standardProduct));
    QVERIFY(!products->itemFor(env.bom->standardProduct));
    // After the node is removed, a product is current exactly when the selection is not the root.
    QCOMPARE(products->currentProduct().has_value(), products->currentItem() != products->rootItem());
    BomStore store(env.database.db());
    QVERIFY(!store.product(env.bom->standardProduct));
    QCOMPARE(env.count(QStringLiteral("ck_bpbom")), 0);
    QCOMPARE(store.seriesComponents(env.bom->seriesA).size(), 4);
}

void TestBomWindows::componentGroupGoesUnderTheChosenComponent_data()
{
    QTest::addColumn<bool>("underAssembly");
    QTest::newRow("top of the series") << false;
    QTest::newRow("under an assembly") << true;
}

// Adds a component group through the add-group action with code 03, either at the top of series A
// or under housing, then checks the stored row and its tree node.
void TestBomWindows::componentGroupGoesUnderTheChosenComponent()
{
    QFETCH(bool, underAssembly);
    BOM_FIXTURE(env);
    TBomwh window(env.context);
    window.productTree()->setCurrentItem(window.productTree()->itemFor(env.bom->seriesA));
    BomComponentTree *tree = window.componentTree();
    QTreeWidgetItem *parent = underAssembly ? tree->itemFor(env.bom->housing) : tree->rootItem();
    tree->setCurrentItem(parent);

    // The action opens the component dialog modally, so answerDialog fills it in; a valid entry
    // saves without any message.
    answerDialog([&] { window.findChild<QAction *>(QStringLiteral("addGroupAction"))->trigger(); }, QStringLiteral("03"),
                 QStringLiteral("端盖"));

    QCOMPARE(env.messages.texts(), QStringList());
    const auto row = Sql::firstRow(env.database.db(), QStringLiteral("SELECT * FROM ck_bom WHERE FNumber = '03'"));
    QVERIFY(row);
    QCOMPARE(row->integer(QStringLiteral("FItemClassID")), env.bom->seriesA);
    // A top-level group stores FParentID 0, and a group under an assembly stores that assembly's
    // id; FDetail false marks it as a group, not a part.
    QCOMPARE(row->integer(QStringLiteral("FParentID")), underAssembly ? env.bom->housing : 0);
    QCOMPARE(row->boolean(QStringLiteral("FDetail")), false);
    QTreeWidgetItem *node = tree->itemFor(int(row->integer(QStringLiteral("FItemID"))));
    QVERIFY(node);
    QCOMPARE(node->parent(), parent);
    QCOMPARE(node->text(0), QStringLiteral("03 - 端盖"));
}

// Builds both windows by class name through a local registry, checks their titles, then checks
// that the entry window allows only closing and that closing destroys it.
void TestBomWindows::entryWindowOnlyCloses()
{
    BOM_FIXTURE(env);
    WindowRegistry registry;
    registerBomWindows(registry);
    QVERIFY(registry.hasChild(QStringLiteral("TBomwh")));
    // The maintenance window is owned here; the entry window is only watched through QPointer,
    // because closing it is expected to destroy it.
    std::unique_ptr<TMIDbase> maintenance(registry.createChild(QStringLiteral("TBomwh"), env.context));
    QCOMPARE(maintenance->windowTitle(), QStringLiteral("BOM维护"));

    QPointer<TMIDbase> entry = registry.createChild(QStringLiteral("Tbomadde"), env.context);
    QVERIFY(entry);
    QCOMPARE(entry->windowTitle(), QStringLiteral("录入BOM"));
    entry->show();
    QStringList enabled;
    // Separators are skipped, so only real commands are compared, and only the close command may
    // be enabled.
    for (QAction *action : entry->findChild<QToolBar *>()->actions()) {
        if (!action->isSeparator() && action->isEnabled())
            enabled << action->text();
    }
    QCOMPARE(enabled, QStringList{QStringLiteral("关闭")});
    for (QWidget *field : entry->findChildren<QLineEdit *>())
        QVERIFY(!field->isEnabled());

    entry->findChild<QAction *>(QStringLiteral("closeAction"))->trigger();
    // QTRY_VERIFY keeps processing events until the window is destroyed, which a deferred deletion
    // needs.
    QTRY_VERIFY(entry.isNull());
}

// Each row maps a hidden menu command to the window class it opens and that window's caption.
void TestBomWindows::hiddenMenuOpensTheWindowsWithoutPermission_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("caption");
    QTest::newRow("BOM维护") << QStringLiteral("BOM1") << QStringLiteral("TBomwh") << QStringLiteral("BOM维护");
    QTest::newRow("新增BOM") << QStringLiteral("BOM2") << QStringLiteral("Tbomadde") << QStringLiteral("录入BOM");
}

// A user without any grant runs the same command twice; the test expects no refusal message, one
// child window of the right class, and one page.
void TestBomWindows::hiddenMenuOpensTheWindowsWithoutPermission()
{
    QFETCH(QString, command);
    QFETCH(QString, windowClass);
    QFETCH(QString, caption);
    BOM_FIXTURE(env);
    // The global registry is used here because Tmain creates its windows through it.
    registerBomWindows(WindowRegistry::instance());
    // A user without a single grant.
    const int userId = KeyAllocator::insertWithNewKey(env.database.db(), QStringLiteral("tuser"), QStringLiteral("FID"), [&](int key) {
        Sql::insert(env.database.db(), QStringLiteral("tuser"),
                    {{QStringLiteral("FID"), key}, {QStringLiteral("fcode"), QStringLiteral("clerk")}, {QStringLiteral("fname"), QStringLiteral("库管员")}});
    });
    // The user row is inserted first so that the session's current user exists in tuser.
    env.session().setCurrentUser(UserRecord{userId, QStringLiteral("clerk"), QStringLiteral("库管员")});
    Tmain main(env.context);

    // Running it twice checks that the second run opens no second window and no second page.
    main.runcommand(command);
    main.runcommand(command);

    QCOMPARE(env.messages.texts(), QStringList());
    QStringList open;
    // The open windows are collected by class name so a duplicate would show as a second entry.
    for (TMIDbase *child : main.children())
        open << child->windowClass();
    QCOMPARE(open, QStringList{windowClass});
    QCOMPARE(main.children().constFirst()->windowTitle(), caption);
    QCOMPARE(main.PageC->count(), 1);
}

// QTEST_MAIN creates the application the widgets need; the moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestBomWindows)
#include "tst_bomwindows.moc"
