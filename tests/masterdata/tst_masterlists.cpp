/*
 * Tests MasterListStore, which lists and searches one master class (ta_Item columns beside those
 * of the class's detail table, as named by MasterClass and ColumnCatalogue), and
 * MasterDeleteStore, which refuses to delete records, groups or classes that documents still use.
 * Each test builds its data with Builders for each engine row. It then either runs a store's
 * keyset statement through codes(), which reads a single large first chunk, or counts rows
 * straight from the tables. The deletion tests check ta_Item and the detail table alike, so that
 * neither is left with rows the other has lost.
 */
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "masterdata/columncatalogue.h"
#include "masterdata/masterclass.h"
#include "masterdata/masterdeletestore.h"
#include "masterdata/masterliststore.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QTest>

namespace {

using Class = Builders::MasterClass;
// One fixed date for every document the tests build.
const QDate Day(2026, 3, 2);

const MasterClass &classOf(const QString &window)
{
    // The pointer is dereferenced without a check, so only window names that forWindow knows may
    // be passed.
    return *MasterClass::forWindow(window);
}

// The codes a list statement returns, in its order.
QStringList codes(const QSqlDatabase &db, const KeysetQuery &list)
{
    // 10000 rows is more than any fixture here builds, so the first chunk is the whole list.
    const KeysetQuery::Statement first = list.firstChunkStatement(10000);
    QStringList found;
    for (const Sql::Row &row : Sql::rows(db, first.text, first.values))
        found << row.text(QStringLiteral("FNumber"));
    return found;
}

int count(const QSqlDatabase &db, const QString &table, const QString &condition = QStringLiteral("1 = 1"),
          const QVariantList &values = {})
{
    // condition is pasted into the text and values bind its '?' placeholders; the default
    // condition counts every row.
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition), values).toInt();
}

// Materials in two groups, with a sibling code (010) that only begins like group 01.
void makeMaterials(Builders &make)
{
    make.group(Class::Material, QStringLiteral("01"), QStringLiteral("原材料"));
    make.group(Class::Material, QStringLiteral("01.001"), QStringLiteral("紧固件"));
    make.material(QStringLiteral("01.001.002"),
                  {.name = QStringLiteral("螺母"), .sizeAndModel = QStringLiteral("M6"), .sellingPrice = QStringLiteral("0.35"),
                   .maximumStock = QStringLiteral("5000")});
    make.material(QStringLiteral("01.002"),
                  {.name = QStringLiteral("垫圈"), .sizeAndModel = QStringLiteral("含棉50%"),
                   .sellingPrice = QStringLiteral("12.5"), .maximumStock = QStringLiteral("100")});
    make.material(QStringLiteral("010"), {.name = QStringLiteral("焊丝"), .sizeAndModel = QStringLiteral("ER50_6"),
                                          .sellingPrice = QStringLiteral("3"), .maximumStock = QStringLiteral("250")});
    make.material(QStringLiteral("011"), {.name = QStringLiteral("焊条"), .sizeAndModel = QStringLiteral("E4303")});
    make.material(QStringLiteral("02.001"), {.name = QStringLiteral("扳手"), .sizeAndModel = QStringLiteral("m6套筒")});
}

} // namespace

class TestMasterLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void groupListsItselfAndEverythingBelow();
    void searchesOneCatalogueColumn_data();
    void searchesOneCatalogueColumn();
    void searchesYesNoColumnsByTheirCaption_data();
    void searchesYesNoColumnsByTheirCaption();
    void findsTheRowOfARecord();

    void recordUsedByADocumentIsNotDeleted_data();
    void recordUsedByADocumentIsNotDeleted();
    void groupDeleteTakesEverythingBelow();
    void classDeleteWaitsForEveryDocument();
};

void TestMasterLists::groupListsItselfAndEverythingBelow()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    makeMaterials(make);
    make.department(QStringLiteral("01"));
    const MasterClass &materials = classOf(QStringLiteral("Tjcwl"));
    const ColumnCatalogue catalogue(db, materials.detailTable);
    const MasterListStore store(db, materials, catalogue);

    const int group = Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '01' AND FItemClassID = 6")).toInt();
    // The group lists itself and everything below it, but not "010" or "011", whose codes only
    // begin like "01".
    QCOMPARE(codes(db, store.group(group)),
             (QStringList{QStringLiteral("01"), QStringLiteral("01.001"), QStringLiteral("01.001.002"), QStringLiteral("01.002")}));
    QCOMPARE(codes(db, store.wholeClass()),
             (QStringList{QStringLiteral("01"), QStringLiteral("01.001"), QStringLiteral("01.001.002"), QStringLiteral("01.002"),
                          QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("02"), QStringLiteral("02.001")}));

    // The grid's columns follow the catalogue, with the detail columns beside ta_Item's.
    const QStringList columns = store.columnNames();
    // The first five columns come from ta_Item; detail columns such as fgg follow them.
    QCOMPARE(columns.mid(0, 5), (QStringList{QStringLiteral("FItemID"), QStringLiteral("FDetail"), QStringLiteral("FNumber"),
                                             QStringLiteral("FName"), QStringLiteral("FFullName")}));
    const KeysetQuery::Statement first = store.group(group).firstChunkStatement(10);
    const Sql::Rows rows = Sql::rows(db, first.text, first.values);
    // Row 2 of the group list is "01.001.002"; fgg holds its size and model, and FFullName joins
    // its ancestors' names and its own with '_'.
    QCOMPARE(rows.at(2).text(QStringLiteral("fgg")), QStringLiteral("M6"));
    QCOMPARE(rows.at(2).text(QStringLiteral("FFullName")), QStringLiteral("原材料_紧固件_螺母"));
    // FDetail separates the group in row 0 from the material in row 2.
    QVERIFY(!rows.at(0).boolean(QStringLiteral("FDetail")));
    QVERIFY(rows.at(2).boolean(QStringLiteral("FDetail")));
}

void TestMasterLists::searchesOneCatalogueColumn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // "01.00" matches the three codes that contain it.
    QTest::newRow("code, read from ta_Item") << QStringLiteral("代码") << QStringLiteral("01.00")
                                             << QStringList{QStringLiteral("01.001"), QStringLiteral("01.001.002"),
                                                            QStringLiteral("01.002")};
    QTest::newRow("name, read from ta_Item") << QStringLiteral("名称") << QStringLiteral("焊")
                                             << QStringList{QStringLiteral("010"), QStringLiteral("011")};
    // "M6" also finds "m6套筒", so matching ignores letter case.
    QTest::newRow("detail column, either letter case") << QStringLiteral("规格型号") << QStringLiteral("M6")
                                                       << QStringList{QStringLiteral("01.001.002"), QStringLiteral("02.001")};
    QTest::newRow("percent sign matches itself") << QStringLiteral("规格型号") << QStringLiteral("50%")
                                                 << QStringList{QStringLiteral("01.002")};
    // Had '_' been a wildcard, "0_" would also match "含棉50%" through "0%"; only "ER50_6" holds the
    // text itself.
    QTest::newRow("underscore matches itself") << QStringLiteral("规格型号") << QStringLiteral("0_")
                                               << QStringList{QStringLiteral("010")};
    QTest::newRow("money column") << QStringLiteral("销售价格") << QStringLiteral("12.5")
                                  << QStringList{QStringLiteral("01.002")};
    // Numbers are matched as text: "50" is found inside 5000 and 250, but not in 0.35 or 100.
    QTest::newRow("number column") << QStringLiteral("最大库存量") << QStringLiteral("50")
                                   << QStringList{QStringLiteral("01.001.002"), QStringLiteral("010")};
    // Text made only of spaces gives the whole class, groups included.
    QTest::newRow("empty text lists the whole class")
        << QStringLiteral("规格型号") << QStringLiteral("  ")
        << QStringList{QStringLiteral("01"), QStringLiteral("01.001"), QStringLiteral("01.001.002"), QStringLiteral("01.002"),
                       QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("02"), QStringLiteral("02.001")};
}

void TestMasterLists::searchesOneCatalogueColumn()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    makeMaterials(make);
    const MasterClass &materials = classOf(QStringLiteral("Tjcwl"));
    const ColumnCatalogue catalogue(db, materials.detailTable);
    const std::optional<KeysetQuery> found = MasterListStore(db, materials, catalogue).search(caption, text);
    // An empty optional would mean the caption was not found in the catalogue.
    QVERIFY(found);
    QCOMPARE(codes(db, *found), expected);
}

void TestMasterLists::searchesYesNoColumnsByTheirCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // "是" matches true only, "否" matches false and also a missing value (warehouse "03"), and any
    // other text matches nothing.
    QTest::newRow("是") << QStringLiteral("是") << QStringList{QStringLiteral("01")};
    QTest::newRow("否, also without a value") << QStringLiteral("否") << QStringList{QStringLiteral("02"), QStringLiteral("03")};
    QTest::newRow("neither") << QStringLiteral("1") << QStringList{};
}

void TestMasterLists::searchesYesNoColumnsByTheirCaption()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓"), .more = {{QStringLiteral("Fcwgl"), true}}});
    make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓"), .more = {{QStringLiteral("Fcwgl"), false}}});
    make.warehouse(QStringLiteral("03"), {.name = QStringLiteral("废品仓")});
    const MasterClass &warehouses = classOf(QStringLiteral("Tgsck"));
    const ColumnCatalogue catalogue(db, warehouses.detailTable);
    const std::optional<KeysetQuery> found = MasterListStore(db, warehouses, catalogue).search(QStringLiteral("仓位管理"), text);
    QVERIFY(found);
    QCOMPARE(codes(db, *found), expected);
}

void TestMasterLists::findsTheRowOfARecord()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    makeMaterials(make);
    const auto wire = make.material(QStringLiteral("03"), {.name = QStringLiteral("钢丝")});
    const MasterClass &materials = classOf(QStringLiteral("Tjcwl"));
    const ColumnCatalogue catalogue(db, materials.detailTable);
    const MasterListStore store(db, materials, catalogue);

    const KeysetQuery whole = store.wholeClass();
    // rowOf agrees with the record's position in the listed codes; within group "01", material
    // "03" has no row, so the result is -1.
    QCOMPARE(store.rowOf(whole, wire.id), codes(db, whole).indexOf(QStringLiteral("03")));
    const int group = Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '01' AND FItemClassID = 6")).toInt();
    QCOMPARE(store.rowOf(store.group(group), wire.id), -1);
}

void TestMasterLists::recordUsedByADocumentIsNotDeleted_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("use"); // how the document names the record

    QTest::newRow("department") << QStringLiteral("Tgsbm") << QStringLiteral("department");
    QTest::newRow("staff") << QStringLiteral("Tgszy") << QStringLiteral("staff");
    QTest::newRow("customer of a sales issue") << QStringLiteral("Tgskh") << QStringLiteral("partner");
    QTest::newRow("supplier of a purchase receipt") << QStringLiteral("Tgys") << QStringLiteral("partner");
    QTest::newRow("warehouse of a receipt") << QStringLiteral("Tgsck") << QStringLiteral("warehouse");
    QTest::newRow("warehouse only issuing a transfer") << QStringLiteral("Tgsck") << QStringLiteral("transfer");
    QTest::newRow("material on a line") << QStringLiteral("Tjcwl") << QStringLiteral("line");
}

void TestMasterLists::recordUsedByADocumentIsNotDeleted()
{
    QFETCH(QString, window);
    QFETCH(QString, use);

    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    const MasterClass &masterClass = classOf(window);
    // Builds a record of the window's class; a class the switch does not name gets a default
    // Record.
    const auto record = [&](const QString &number) {
        const QString name = QStringLiteral("记录") + number;
        switch (Class(masterClass.classId)) {
        case Class::Department: return make.department(number, {.name = name});
        case Class::Staff: return make.staff(number, {.name = name});
        case Class::Customer: return make.customer(number, {.name = name});
        case Class::Supplier: return make.supplier(number, {.name = name});
        case Class::Warehouse: return make.warehouse(number, {.name = name});
        case Class::Material: return make.material(number, {.name = name});
        }
        return Builders::Record();
    };
    const auto used = record(QStringLiteral("91"));
    const auto unused = record(QStringLiteral("92"));
    // For materials, the used record is itself the line's material; for the other classes a
    // separate material "81" fills the line.
    const auto screw = masterClass.classId == int(Class::Material) ? used : make.material(QStringLiteral("81"));
    const auto store = masterClass.classId == int(Class::Warehouse) ? make.warehouse(QStringLiteral("71"))
                                                                     : make.warehouse(QStringLiteral("72"));

    // In a transfer the used warehouse only issues, so issuing alone must count as use.
    if (use == QLatin1String("transfer")) {
        make.transfer(Day).from(used).to(store).line(screw, QStringLiteral("1")).save();
    } else {
        // Customers are named by a sales issue; the other classes go on a receipt.
        DocumentBuilder document = masterClass.classId == int(Class::Customer) ? make.issue(DocumentBuilder::SalesIssue, Day)
                                                                               : make.receipt(Day);
        // The used record goes into the warehouse field only for the warehouse rows; otherwise the
        // spare warehouse fills it.
        document.warehouse(use == QLatin1String("warehouse") ? int(used) : int(store));
        if (use == QLatin1String("department"))
            document.department(used);
        else if (use == QLatin1String("staff"))
            document.staff(used);
        else if (use == QLatin1String("partner"))
            document.partner(used);
        document.line(screw, QStringLiteral("2"), QStringLiteral("1.5")).save();
    }

    MasterDeleteStore deleting(db, masterClass);
    // isInUse and deleteRecord must agree: InUse keeps both the ta_Item row and the detail row,
    // and Deleted removes both.
    QVERIFY(deleting.isInUse(used));
    QVERIFY(!deleting.isInUse(unused));
    QCOMPARE(deleting.deleteRecord(used), MasterDeleteStore::Result::InUse);
    QCOMPARE(count(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID = ?"), {used.id}), 1);
    QCOMPARE(count(db, masterClass.detailTable, QStringLiteral("FItemID = ?"), {used.id}), 1);

    QCOMPARE(deleting.deleteRecord(unused), MasterDeleteStore::Result::Deleted);
    QCOMPARE(count(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID = ?"), {unused.id}), 0);
    QCOMPARE(count(db, masterClass.detailTable, QStringLiteral("FItemID = ?"), {unused.id}), 0);
}

void TestMasterLists::groupDeleteTakesEverythingBelow()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    makeMaterials(make);
    make.department(QStringLiteral("01.001"));
    const auto store = make.warehouse(QStringLiteral("01"));
    const int nut = Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '01.001.002' AND FItemClassID = 6")).toInt();
    // A material a document names keeps its whole group.
    const int receipt = make.receipt(Day).warehouse(store).line(nut, QStringLiteral("1")).save();
    const int group = Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '01' AND FItemClassID = 6")).toInt();
    // The receipt names material "01.001.002", which holds back all of group "01": the refusal
    // reports that material's code and name and deletes nothing.
    const MasterDeleteStore::GroupDeletion refused = MasterDeleteStore(db, classOf(QStringLiteral("Tjcwl"))).deleteGroup(group);
    QVERIFY(refused.refused());
    QCOMPARE(refused.inUseNumber, QStringLiteral("01.001.002"));
    QCOMPARE(refused.inUseName, QStringLiteral("螺母"));
    QCOMPARE(refused.deleted, 0);
    // Both material detail rows under "01." are still there.
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl"), QStringLiteral("FNumber LIKE '01.%'")), 2);

    // Only the entry lines are removed and the receipt's header stays, so the header alone does
    // not hold the group back.
    Sql::exec(db, QStringLiteral("DELETE FROM CK_StockBillEntry WHERE FInterID = ?"), {receipt});
    const MasterDeleteStore::GroupDeletion deleted = MasterDeleteStore(db, classOf(QStringLiteral("Tjcwl"))).deleteGroup(group);
    QVERIFY(!deleted.refused());
    // The four rows are "01", "01.001", "01.001.002" and "01.002"; "010" survives despite its
    // prefix.
    QCOMPARE(deleted.deleted, 4);

    const Sql::Rows left = Sql::rows(db, QStringLiteral("SELECT FNumber FROM ta_Item WHERE FItemClassID = 6 ORDER BY FNumber"));
    QStringList remaining;
    for (const Sql::Row &row : left)
        remaining << row.text(QStringLiteral("FNumber"));
    QCOMPARE(remaining, (QStringList{QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("02"), QStringLiteral("02.001")}));
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl")), 3);
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl"), QStringLiteral("FNumber LIKE '01.%'")), 0);
    // The class-2 rows, such as the department "01.001", are untouched by deleting a material
    // group, even though they share code prefixes.
    QCOMPARE(count(db, QStringLiteral("ta_Item"), QStringLiteral("FItemClassID = 2")), 2);
}

void TestMasterLists::classDeleteWaitsForEveryDocument()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    make.department(QStringLiteral("01"));
    make.department(QStringLiteral("02.01"));
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto screw = make.material(QStringLiteral("01"));
    // A document that names no department still holds the whole class back.
    const int document = make.receipt(Day).warehouse(store).line(screw, QStringLiteral("1")).save();

    MasterDeleteStore departments(db, classOf(QStringLiteral("Tgsbm")));
    QCOMPARE(departments.deleteClass(), MasterDeleteStore::Result::DocumentsExist);
    // Refused with DocumentsExist, with all three class-2 rows still present.
    QCOMPARE(count(db, QStringLiteral("ta_Item"), QStringLiteral("FItemClassID = 2")), 3);

    Sql::exec(db, QStringLiteral("DELETE FROM CK_StockBillEntry WHERE FInterID = ?"), {document});
    // With both entries and header gone, no document is left, and the class can be deleted.
    Sql::exec(db, QStringLiteral("DELETE FROM CK_StockBill WHERE FInterID = ?"), {document});
    QCOMPARE(departments.deleteClass(), MasterDeleteStore::Result::Deleted);
    QCOMPARE(count(db, QStringLiteral("ta_Item"), QStringLiteral("FItemClassID = 2")), 0);
    QCOMPARE(count(db, QStringLiteral("ta_lb_bm")), 0);
    // Only the warehouse and the material remain in ta_Item.
    QCOMPARE(count(db, QStringLiteral("ta_Item")), 2);
}

QTEST_GUILESS_MAIN(TestMasterLists)
#include "tst_masterlists.moc"
