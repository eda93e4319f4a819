/*
 * Tests ItemTree, which builds a node tree under a root caption from flat Entry rows (id, parent
 * id, code, name and a flag), and ItemTreeStore, which reads those rows from the database. outline
 * flattens a tree into indented lines, so each case compares the whole shape, including child
 * order. The cases cover parents read after their children, missing parents, cycles, the Groups
 * and Full shapes, the lookups between ids and nodes, and in-place add, rename, move and remove.
 */
#include "data/sqlexec.h"
#include "masterdata/itemtree.h"
#include "masterdata/itemtreestore.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QTest>

namespace {

using Entry = ItemTree::Entry;

// The tree as indented lines of node texts, children in their order.
QStringList outline(const ItemTree &tree, int node = ItemTree::Root, int depth = 0)
{
    // Two spaces per level; depth 0 is the root, whose text is the caption.
    QStringList lines{QString(depth * 2, QLatin1Char(' ')) + tree.node(node).text};
    // Children are visited in their stored order, so a wrong sibling order fails the comparison.
    for (const int child : tree.node(node).children)
        lines << outline(tree, child, depth + 1);
    return lines;
}

} // namespace

class TestItemTree : public QObject
{
    Q_OBJECT

private slots:
    void placesRecordsUnderTheirParents_data();
    void placesRecordsUnderTheirParents();
    void indexFindsNodesAndRecords();
    void changesWithoutReadingAgain();

    void readsTheDatabaseInTreeOrder_data() { TestDatabase::addEngineRows(); }
    void readsTheDatabaseInTreeOrder();
};

void TestItemTree::placesRecordsUnderTheirParents_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("expected");

    const auto groups = int(ItemTree::Shape::Groups);
    const auto full = int(ItemTree::Shape::Full);

    // The Groups shape shows only the last dot segment below the top level, and the trailing space
    // is dropped: "01.001.002 " becomes "002".
    QTest::newRow("group tree shows the last segment below the top")
        << groups
        << QList<Entry>{{1, 0, QStringLiteral("01"), QStringLiteral("原材料"), false},
                        {2, 0, QStringLiteral("02"), QStringLiteral("成品"), false},
                        {3, 1, QStringLiteral("01.001"), QStringLiteral("钢材"), false},
                        {4, 3, QStringLiteral("01.001.002 "), QStringLiteral("板材"), false}}
        << QStringList{QStringLiteral("公司部门"), QStringLiteral("  01 ( 原材料 )"), QStringLiteral("    001 ( 钢材 )"),
                       QStringLiteral("      002 ( 板材 )"), QStringLiteral("  02 ( 成品 )")};

    // 01.001 was moved under 05, which was made after it: read by parent, it comes first.
    QTest::newRow("parent later in reading order")
        << groups
        << QList<Entry>{{1, 0, QStringLiteral("01"), QStringLiteral("甲"), false},
                        {3, 1, QStringLiteral("01.002"), QStringLiteral("乙"), false},
                        {2, 9, QStringLiteral("05.001"), QStringLiteral("丙"), false},
                        {7, 2, QStringLiteral("05.001.001"), QStringLiteral("丁"), false},
                        {9, 0, QStringLiteral("05"), QStringLiteral("戊"), false}}
        << QStringList{QStringLiteral("公司部门"), QStringLiteral("  01 ( 甲 )"), QStringLiteral("    002 ( 乙 )"),
                       QStringLiteral("  05 ( 戊 )"), QStringLiteral("    001 ( 丙 )"),
                       QStringLiteral("      001 ( 丁 )")};

    // Parent 42 does not exist, so "08.001" sits under the root with its whole code; the cycle
    // between items 3 and 4 is cut with "07" at the top and "07.001" below it.
    QTest::newRow("missing parent and a cycle go under the root with their whole code")
        << groups
        << QList<Entry>{{4, 3, QStringLiteral("07.001"), QStringLiteral("环一"), false},
                        {3, 4, QStringLiteral("07"), QStringLiteral("环二"), false},
                        {5, 42, QStringLiteral("08.001"), QStringLiteral("孤儿"), false}}
        << QStringList{QStringLiteral("公司部门"), QStringLiteral("  07 ( 环二 )"), QStringLiteral("    001 ( 环一 )"),
                       QStringLiteral("  08.001 ( 孤儿 )")};

    // The Full shape keeps whole codes at every depth, for example "01.001" rather than "001".
    QTest::newRow("full tree shows whole codes at every level")
        << full
        << QList<Entry>{{1, 0, QStringLiteral("01"), QStringLiteral("原材料"), false},
                        {2, 1, QStringLiteral("01.001"), QStringLiteral("螺丝"), true}}
        << QStringList{QStringLiteral("公司部门"), QStringLiteral("  01 ( 原材料 )"), QStringLiteral("    01.001 ( 螺丝 )")};
}

void TestItemTree::placesRecordsUnderTheirParents()
{
    QFETCH(int, shape);
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, expected);

    const ItemTree tree(QStringLiteral("公司部门"), ItemTree::Shape(shape), entries);
    QCOMPARE(outline(tree), expected);
    // The index has one entry per input entry, orphans and cycle members included.
    QCOMPARE(tree.index().size(), entries.size());
}

void TestItemTree::indexFindsNodesAndRecords()
{
    const ItemTree tree(QStringLiteral("商品物料"), ItemTree::Shape::Groups,
                        {{10, 0, QStringLiteral("01"), QStringLiteral("甲"), false},
                         {11, 10, QStringLiteral("01.01"), QStringLiteral("乙"), false}});
    // Item id 0 and the root map to each other; an unknown id gives -1, and depth counts the root
    // as 0, so "01.01" is at depth 2.
    QCOMPARE(tree.nodeOf(0), int(ItemTree::Root));
    QCOMPARE(tree.itemOf(ItemTree::Root), 0);
    const int child = tree.nodeOf(11);
    QVERIFY(child > 0);
    QCOMPARE(tree.itemOf(child), 11);
    QCOMPARE(tree.depth(child), 2);
    QCOMPARE(tree.nodeOf(12), -1);
}

void TestItemTree::changesWithoutReadingAgain()
{
    ItemTree tree(QStringLiteral("公司仓库"), ItemTree::Shape::Groups,
                  {{1, 0, QStringLiteral("01"), QStringLiteral("总仓"), false},
                   {2, 1, QStringLiteral("01.01"), QStringLiteral("一区"), false},
                   {3, 2, QStringLiteral("01.01.01"), QStringLiteral("一排"), false},
                   {4, 0, QStringLiteral("02"), QStringLiteral("分仓"), false}});

    // Puts "02.01" under item 4 without reading anything again.
    tree.add({5, 4, QStringLiteral("02.01"), QStringLiteral("二区"), false});
    // Only item 4's own code and name change; its children keep their stored codes, which is why
    // "01" still shows below "03".
    tree.rename(4, QStringLiteral("03"), QStringLiteral("外仓"));
    // Moves item 2 together with its child 3 under item 4; the moved node follows the child
    // already there.
    QVERIFY(tree.move(2, 4));
    // Refused because item 3 is now below item 4.
    QVERIFY2(!tree.move(4, 3), "a node cannot go under its own descendant");
    QCOMPARE(outline(tree),
             (QStringList{QStringLiteral("公司仓库"), QStringLiteral("  01 ( 总仓 )"), QStringLiteral("  03 ( 外仓 )"),
                          QStringLiteral("    01 ( 二区 )"), QStringLiteral("    01 ( 一区 )"),
                          QStringLiteral("      01 ( 一排 )")}));

    // Removing item 4 takes its whole subtree (items 2, 3 and 5), so none of them can be found
    // afterwards and only item 1 stays in the index.
    tree.remove(4);
    QCOMPARE(outline(tree), (QStringList{QStringLiteral("公司仓库"), QStringLiteral("  01 ( 总仓 )")}));
    for (const int gone : {2, 3, 4, 5})
        QCOMPARE(tree.nodeOf(gone), -1);
    QCOMPARE(tree.index().size(), 1);
}

void TestItemTree::readsTheDatabaseInTreeOrder()
{
    QFETCH(QString, engine);
    TEST_DATABASE_ON(database, TestDatabase::engineNamed(engine));
    QSqlDatabase db = database.db();
    Builders make(db);
    using Class = Builders::MasterClass;
    make.group(Class::Material, QStringLiteral("01"), QStringLiteral("原材料"));
    make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
    const auto moved = make.group(Class::Material, QStringLiteral("01.002"), QStringLiteral("五金"));
    const auto below = make.group(Class::Material, QStringLiteral("01.002.001"), QStringLiteral("紧固件"));
    const auto later = make.group(Class::Material, QStringLiteral("09"), QStringLiteral("后建"));
    make.material(QStringLiteral("09.001"), {.name = QStringLiteral("扳手")});
    make.department(QStringLiteral("01"), {.name = QStringLiteral("采购部")});
    // 01.002 moved under a group made after it: its parent's key is larger than its own,
    // so its child, read by parent key, comes before it.
    Sql::update(db, QStringLiteral("ta_Item"),
                {{QStringLiteral("FParentID"), later.id}, {QStringLiteral("FNumber"), QStringLiteral("09.002")}},
                QStringLiteral("FItemID = ?"), {moved.id});
    // The child is renamed too, so its code stays below its parent's new "09.002".
    Sql::update(db, QStringLiteral("ta_Item"), {{QStringLiteral("FNumber"), QStringLiteral("09.002.001")}},
                QStringLiteral("FItemID = ?"), {below.id});

    const ItemTreeStore store(db);
    QList<int> readingOrder;
    for (const Entry &entry : store.groups(6))
        readingOrder << entry.itemId;
    // Guards the scenario: if an engine returned the parent first, the case of a child read before
    // its parent would not be tested.
    QVERIFY2(readingOrder.indexOf(below.id) < readingOrder.indexOf(moved.id),
             "the fixture must read the child before its parent");

    // The group tree leaves the materials out and shows last segments, and the department "01" of
    // another class does not appear.
    QCOMPARE(outline(store.groupTree(6, QStringLiteral("商品物料"))),
             (QStringList{QStringLiteral("商品物料"), QStringLiteral("  01 ( 原材料 )"), QStringLiteral("  09 ( 后建 )"),
                          QStringLiteral("    002 ( 五金 )"), QStringLiteral("      001 ( 紧固件 )")}));
    // The full tree adds the materials with whole codes, and "09.001" comes before "09.002" under
    // "09".
    QCOMPARE(outline(store.fullTree(6, QStringLiteral("商品物料"))),
             (QStringList{QStringLiteral("商品物料"), QStringLiteral("  01 ( 原材料 )"),
                          QStringLiteral("    01.001 ( 螺丝 )"), QStringLiteral("  09 ( 后建 )"),
                          QStringLiteral("    09.001 ( 扳手 )"), QStringLiteral("    09.002 ( 五金 )"),
                          QStringLiteral("      09.002.001 ( 紧固件 )")}));
}

QTEST_GUILESS_MAIN(TestItemTree)
#include "tst_itemtree.moc"
