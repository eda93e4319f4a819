/*
 * Checks that every code list returns codes in one order, character by character and ignoring
 * letter case, whatever the engine's collation. The Stored codes are inserted out of order as
 * staff, materials, customer groups and transfer business types. They are then read back through
 * MasterListStore keyset chunks, rowOf, ItemTreeStore groups and BusinessTypeStore types and
 * compared with InCodeOrder. Each test runs once per engine row, including a server with a
 * language collation.
 */
#include "data/sqlexec.h"
#include "masterdata/businesstypestore.h"
#include "masterdata/columncatalogue.h"
#include "masterdata/itemtreestore.h"
#include "masterdata/masterclass.h"
#include "masterdata/masterliststore.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QTest>

namespace {

using Class = Builders::MasterClass;

// Stored in an order of their own. A language's collation sorts "01_A"
// before "01.001" (and, on many servers, "010" between "01" and "01.001");
// byte order puts "B2" before "a1". Codes compare character by character,
// without regard to letter case.
const QStringList Stored{QStringLiteral("B2"), QStringLiteral("01_A"), QStringLiteral("010"), QStringLiteral("a1"),
                         QStringLiteral("01.001")};
// The expected order: "01" before "01.001" as its prefix, "01.001" before "010" since '.' sorts
// before '0', "010" before "01_A" since '0' sorts before '_', and "a1" before "B2" because case is
// ignored.
const QStringList InCodeOrder{QStringLiteral("01"), QStringLiteral("01.001"), QStringLiteral("010"),
                              QStringLiteral("01_A"), QStringLiteral("a1"), QStringLiteral("B2")};

// Reads the FNumber of each row, keeping the rows' order.
QStringList codesOf(const Sql::Rows &rows)
{
    QStringList codes;
    for (const Sql::Row &row : rows)
        codes << row.text(QStringLiteral("FNumber"));
    return codes;
}

} // namespace

// The order of every code list, on each engine and on a server whose
// collation is a language's.
class TestCodeOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(TestDatabase::Servers::WithLanguageCollation); }

    void masterListReadInChunks();
    void rowOfARecord();
    void categoryTree();
    void businessTypes();
};

void TestCodeOrder::masterListReadInChunks()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    for (const QString &code : Stored)
        make.staff(code, {.name = QStringLiteral("职员") + code});
    const MasterClass &staff = *MasterClass::forClassId(1);
    const ColumnCatalogue catalogue(db, staff.detailTable);
    const KeysetQuery list = MasterListStore(db, staff, catalogue).wholeClass();

    // The first chunk, then the rest after the key of its last row, as the grid reads them.
    const KeysetQuery::Statement first = list.firstChunkStatement(3);
    const Sql::Rows head = Sql::rows(db, first.text, first.values);
    QCOMPARE(head.size(), 3);
    const QStringList columns = head.last().columns();
    // The key is taken from the row's last two columns, which this test treats as the keyset's
    // sort key, in the order nextChunkStatement expects.
    const QVariantList lastKey{head.last().value(columns.at(columns.size() - 2)), head.last().value(columns.last())};
    const KeysetQuery::Statement next = list.nextChunkStatement(lastKey, 100);
    QCOMPARE(codesOf(head) + codesOf(Sql::rows(db, next.text, next.values)), InCodeOrder);
}

void TestCodeOrder::rowOfARecord()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    QHash<QString, int> ids;
    for (const QString &code : Stored)
        ids.insert(code, make.material(code, {.name = QStringLiteral("物料") + code}).id);
    const MasterClass &materials = *MasterClass::forClassId(6);
    const ColumnCatalogue catalogue(db, materials.detailTable);
    const MasterListStore store(db, materials, catalogue);
    const KeysetQuery list = store.wholeClass();
    // Each record's row must be its position in the whole-class list.
    for (const QString &code : Stored)
        QCOMPARE(store.rowOf(list, ids.value(code)), InCodeOrder.indexOf(code));
}

void TestCodeOrder::categoryTree()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    for (const QString &code : Stored)
        make.group(Class::Customer, code, QStringLiteral("地区") + code);
    QStringList codes;
    // Class 5 holds the customer groups; codes with a dot are skipped, so only top-level groups
    // are compared, and "01.001" is dropped from the expected order to match.
    for (const ItemTree::Entry &entry : ItemTreeStore(db).groups(5)) {
        if (!entry.number.contains(u'.'))
            codes << entry.number;
    }
    QStringList topLevel = InCodeOrder;
    topLevel.removeAll(QStringLiteral("01.001"));
    QCOMPARE(codes, topLevel);
}

void TestCodeOrder::businessTypes()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    // Emptied so that only the entries built here are listed.
    Sql::exec(db, QStringLiteral("DELETE FROM CK_ywlx"));
    Builders make(db);
    for (const QString &code : Stored + QStringList{QStringLiteral("01")})
        make.businessType(21, code, QStringLiteral("调拨") + code);
    QStringList codes;
    for (const BusinessType &type : BusinessTypeStore(db).types(21))
        codes << type.number;
    QCOMPARE(codes, InCodeOrder);
}

QTEST_GUILESS_MAIN(TestCodeOrder)
#include "tst_codeorder.moc"
