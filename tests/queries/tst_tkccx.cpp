/*
 * Drives the Tkccx stock query window end to end on a fresh company, once for each database engine
 * row. QueryFixture logs in a clerk with chosen grants and opens the window. settle waits for its
 * tree, row count and footer sum. gridRows reads the rows as the grid displays them, while
 * balances reads the raw ledger table by id, apart from the window. The tests cover the material
 * and warehouse tree modes, the toolbar actions that grants enable, 刷新, the return to material
 * mode when Tmain opens the window again, a rebuild that succeeds or is refused by a trigger, and
 * the export of the grid in the clerk's column order.
 */
#include "data/lazytablemodel.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "masterdata/categorytree.h"
#include "queries/gridfooter.h"
#include "queries/querieswindows.h"
#include "queries/stockbalancemodel.h"
#include "queries/stockquerystore.h"
#include "queries/tkccx.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/queries/sheetreader.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate Day(2026, 3, 2);

// Waits until the window's list and its footer sum have arrived.
void settle(Tkccx *window)
{
    // Either tree shows its one root once it is filled. Only then is the list count awaited, and
    // last the footer sum, which the footer checks depend on.
    QTRY_VERIFY(window->materialTree->topLevelItemCount() == 1 || window->warehouseTree->topLevelItemCount() == 1);
    QVERIFY(window->listModel()->waitForCount());
    QTRY_VERIFY(window->isTotalKnown());
}

// A clerk holding the grants a test gives, on a fresh company.
struct QueryFixture : ShellTestEnvironment
{
    explicit QueryFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
    }

    void logIn(const QList<int> &grants)
    {
        // Creates user li with exactly the given grants and makes it the session's current user,
        // so the window that opens next takes its permissions from that user.
        const Builders::Record clerk = make().user(QStringLiteral("li"), QStringLiteral("李四"), QString(), grants);
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
    }

    // The window shown, its material tree and full list read, as a first showing leaves it.
    QPointer<Tkccx> open()
    {
        // The window is created without a parent, and each test deletes it at its end. The
        // QPointer turns null if the window is destroyed earlier.
        QPointer<Tkccx> window = new Tkccx(context);
        window->show();
        settle(window);
        return window;
    }

    // Each call returns a fresh Builders over the fixture's database.
    Builders make() { return Builders(database.db()); }
};

#define QUERY_FIXTURE(name) SHELL_FIXTURE(QueryFixture, name)

// The grid as the clerk reads it: "material@warehouse=quantity" per row.
QStringList gridRows(Tkccx *window)
{
    LazyTableModel *list = window->listModel();
    // Every row is fetched before any is read, and an empty list skips the fetch. If the count or
    // the fetch fails, the result is one marker row, so the comparison fails with a readable list
    // instead of reading rows that are not there.
    if (!list->waitForCount() || (list->rowCount() > 0 && !list->fetchRowsBlocking(0, list->rowCount() - 1)))
        return {QStringLiteral("<not loaded>")};
    const StockBalanceModel *grid = window->gridModel();
    QStringList rows;
    // Cells are read through the grid model's display data, so quantities appear as the grid
    // formats them, for example 1234.5.
    for (int row = 0; row < grid->rowCount(); ++row) {
        rows << QStringLiteral("%1@%2=%3")
                    .arg(grid->index(row, StockQueryStore::MaterialNumber).data().toString(),
                         grid->index(row, StockQueryStore::WarehouseNumber).data().toString(),
                         grid->index(row, StockQueryStore::Quantity).data().toString());
    }
    return rows;
}

QStringList balances(const QSqlDatabase &db)
{
    QStringList rows;
    // Rows are keyed by material and warehouse id rather than code, so the rebuild tests can
    // compare what is stored without going through the window.
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT FItemID, FStockID, FQty FROM CK_ICInventory ORDER BY FItemID, FStockID")))
        rows << QStringLiteral("%1@%2=%3")
                    .arg(row.integer(QStringLiteral("FItemID")))
                    .arg(row.integer(QStringLiteral("FStockID")))
                    .arg(NumberText::plain(row.decimalOrZero(QStringLiteral("FQty"))));
    return rows;
}

QString accessibleName(QWidget *widget)
{
    // A widget without an accessible interface gives an empty name.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

QStringList visibleTitles(const QTableView *grid)
{
    QStringList titles;
    const QHeaderView *header = grid->horizontalHeader();
    // Walks the header in visual order and maps each position back to its logical column. Moved
    // columns therefore appear where the clerk sees them, and hidden ones are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!grid->isColumnHidden(column))
            titles << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return titles;
}

// A trigger that makes the database refuse the balance of one material.
void refuseBalancesOf(const QSqlDatabase &db, DatabaseKind kind, int itemId)
{
    // PostgreSQL needs a plpgsql trigger function, while the other engine takes SQLite trigger
    // syntax with RAISE(ABORT). Either way, any insert of a balance for itemId fails and inserts
    // for other materials go through.
    if (kind == DatabaseKind::Sql) {
        Sql::exec(db, QStringLiteral("CREATE FUNCTION refuse_balance() RETURNS trigger AS $$ BEGIN "
                                     "IF NEW.FItemID = %1 THEN RAISE EXCEPTION 'balance refused'; END IF; "
                                     "RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(itemId));
        Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse_balance BEFORE INSERT ON CK_ICInventory "
                                     "FOR EACH ROW EXECUTE FUNCTION refuse_balance()"));
    } else {
        Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse_balance BEFORE INSERT ON CK_ICInventory "
                                     "WHEN NEW.FItemID = %1 BEGIN SELECT RAISE(ABORT, 'balance refused'); END")
                          .arg(itemId));
    }
}

} // namespace

class TestTkccx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // The query windows are registered once, so Tmain can open Tkccx by its name.
    void initTestCase() { registerQueriesWindows(WindowRegistry::instance()); }

    void opensOnTheMaterialTreeWithEveryBalance();
    void toolbarFollowsThePermissions_data();
    void toolbarFollowsThePermissions();
    void warehouseNodeNarrowsTheListAndItsSum();
    void comingBackReturnsToMaterialMode();
    void rebuildRecomputesEveryBalanceFromTheDocuments();
    void failedRebuildKeepsTheOldBalances();
    void exportWritesTheGridAsShown();
};

void TestTkccx::opensOnTheMaterialTreeWithEveryBalance()
{
    QUERY_FIXTURE(f);
    // Grant 351 alone is the view-only case of the permission data below.
    f.logIn({351});
    Builders make = f.make();
    make.group(Builders::MasterClass::Material, QStringLiteral("01"), QStringLiteral("五金"));
    const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝"), .sizeAndModel = QStringLiteral("M6"), .unit = QStringLiteral("个")});
    const auto paint = make.material(QStringLiteral("02"), {.name = QStringLiteral("油漆"), .unit = QStringLiteral("桶")});
    const auto store = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
    // 1234.5 + 2.25 gives the footer's 1236.75.
    make.receipt(Day).warehouse(store).line(screw, QStringLiteral("1234.5")).line(paint, QStringLiteral("2.25")).save();

    const QPointer<Tkccx> window = f.open();
    QCOMPARE(window->windowTitle(), QStringLiteral("库存查询"));
    QCOMPARE(window->mode(), Tkccx::Mode::Materials);
    QVERIFY(window->materialsAction->isChecked());
    QVERIFY(!window->warehousesAction->isChecked());
    QCOMPARE(window->treePanels->currentWidget(), window->materialTree->parentWidget());

    // The full tree: groups and records, every node with its whole code.
    QTreeWidgetItem *root = window->materialTree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("商品物料"));
    // The root has two children: the group 01 with its record 01.001 beneath it, and the record 02
    // directly under the root. Every node reads "code ( name )".
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("01 ( 五金 )"));
    QCOMPARE(root->child(0)->child(0)->text(0), QStringLiteral("01.001 ( 螺丝 )"));
    QCOMPARE(root->child(1)->text(0), QStringLiteral("02 ( 油漆 )"));
    // With the root current, the list holds every balance.
    QVERIFY(window->materialTree->isRootCurrent());

    QCOMPARE(gridRows(window), (QStringList{QStringLiteral("01.001@01=1234.5"), QStringLiteral("02@01=2.25")}));
    QCOMPARE(visibleTitles(window->grid),
             (QStringList{QStringLiteral("物料代码"), QStringLiteral("物料名称"), QStringLiteral("规格"), QStringLiteral("仓库代码"),
                          QStringLiteral("仓库名称"), QStringLiteral("单位"), QStringLiteral("数量"),
                          QStringLiteral("充需最大库存量"), QStringLiteral("充需就小库存量")}));
    // The footer's first column carries the caption, and the quantity column carries the sum.
    QCOMPARE(window->footer->text(StockQueryStore::MaterialNumber), Tkccx::footerCaption());
    QCOMPARE(window->footer->text(StockQueryStore::Quantity), QStringLiteral("1236.75"));
    QCOMPARE(window->statusStrip->text(), QStringLiteral("项目列表"));
    QCOMPARE(accessibleName(window->materialTree), QStringLiteral("物料"));
    QCOMPARE(accessibleName(window->warehouseTree), QStringLiteral("仓库"));
    QCOMPARE(accessibleName(window->grid), QStringLiteral("列表视图"));

    // A record of the tree lists its own balances only.
    QVERIFY(window->materialTree->selectItem(paint.id));
    settle(window);
    QCOMPARE(gridRows(window), QStringList{QStringLiteral("02@01=2.25")});
    QCOMPARE(window->footer->text(StockQueryStore::Quantity), QStringLiteral("2.25"));
    QVERIFY(f.messages.messages().isEmpty());
    delete window;
}

void TestTkccx::toolbarFollowsThePermissions_data()
{
    QTest::addColumn<QList<int>>("grants");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<bool>("rebuilding");

    // Each row gives the grants the clerk holds and which toolbar actions must be enabled. 352
    // enables print and preview together, 353 enables export, and 354 enables rebuild.
    QTest::newRow("view only") << QList<int>{351} << false << false << false;
    QTest::newRow("print") << QList<int>{351, 352} << true << false << false;
    QTest::newRow("export") << QList<int>{351, 353} << false << true << false;
    QTest::newRow("rebuild") << QList<int>{351, 354} << false << false << true;
    QTest::newRow("everything") << QList<int>{351, 352, 353, 354} << true << true << true;
}

void TestTkccx::toolbarFollowsThePermissions()
{
    QFETCH(QList<int>, grants);
    QFETCH(bool, printing);
    QFETCH(bool, exporting);
    QFETCH(bool, rebuilding);
    QUERY_FIXTURE(f);
    f.logIn(grants);
    const QPointer<Tkccx> window = f.open();
    QCOMPARE(window->exportAction->isEnabled(), exporting);
    QCOMPARE(window->rebuildAction->isEnabled(), rebuilding);
    QCOMPARE(window->printAction->isEnabled(), printing);
    QCOMPARE(window->previewAction->isEnabled(), printing);
    // 刷新 and close stay enabled under every row's grants, view-only included.
    QVERIFY(window->refreshAction->isEnabled());
    QVERIFY(window->closeAction->isEnabled());
    delete window;
}

void TestTkccx::warehouseNodeNarrowsTheListAndItsSum()
{
    QUERY_FIXTURE(f);
    f.logIn({351});
    Builders make = f.make();
    const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
    const auto raw = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
    const auto shop = make.warehouse(QStringLiteral("010"), {.name = QStringLiteral("门市")});
    make.receipt(Day).warehouse(raw).line(screw, QStringLiteral("5")).save();
    make.receipt(Day).warehouse(shop).line(screw, QStringLiteral("2")).save();

    const QPointer<Tkccx> window = f.open();
    // Switching mode shows the warehouse tree's panel and unchecks the material action.
    window->warehousesAction->trigger();
    QCOMPARE(window->mode(), Tkccx::Mode::Warehouses);
    QVERIFY(!window->materialsAction->isChecked());
    QCOMPARE(window->treePanels->currentWidget(), window->warehouseTree->parentWidget());
    QTreeWidgetItem *root = window->warehouseTree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("公司仓库"));
    // The warehouse tree's root holds 01 and 010, and with the root current the list shows both
    // balances.
    QCOMPARE(root->childCount(), 2);
    settle(window);
    QCOMPARE(gridRows(window), (QStringList{QStringLiteral("01.001@01=5"), QStringLiteral("01.001@010=2")}));

    // Selecting 01 leaves out 010, whose code only begins like it.
    QVERIFY(window->warehouseTree->selectItem(raw.id));
    settle(window);
    QCOMPARE(gridRows(window), QStringList{QStringLiteral("01.001@01=5")});
    QCOMPARE(window->total(), Decimal(5));

    // 刷新 reads the same node again and sees what changed meanwhile.
    make.receipt(Day).warehouse(raw).line(screw, QStringLiteral("1.5")).save();
    // The new receipt brings warehouse 01 to 5 + 1.5 = 6.5, both in the grid and in the footer.
    window->refreshAction->trigger();
    settle(window);
    QCOMPARE(gridRows(window), QStringList{QStringLiteral("01.001@01=6.5")});
    QCOMPARE(window->footer->text(StockQueryStore::Quantity), QStringLiteral("6.5"));
    delete window;
}

void TestTkccx::comingBackReturnsToMaterialMode()
{
    QUERY_FIXTURE(f);
    f.logIn({351});
    Builders make = f.make();
    const auto screw = make.material(QStringLiteral("01.001"));
    const auto raw = make.warehouse(QStringLiteral("01"));
    const auto shop = make.warehouse(QStringLiteral("02"));
    make.receipt(Day).warehouse(raw).line(screw, QStringLiteral("5")).save();
    make.receipt(Day).warehouse(shop).line(screw, QStringLiteral("2")).save();
    // A second window is registered so that another child can be opened in between. It is
    // unregistered at the end of the test.
    WindowRegistry::instance().registerChild(QStringLiteral("Tother"), [](AppContext &) {
        auto *other = new TMIDbase;
        other->setWindowTitle(QStringLiteral("其他窗口"));
        return other;
    });

    Tmain main(f.context);
    main.show();
    // The test expects command N14 to open Tkccx as main's first child. value(0) gives null if
    // there is no child, which the QVERIFY catches.
    main.runcommand(QStringLiteral("N14"));
    auto *window = qobject_cast<Tkccx *>(main.children().value(0));
    QVERIFY(window);
    settle(window);
    window->warehousesAction->trigger();
    QVERIFY(window->warehouseTree->selectItem(shop.id));
    settle(window);
    QCOMPARE(gridRows(window), QStringList{QStringLiteral("01.001@02=2")});

    QVERIFY(main.openchild(QStringLiteral("Tother")));
    // Opening Tkccx again returns the same window. It then drops the warehouse node chosen before,
    // goes back to material mode and shows its full list.
    QCOMPARE(main.openchild(QStringLiteral("Tkccx")), window);
    QTRY_COMPARE(window->mode(), Tkccx::Mode::Materials);
    QVERIFY(window->materialsAction->isChecked());
    QCOMPARE(window->treePanels->currentWidget(), window->materialTree->parentWidget());
    settle(window);
    QCOMPARE(gridRows(window), (QStringList{QStringLiteral("01.001@01=5"), QStringLiteral("01.001@02=2")}));
    WindowRegistry::instance().unregister(QStringLiteral("Tother"));
}

void TestTkccx::rebuildRecomputesEveryBalanceFromTheDocuments()
{
    QUERY_FIXTURE(f);
    f.logIn({351, 354});
    Builders make = f.make();
    const auto screw = make.material(QStringLiteral("01.001"));
    const auto bolt = make.material(QStringLiteral("01.002"));
    const auto a = make.warehouse(QStringLiteral("A"));
    const auto b = make.warehouse(QStringLiteral("B"));
    // red() makes the receipt count against stock, so the expected ledger has screw at -5 in A.
    // The transfer moves 3 bolts from A to B, leaving -3 in A and +3 in B.
    make.receipt(Day).warehouse(a).line(screw, QStringLiteral("5")).red().save();
    make.transfer(Day).from(a).to(b).line(bolt, QStringLiteral("3")).save();
    // Balances gone astray: one lost, one wrong, one that should not exist.
    QSqlDatabase db = f.database.db();
    // Screw's balance is deleted, bolt in B is set to 9 instead of 3, and screw gets 4 in B, where
    // no document put it.
    Sql::exec(db, QStringLiteral("DELETE FROM CK_ICInventory WHERE FItemID = ?"), {screw.id});
    Sql::exec(db, QStringLiteral("UPDATE CK_ICInventory SET FQty = 9 WHERE FItemID = ? AND FStockID = ?"), {bolt.id, b.id});
    StockLedger(db).add(screw.id, b.id, Decimal(4));

    const QPointer<Tkccx> window = f.open();
    window->warehousesAction->trigger();
    // The spy is attached before the trigger so the one rebuilt emission is caught.
    QSignalSpy rebuilt(window.data(), &Tkccx::rebuilt);
    window->rebuildAction->trigger();
    // The rebuild starts at once and switches the window to material mode while it runs.
    QVERIFY(window->isRebuilding());
    QCOMPARE(window->mode(), Tkccx::Mode::Materials);
    QTRY_COMPARE(rebuilt.size(), 1);
    // On success, rebuilt carries an empty text.
    QCOMPARE(rebuilt.first().first().toString(), QString());

    const QStringList expected{QStringLiteral("%1@%2=-5").arg(screw.id).arg(a.id), QStringLiteral("%1@%2=-3").arg(bolt.id).arg(a.id),
                               QStringLiteral("%1@%2=3").arg(bolt.id).arg(b.id)};
    // Both sides are sorted as strings, so the check does not depend on the row order of the
    // ledger table query.
    QStringList sorted = expected;
    sorted.sort();
    QStringList stored = balances(db);
    stored.sort();
    QCOMPARE(stored, sorted);
    QCOMPARE(window->mode(), Tkccx::Mode::Materials);
    settle(window);
    QCOMPARE(gridRows(window), (QStringList{QStringLiteral("01.001@A=-5"), QStringLiteral("01.002@A=-3"), QStringLiteral("01.002@B=3")}));
    // -5 - 3 + 3 = -5.
    QCOMPARE(window->total(), Decimal(-5));
    QVERIFY(f.messages.messages().isEmpty());
    delete window;
}

void TestTkccx::failedRebuildKeepsTheOldBalances()
{
    QUERY_FIXTURE(f);
    f.logIn({351, 354});
    Builders make = f.make();
    const auto screw = make.material(QStringLiteral("01.001"));
    const auto bolt = make.material(QStringLiteral("01.002"));
    const auto a = make.warehouse(QStringLiteral("A"));
    make.receipt(Day).warehouse(a).line(screw, QStringLiteral("5")).line(bolt, QStringLiteral("2")).save();
    QSqlDatabase db = f.database.db();
    // Screw is set to 9, so a rebuild that went through would bring it back to 5. before therefore
    // holds 9 for screw and 2 for bolt.
    Sql::exec(db, QStringLiteral("UPDATE CK_ICInventory SET FQty = 9 WHERE FItemID = ?"), {screw.id});
    const QStringList before = balances(db);
    // The trigger is installed after before is taken, so only the rebuild meets it.
    refuseBalancesOf(db, f.database.kind(), bolt.id);

    const QPointer<Tkccx> window = f.open();
    QSignalSpy rebuilt(window.data(), &Tkccx::rebuilt);
    window->rebuildAction->trigger();
    QTRY_COMPARE(rebuilt.size(), 1);
    // On failure, rebuilt carries the error text, and the same text is shown once as an error
    // message.
    const QString failure = rebuilt.first().first().toString();
    QVERIFY(!failure.isEmpty());
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().first().kind, MessageService::Kind::Error);
    QCOMPARE(f.messages.lastText(), failure);
    // The stored balances stay exactly as they were before the attempt, and the grid still lists 9
    // and 2.
    QCOMPARE(balances(db), before);
    settle(window);
    QCOMPARE(gridRows(window), (QStringList{QStringLiteral("01.001@A=9"), QStringLiteral("01.002@A=2")}));
    // The rebuild action is enabled again, so the clerk can retry.
    QVERIFY(window->rebuildAction->isEnabled());
    delete window;
}

void TestTkccx::exportWritesTheGridAsShown()
{
    QUERY_FIXTURE(f);
    f.logIn({351, 353});
    Builders make = f.make();
    // Screw has only a maximum. Nut has only a minimum of 0, which the export still writes as a
    // value.
    const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝"), .sizeAndModel = QStringLiteral("M6"),
                                                                .unit = QStringLiteral("个"), .maximumStock = QStringLiteral("100")});
    const auto nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母"), .unit = QStringLiteral("个"),
                                                              .minimumStock = QStringLiteral("0")});
    const auto raw = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
    make.receipt(Day).warehouse(raw).line(screw, QStringLiteral("2.5")).save();
    // Nut is issued without any receipt, so its balance is -1.25.
    make.issue(DocumentBuilder::SalesIssue, Day).warehouse(raw).line(nut, QStringLiteral("1.25")).save();

    const QPointer<Tkccx> window = f.open();
    // The clerk drags 数量 to the front; the file follows the grid.
    QHeaderView *header = window->grid->horizontalHeader();
    // Moves the quantity column from wherever it shows to the first visual position.
    header->moveSection(header->visualIndex(StockQueryStore::Quantity), 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("库存.xlsx"));
    // The file chooser is replaced, so the export writes to the temporary path without a dialog.
    window->setExportFileChooser([&](QWidget *) { return path; });
    window->exportAction->trigger();

    // There is exactly one message, naming the path with native separators.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(path))});
    QVERIFY(SheetReader::isZip(path));
    const std::optional<QList<QStringList>> sheet = SheetReader::firstSheet(path);
    // The zip check has already passed, so the test only skips the cell comparison.
    if (!sheet)
        QSKIP("unzip is not installed; the file is a zip archive");
    // Cells marked # are the quantity and limit values; the text cells carry no mark. Screw's row
    // has no cell for its empty minimum at the end, while nut's empty maximum stays as an empty
    // cell before #0.
    const QList<QStringList> expected{
        {QStringLiteral("数量"), QStringLiteral("物料代码"), QStringLiteral("物料名称"), QStringLiteral("规格"),
         QStringLiteral("仓库代码"), QStringLiteral("仓库名称"), QStringLiteral("单位"), QStringLiteral("充需最大库存量"),
         QStringLiteral("充需就小库存量")},
        {QStringLiteral("#2.5"), QStringLiteral("01.001"), QStringLiteral("螺丝"), QStringLiteral("M6"), QStringLiteral("01"),
         QStringLiteral("原料仓"), QStringLiteral("个"), QStringLiteral("#100")},
        {QStringLiteral("#-1.25"), QStringLiteral("01.002"), QStringLiteral("螺母"), QString(), QStringLiteral("01"),
         QStringLiteral("原料仓"), QStringLiteral("个"), QString(), QStringLiteral("#0")},
    };
    QCOMPARE(*sheet, expected);
    delete window;
}

QTEST_MAIN(TestTkccx)
#include "tst_tkccx.moc"
