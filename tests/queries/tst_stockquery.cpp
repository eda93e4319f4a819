/*
 * Checks the stock balance queries against a real database, once for each engine row. makeCompany
 * stores receipts and issues through the builders. StockQueryStore supplies keyset queries for the
 * whole ledger or for one tree node. The helpers run a query's first chunk and render each row as
 * "material@warehouse=quantity", which is then compared with EveryBalance or a data row. The same
 * queries are also read through LazyTableModel in small chunks. StockBalanceModel is checked for
 * the background colour it gives a row against the material's maximum and minimum stock.
 */
#include "data/lazytablemodel.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "queries/stockbalancemodel.h"
#include "queries/stockquerystore.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QColor>
#include <QTest>

using Tree = StockQueryStore::Tree;
using Shade = StockBalanceModel::Shade;
// Tree and Shade are used as QTest data columns, and addColumn and QFETCH need them declared as
// metatypes.
Q_DECLARE_METATYPE(StockQueryStore::Tree)
Q_DECLARE_METATYPE(StockBalanceModel::Shade)

namespace {

// Every document in these tests is dated on this one day.
const QDate Day(2026, 3, 2);

// Balances that cover listing and filtering: codes that only begin like a
// group's (010 beside 01, 12.001 beside the group 1_), a balance that came
// back to zero and a negative one.
//
//   01.001 @ 01.01  2.5      010    @ 01.01  7      12.001 @ 01.02  8
//   01.001 @ 01.02  4        010    @ 010    1      1_.001 @ 01.02  6
//   01.002 @ 01.01 -1.5      01.002 @ 010    0 (in 3, out 3)
void makeCompany(const QSqlDatabase &db)
{
    Builders make(db);
    const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
    const auto nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母")});
    const auto bolt = make.material(QStringLiteral("010"), {.name = QStringLiteral("螺栓")});
    const auto glue = make.material(QStringLiteral("1_.001"), {.name = QStringLiteral("胶水")});
    const auto tape = make.material(QStringLiteral("12.001"), {.name = QStringLiteral("胶带")});
    const auto raw = make.warehouse(QStringLiteral("01.01"), {.name = QStringLiteral("原料仓")});
    const auto finished = make.warehouse(QStringLiteral("01.02"), {.name = QStringLiteral("成品仓")});
    const auto shop = make.warehouse(QStringLiteral("010"), {.name = QStringLiteral("门市")});
    // Receipts add to a warehouse and sales issues subtract from it. Nut ends at 3 - 3 = 0 in 010,
    // which the list must leave out, and at 0 - 1.5 = -1.5 in 01.01, which it must keep.
    make.receipt(Day).warehouse(raw).line(screw, QStringLiteral("2.5")).line(bolt, QStringLiteral("7")).save();
    make.receipt(Day).warehouse(finished).line(screw, QStringLiteral("4")).line(glue, QStringLiteral("6")).line(tape, QStringLiteral("8")).save();
    make.receipt(Day).warehouse(shop).line(nut, QStringLiteral("3")).line(bolt, QStringLiteral("1")).save();
    make.issue(DocumentBuilder::SalesIssue, Day).warehouse(shop).line(nut, QStringLiteral("3")).save();
    make.issue(DocumentBuilder::SalesIssue, Day).warehouse(raw).line(nut, QStringLiteral("1.5")).save();
}

// The class is part of the lookup because the same code can be both a material and a warehouse
// (010 is both here). A code that is not found gives 0, which nodeListsItselfAndWhatLiesBelow
// rejects with its positive-id check.
int idOf(const QSqlDatabase &db, Builders::MasterClass masterClass, const QString &number)
{
    return Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FItemClassID = ? AND FNumber = ?"),
                       {int(masterClass), number})
        .toInt();
}

QString rowText(const QString &material, const QString &warehouse, const QVariant &quantity)
{
    // A null or unreadable quantity falls back to a default Decimal instead of failing, so a
    // broken row still shows up in the comparison.
    return QStringLiteral("%1@%2=%3").arg(material, warehouse, NumberText::plain(Decimal::fromSql(quantity).value_or(Decimal())));
}

// The rows of a list as "material@warehouse=quantity", in list order.
QStringList listed(const QSqlDatabase &db, const KeysetQuery &list)
{
    // One chunk of 100000 rows holds every balance these fixtures store, so a single statement
    // returns the whole list in its listed order.
    const KeysetQuery::Statement statement = list.firstChunkStatement(100000);
    QStringList rows;
    // FNumber, ckfnumber and fqty are the material code, warehouse code and quantity columns of
    // the list statement.
    for (const Sql::Row &row : Sql::rows(db, statement.text, statement.values))
        rows << rowText(row.text(QStringLiteral("FNumber")), row.text(QStringLiteral("ckfnumber")), row.value(QStringLiteral("fqty")));
    return rows;
}

// The order is by material code, then warehouse code, in plain character order. Because '_' sorts
// after '2', 12.001 comes before 1_.001, and 010 follows both 01.xxx codes. The zero balance of
// 01.002 in 010 is absent.
const QStringList EveryBalance{
    QStringLiteral("01.001@01.01=2.5"), QStringLiteral("01.001@01.02=4"), QStringLiteral("01.002@01.01=-1.5"),
    QStringLiteral("010@01.01=7"),      QStringLiteral("010@010=1"),      QStringLiteral("12.001@01.02=8"),
    QStringLiteral("1_.001@01.02=6"),
};

} // namespace

class TestStockQuery : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows make each test below run once per database engine that TestDatabase adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void listsEveryBalanceButZeroByMaterialThenWarehouse();
    void balancesOfRecordsThatAreGoneStayListed();
    void nodeListsItselfAndWhatLiesBelow_data();
    void nodeListsItselfAndWhatLiesBelow();
    void lazyListReadsTheSameRowsInSmallChunks();
    void rowsAreColouredAgainstTheLimits_data();
    void rowsAreColouredAgainstTheLimits();
};

void TestStockQuery::listsEveryBalanceButZeroByMaterialThenWarehouse()
{
    TEST_DATABASE(database);
    makeCompany(database.db());
    const StockQueryStore store(database.db());
    QCOMPARE(listed(database.db(), store.everything()), EveryBalance);
    // The footer sum covers the listed rows: 2.5 + 4 - 1.5 + 7 + 1 + 8 + 6 = 27.
    QCOMPARE(store.total(store.everything()), Decimal(27));
}

// An imported balance may name a material or a warehouse that is no
// longer there: it is listed with that code empty, and the footer still
// adds up to every balance stored.
void TestStockQuery::balancesOfRecordsThatAreGoneStayListed()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    makeCompany(db);
    const int screw = idOf(db, Builders::MasterClass::Material, QStringLiteral("01.001"));
    const int raw = idOf(db, Builders::MasterClass::Warehouse, QStringLiteral("01.01"));
    // Ids that no material or warehouse in this fixture has, written straight into the ledger.
    constexpr int GoneMaterial = 9001;
    constexpr int GoneWarehouse = 9002;
    StockLedger ledger(db);
    ledger.add(GoneMaterial, raw, Decimal(5));
    ledger.add(screw, GoneWarehouse, Decimal(2));

    const StockQueryStore store(db);
    // Empty codes sort first. The balance with no material leads, then 01.001 with no warehouse
    // comes ahead of 01.001's two stored warehouses.
    QCOMPARE(listed(db, store.everything()),
             (QStringList{QStringLiteral("@01.01=5"), QStringLiteral("01.001@=2")} + EveryBalance));
    // 27 + 5 + 2 = 34, which is also a plain sum over the ledger table, so no stored balance is
    // dropped from the total.
    QCOMPARE(store.total(store.everything()), Decimal(34));
    QCOMPARE(Decimal::fromSql(Sql::scalar(db, QStringLiteral("SELECT SUM(FQty) FROM CK_ICInventory"))).value_or(Decimal()),
             Decimal(34));
    // The material's own node lists its balance in the warehouse that is gone too.
    QCOMPARE(listed(db, store.underNode(Tree::Materials, screw)),
             (QStringList{QStringLiteral("01.001@=2"), QStringLiteral("01.001@01.01=2.5"), QStringLiteral("01.001@01.02=4")}));

    LazyTableModel::Options options;
    options.chunkRows = 2;
    // With two rows per chunk, the nine rows span several chunks. The first row has the empty
    // material code and the last has the highest code, 1_.001.
    LazyTableModel list(database.config(), options);
    list.reload(store.everything());
    QVERIFY(list.waitForCount());
    QCOMPARE(list.rowCount(), EveryBalance.size() + 2);
    QVERIFY(list.fetchRowsBlocking(0, list.rowCount() - 1));
    QCOMPARE(list.value(0, StockQueryStore::MaterialNumber).toString(), QString());
    QCOMPARE(list.value(list.rowCount() - 1, StockQueryStore::MaterialNumber).toString(), QStringLiteral("1_.001"));
}

void TestStockQuery::nodeListsItselfAndWhatLiesBelow_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");

    // Each row names a node by its code, the rows its list must give, and their sum as text. A
    // group takes only codes below it after a '.', so 01 must not take 010, and '_' in a code is
    // matched literally rather than as a wildcard.
    QTest::newRow("material group 01, not 010")
        << Tree::Materials << "01" << QStringList{"01.001@01.01=2.5", "01.001@01.02=4", "01.002@01.01=-1.5"} << "5";
    QTest::newRow("material 010, not the group 01")
        << Tree::Materials << "010" << QStringList{"010@01.01=7", "010@010=1"} << "8";
    QTest::newRow("one material in two warehouses")
        << Tree::Materials << "01.001" << QStringList{"01.001@01.01=2.5", "01.001@01.02=4"} << "6.5";
    QTest::newRow("group 1_ takes _ as itself, not 12")
        << Tree::Materials << "1_" << QStringList{"1_.001@01.02=6"} << "6";
    // 26 = 27 less the 1 in warehouse 010, the only nonzero balance outside the warehouses below
    // group 01.
    QTest::newRow("warehouse group 01, not 010")
        << Tree::Warehouses << "01"
        << QStringList{"01.001@01.01=2.5", "01.001@01.02=4", "01.002@01.01=-1.5", "010@01.01=7", "12.001@01.02=8", "1_.001@01.02=6"}
        << "26";
    QTest::newRow("warehouse 010 without its zero balance")
        << Tree::Warehouses << "010" << QStringList{"010@010=1"} << "1";
    QTest::newRow("one warehouse")
        << Tree::Warehouses << "01.02" << QStringList{"01.001@01.02=4", "12.001@01.02=8", "1_.001@01.02=6"} << "18";
}

void TestStockQuery::nodeListsItselfAndWhatLiesBelow()
{
    QFETCH(Tree, tree);
    QFETCH(QString, number);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    TEST_DATABASE(database);
    makeCompany(database.db());
    // The tree being queried decides which master class the code is looked up in.
    const int node = idOf(database.db(), tree == Tree::Materials ? Builders::MasterClass::Material : Builders::MasterClass::Warehouse, number);
    QVERIFY(node > 0);
    const StockQueryStore store(database.db());
    const KeysetQuery list = store.underNode(tree, node);
    QCOMPARE(listed(database.db(), list), rows);
    // The footer sums exactly the rows the grid lists.
    QCOMPARE(store.total(list), *Decimal::fromText(total));
}

void TestStockQuery::lazyListReadsTheSameRowsInSmallChunks()
{
    TEST_DATABASE(database);
    makeCompany(database.db());
    LazyTableModel::Options options;
    options.chunkRows = 2;
    // Two-row chunks and key scans in slices of three force several reads over only seven rows.
    options.keyScanSliceRows = 3;
    LazyTableModel list(database.config(), options);
    list.reload(StockQueryStore(database.db()).everything());
    QVERIFY(list.waitForCount());
    QCOMPARE(list.rowCount(), EveryBalance.size());
    // From the end backwards, so that chunks are reached by the keys scanned.
    QStringList rows;
    for (int row = list.rowCount() - 1; row >= 0; --row) {
        // Each row is fetched on its own right before it is read.
        QVERIFY(list.fetchRowsBlocking(row, row));
        rows.prepend(rowText(list.value(row, StockQueryStore::MaterialNumber).toString(),
                             list.value(row, StockQueryStore::WarehouseNumber).toString(),
                             list.value(row, StockQueryStore::Quantity)));
    }
    QCOMPARE(rows, EveryBalance);
}

void TestStockQuery::rowsAreColouredAgainstTheLimits_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<Shade>("shade");

    // Limits are given as text. An empty limit means no limit, while 0 is a real limit. A quantity
    // equal to a limit stays Normal. When both limits are broken, the row takes BelowMinimum.
    QTest::newRow("no limits") << "5" << "" << "" << Shade::Normal;
    QTest::newRow("within both") << "5" << "10" << "2" << Shade::Normal;
    QTest::newRow("on both limits") << "5" << "5" << "5" << Shade::Normal;
    QTest::newRow("above the maximum") << "5" << "4" << "" << Shade::AboveMaximum;
    QTest::newRow("maximum 0 is a limit") << "0.5" << "0" << "" << Shade::AboveMaximum;
    QTest::newRow("below the minimum") << "5" << "" << "8" << Shade::BelowMinimum;
    QTest::newRow("negative below minimum 0") << "-2" << "" << "0" << Shade::BelowMinimum;
    QTest::newRow("contradicting limits: aqua wins") << "5" << "4" << "8" << Shade::BelowMinimum;
}

void TestStockQuery::rowsAreColouredAgainstTheLimits()
{
    QFETCH(QString, quantity);
    QFETCH(QString, maximum);
    QFETCH(QString, minimum);
    QFETCH(Shade, shade);
    TEST_DATABASE(database);
    Builders make(database.db());
    // Only the limits vary between rows; the material's name is left to the builder.
    const auto item = make.material(QStringLiteral("01.001"), {.maximumStock = maximum, .minimumStock = minimum});
    const auto store = make.warehouse(QStringLiteral("01"));
    // A negative balance is made by an issue from an empty warehouse, so the sign is dropped and
    // the magnitude is issued. For example, -2 issues 2.
    if (quantity.startsWith(QLatin1Char('-')))
        make.issue(DocumentBuilder::SalesIssue, Day).warehouse(store).line(item, quantity.mid(1)).save();
    else
        make.receipt(Day).warehouse(store).line(item, quantity).save();

    LazyTableModel list(database.config());
    list.reload(StockQueryStore(database.db()).everything());
    // Only the single row needs fetching before the grid model reads it.
    QVERIFY(list.fetchRowsBlocking(0, 0));
    const StockBalanceModel grid(&list);
    // Normal gives no background data at all, not a colour of its own.
    const QVariant expected = shade == Shade::Normal ? QVariant() : QVariant(StockBalanceModel::shadeColour(shade));
    // The whole row takes the colour, hidden columns and all.
    for (int column = 0; column < grid.columnCount(); ++column)
        QCOMPARE(grid.index(0, column).data(Qt::BackgroundRole), expected);
    // The BelowMinimum colour is pinned to aqua, RGB 0, 255, 255.
    if (shade == Shade::BelowMinimum)
        QCOMPARE(StockBalanceModel::shadeColour(shade), QColor(0, 255, 255));
}

QTEST_MAIN(TestStockQuery)
#include "tst_stockquery.moc"
