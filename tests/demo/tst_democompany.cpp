/*
 * Tests DemoCompany::create, which fills an empty company with a seeded master file, users,
 * business types and shelves. hierarchyFaults and valuesOutsideTheirLists check the rules the
 * master records must keep, and materialDump turns the materials into comparable text lines. The
 * tests check the shape of the data, keep those rules through a renumbering, and require each demo
 * user's own permissions. The same seed must give the same data, and a company that already has
 * records must be refused without changes. Further tests check that prices, specs, addresses and
 * warehouse keepers are plausible, and that the built binary makes an empty or a demo company from
 * its command line.
 */
#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "data/userstore.h"
#include "demo/democompany.h"
#include "demo/demotypesandshelves.h"
#include "masterdata/businesstypestore.h"
#include "masterdata/columncatalogue.h"
#include "masterdata/masterrecordstore.h"
#include "masterdata/shelfstore.h"
#include "shell/permissionstore.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// What every renumbering and every save keeps true of the master records:
// each code's parent exists and is a group, levels and full names follow the
// parents, every detail record has its detail row with the same code and
// full name, and no group has one. Returns what is broken.
QStringList hierarchyFaults(const QSqlDatabase &db)
{
    QStringList faults;
    // Classes 1 to 6 each have a detail table named by MasterRecordStore::detailTableOf; the left
    // join leaves detailId null for a record without a detail row.
    for (int classId = 1; classId <= 6; ++classId) {
        const QString table = MasterRecordStore::detailTableOf(classId);
        const Sql::Rows items = Sql::rows(
            db,
            QStringLiteral("SELECT i.FItemID, i.FNumber, i.FName, i.FFullName, i.FShortNumber, i.FLevel, i.FParentID, i.FDetail, "
                           "d.FItemID AS detailId, d.FNumber AS detailNumber, d.FFullName AS detailFullName "
                           "FROM ta_Item i LEFT JOIN %1 d ON d.FItemID = i.FItemID WHERE i.FItemClassID = ?")
                .arg(table),
            {classId});
        // All records of the class are indexed by code first, so a parent is found in whatever
        // order the rows arrive.
        QHash<QString, Sql::Row> byCode;
        for (const Sql::Row &item : items)
            byCode.insert(item.text(QStringLiteral("FNumber")), item);

        for (const Sql::Row &item : items) {
            const QString code = item.text(QStringLiteral("FNumber"));
            // Each fault starts with class and code, so a failing QCOMPARE shows which record
            // broke which rule.
            const QString where = QStringLiteral("class %1 %2: ").arg(classId).arg(code);
            // The parent code drops the last dot section, so "01.02.003" has parent "01.02". A
            // code with no dot must have parent id 0 and level 1.
            const QString parentCode = code.contains(u'.') ? code.section(u'.', 0, -2) : QString();
            int parentId = 0;
            int expectedLevel = 1;
            QString expectedFullName = item.text(QStringLiteral("FName"));
            if (!parentCode.isEmpty()) {
                if (!byCode.contains(parentCode)) {
                    faults << where + QStringLiteral("parent missing");
                    // Without its parent there is no expected level or full name, so the remaining
                    // checks are skipped for this record.
                    continue;
                }
                const Sql::Row &parent = byCode[parentCode];
                parentId = int(parent.integer(QStringLiteral("FItemID")));
                expectedLevel = int(parent.integer(QStringLiteral("FLevel"))) + 1;
                // Full names chain with underscores: a parent full name "A_B" and name "C" give
                // "A_B_C"; the level is the parent's plus one.
                expectedFullName = parent.text(QStringLiteral("FFullName")) + QStringLiteral("_") + expectedFullName;
                if (parent.boolean(QStringLiteral("FDetail")))
                    faults << where + QStringLiteral("parent is a detail record");
            }
            if (item.integer(QStringLiteral("FParentID")) != parentId)
                faults << where + QStringLiteral("parent id %1").arg(item.integer(QStringLiteral("FParentID")));
            if (item.integer(QStringLiteral("FLevel")) != expectedLevel)
                faults << where + QStringLiteral("level %1").arg(item.integer(QStringLiteral("FLevel")));
            if (item.text(QStringLiteral("FFullName")) != expectedFullName)
                faults << where + QStringLiteral("full name %1").arg(item.text(QStringLiteral("FFullName")));
            // FShortNumber must equal the whole code.
            if (item.text(QStringLiteral("FShortNumber")) != code)
                faults << where + QStringLiteral("short number");
            const bool hasDetailRow = !item.isNull(QStringLiteral("detailId"));
            // FDetail must match having a detail row, in both directions: a record without its row
            // and a group with one are both faults.
            if (item.boolean(QStringLiteral("FDetail")) != hasDetailRow)
                faults << where + (hasDetailRow ? QStringLiteral("group with a detail row") : QStringLiteral("detail row missing"));
            // A detail row must carry the record's code and full name, so a renumbering has to
            // rewrite both tables.
            if (hasDetailRow
                && (item.text(QStringLiteral("detailNumber")) != code
                    || item.text(QStringLiteral("detailFullName")) != item.text(QStringLiteral("FFullName"))))
                faults << where + QStringLiteral("detail row differs");
        }
        // Detail rows whose FItemID matches no record of this class are also counted as faults.
        const int orphans = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 d WHERE NOT EXISTS "
                                                           "(SELECT 1 FROM ta_Item i WHERE i.FItemID = d.FItemID AND i.FItemClassID = ?)")
                                                .arg(table),
                                        {classId})
                                .toInt();
        if (orphans > 0)
            faults << QStringLiteral("%1: %2 rows without a record").arg(table).arg(orphans);
    }
    return faults;
}

// Every value of a column with a value list is one of the list's values.
QStringList valuesOutsideTheirLists(const QSqlDatabase &db)
{
    QStringList faults;
    for (int classId = 1; classId <= 6; ++classId) {
        const QString table = MasterRecordStore::detailTableOf(classId);
        const ColumnCatalogue catalogue(db, table);
        for (const CatalogueColumn &column : catalogue.detailColumns()) {
            // Yes/no columns and columns without a value source are not checked.
            if (!column.hasValueSource() || column.isYesNo())
                continue;
            // Each row's value, read as text, must be one of the values its list yields.
            const QStringList allowed = ColumnCatalogue::valueSourceValues(db, column.valueSource);
            const Sql::Rows rows = Sql::rows(db, QStringLiteral("SELECT FNumber, %1 AS v FROM %2").arg(column.name, table));
            for (const Sql::Row &row : rows) {
                if (!allowed.contains(row.text(QStringLiteral("v"))))
                    faults << QStringLiteral("%1 %2 %3: %4").arg(table, row.text(QStringLiteral("FNumber")), column.name,
                                                              row.text(QStringLiteral("v")));
            }
        }
    }
    return faults;
}

QStringList materialDump(const QSqlDatabase &db)
{
    QStringList lines;
    // One line per material, ordered by FItemID so two databases line up line by line; fields are
    // joined by "|".
    const Sql::Rows rows = Sql::rows(db, QStringLiteral("SELECT i.FItemID, i.FNumber, i.FFullName, w.fgg, w.LSPrice, w.fmax, w.ftxm "
                                                        "FROM ta_Item i LEFT JOIN ta_lb_wl w ON w.FItemID = i.FItemID "
                                                        "WHERE i.FItemClassID = 6 ORDER BY i.FItemID"));
    for (const Sql::Row &row : rows) {
        QStringList fields;
        for (const QString &column : row.columns())
            fields << (column.compare(QLatin1String("LSPrice"), Qt::CaseInsensitive) == 0 && !row.isNull(column)
                           ? row.decimal(column)->toString()
                           : row.value(column).toString());
        lines << fields.join(u'|');
    }
    return lines;
}

} // namespace

class TestDemoCompany : public QObject
{
    Q_OBJECT

private slots:
    // Runs every test once for each engine row that TestDatabase::addEngineRows adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void masterFileOfASmallCompany();
    void hierarchyHoldsItsRulesThroughARenumbering();
    void usersHaveTheirOwnGrants_data();
    void usersHaveTheirOwnGrants();
    void sameSeedSameCompany();
    void companyWithMasterDataIsLeftAlone();
    void typesAndShelvesOnlyOnce();
    void pricesFollowTheGoods();
    void coloursOfAModelSellAlike();
    void goodsAreSpecifiedAsTheyAreCounted();
    void customersLiveInTheirCity();
    void warehouseKeepersAreOnTheStaff();
    void commandLine_data();
    void commandLine();
};

void TestDemoCompany::masterFileOfASmallCompany()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    const DemoCompany::Summary summary = DemoCompany(db).create();
    // At least 250 materials, and the summary's count must equal the rows actually in ta_lb_wl.
    QVERIFY(summary.materials >= 250);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl")).toInt(), summary.materials);
    QCOMPARE(summary.warehouses, 4);
    QVERIFY(summary.suppliers >= 8 && summary.customers >= 8 && summary.staff >= 10 && summary.departments >= 6);
    QCOMPARE(summary.users, 2);

    // Material groups two and three levels deep, records below them.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT MAX(FLevel) FROM ta_Item WHERE FItemClassID = 6 AND FDetail = ?"), {false}).toInt(), 3);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT MAX(FLevel) FROM ta_Item WHERE FItemClassID = 6 AND FDetail = ?"), {true}).toInt(), 4);
    // Most materials are costed by the moving average, and every one has a unit and a price.
    const int movingAverage =
        Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl WHERE fcbsf = ?"), {QStringLiteral("移动加权平均法")}).toInt();
    // More than three quarters: with 250 materials, 188 × 4 = 752 > 750 passes and 187 × 4 = 748
    // fails.
    QVERIFY(movingAverage * 4 > summary.materials * 3);
    // No material may lack a unit or a price.
    QVERIFY(!Sql::exists(db, QStringLiteral("SELECT 1 FROM ta_lb_wl WHERE fdw = '' OR fdw IS NULL OR LSPrice IS NULL")));
    // One warehouse manages locations.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_ck WHERE Fcwgl = ?"), {true}).toInt(), 1);
    // Business types in each of the seven lists, shelves in that warehouse only.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(DISTINCT Flx) FROM CK_ywlx")).toInt(), 7);
    QVERIFY(Sql::exists(db, QStringLiteral("SELECT 1 FROM CK_ckhj")));
    // No shelf may belong to a warehouse whose Fcwgl is not true.
    QVERIFY(!Sql::exists(db, QStringLiteral("SELECT 1 FROM CK_ckhj h JOIN ta_lb_ck c ON c.FItemID = h.ckid WHERE c.Fcwgl <> ?"),
                         {true}));

    QCOMPARE(hierarchyFaults(db), QStringList());
    QCOMPARE(valuesOutsideTheirLists(db), QStringList());
}

void TestDemoCompany::hierarchyHoldsItsRulesThroughARenumbering()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    DemoCompany(db).create();
    // Store for class 6 over ta_lb_wl; a changeGroup or addRecord result has saved set when the
    // change went through.
    MasterRecordStore materials(db, 6, QStringLiteral("ta_lb_wl"));
    const int hardware = Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FItemClassID = 6 AND FNumber = '01.02'")).toInt();
    // Counts everything below "01.02", groups and records alike, so the total can be compared
    // after the move.
    const int below = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FNumber LIKE '01.02.%'")).toInt();
    QVERIFY(below > 50);

    // Hardware moves up to the top, then under the finished goods.
    QVERIFY(materials.changeGroup(hardware, {QStringLiteral("05"), QStringLiteral("五金件"), {}}).saved);
    QCOMPARE(hierarchyFaults(db), QStringList());
    QVERIFY(materials.changeGroup(hardware, {QStringLiteral("03.09"), QStringLiteral("五金配件"), {}}).saved);
    QCOMPARE(hierarchyFaults(db), QStringList());
    // Every detail record now under 03.09 must have a detail-table row with the new code.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl WHERE FNumber LIKE '03.09.%'")).toInt(),
             Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FNumber LIKE '03.09.%' AND FDetail = ?"), {true}).toInt());
    // No record was lost or added: the count under 03.09 equals the count once under 01.02.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FNumber LIKE '03.09.%'")).toInt(), below);

    // A record added under a detail record of the demo turns it into a group.
    MasterRecordStore customers(db, 5, QStringLiteral("ta_lb_kh"));
    QVERIFY(customers.addRecord({QStringLiteral("01.001.01"), QStringLiteral("美居家具城二店"), {}}).saved);
    // hierarchyFaults now requires "01.001" to be a group without its detail row, and "01.001.01"
    // to be a detail record below it.
    QCOMPARE(hierarchyFaults(db), QStringList());
}

void TestDemoCompany::usersHaveTheirOwnGrants_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QStringList>("refused");

    // Each row names a demo user, permission numbers PermissionStore::has must grant it and
    // numbers it must refuse.
    QTest::newRow("clerk") << QStringLiteral("clerk")
                           << QStringList{QStringLiteral("101"), QStringLiteral("104"), QStringLiteral("3014"), QStringLiteral("3041"),
                                          QStringLiteral("351")}
                           << QStringList{QStringLiteral("103"), QStringLiteral("3013"), QStringLiteral("3016"), QStringLiteral("810"),
                                          QStringLiteral("354")};
    QTest::newRow("supervisor") << QStringLiteral("supervisor")
                                << QStringList{QStringLiteral("103"), QStringLiteral("3016"), QStringLiteral("354"),
                                               QStringLiteral("840"), QStringLiteral("33423")}
                                << QStringList{QStringLiteral("810"), QStringLiteral("850")};
}

void TestDemoCompany::usersHaveTheirOwnGrants()
{
    QFETCH(QString, code);
    QFETCH(QStringList, granted);
    QFETCH(QStringList, refused);

    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    DemoCompany(db).create();
    // The password is looked up by code in DemoCompany::users().
    QString password;
    for (const DemoCompany::DemoUser &user : DemoCompany::users()) {
        if (user.code == code)
            password = user.password;
    }
    const std::optional<UserRecord> user = UserStore(db).authenticate(code, password);
    QVERIFY(user);
    // A wrong password must not authenticate.
    QVERIFY(!UserStore(db).authenticate(code, QStringLiteral("wrong")));
    const PermissionStore permissions(db);
    for (const QString &number : granted)
        QVERIFY2(permissions.has(user->id, number), qPrintable(number));
    for (const QString &number : refused)
        QVERIFY2(!permissions.has(user->id, number), qPrintable(number));
}

void TestDemoCompany::sameSeedSameCompany()
{
    TEST_DATABASE(first);
    TEST_DATABASE(second);
    // Two databases from the default seed must give identical material dumps.
    DemoCompany(first.db()).create();
    DemoCompany(second.db()).create();
    const QStringList materials = materialDump(first.db());
    QCOMPARE(materialDump(second.db()), materials);

    TEST_DATABASE(other);
    // Another seed must give a different company.
    DemoCompany(other.db(), DemoCompany::DefaultSeed + 1).create();
    QVERIFY(materialDump(other.db()) != materials);
}

void TestDemoCompany::companyWithMasterDataIsLeftAlone()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    // One department record makes the company non-empty.
    QVERIFY(MasterRecordStore(db, 2, QStringLiteral("ta_lb_bm")).addRecord({QStringLiteral("01"), QStringLiteral("办公室"), {}}).saved);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DemoCompany(db).create());
    // create must throw and leave the company as it was: still one record and one user, so nothing
    // is left half-written.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item")).toInt(), 1);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tuser")).toInt(), 1);
}

void TestDemoCompany::typesAndShelvesOnlyOnce()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
    // Only the first warehouse has Fcwgl set, so only it should get shelves.
    const Builders::Record managed =
        make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓"), .more = {{QStringLiteral("Fcwgl"), true}}});
    const Builders::Record plain =
        make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓"), .more = {{QStringLiteral("Fcwgl"), false}}});
    const auto captions = [&db](int warehouseId) {
        QStringList captions;
        for (const Shelf &shelf : ShelfStore(db).shelves(warehouseId))
            captions << shelf.caption();
        return captions;
    };
    // The business types are cleared first, so the types found below must be ones create made.
    Sql::exec(db, QStringLiteral("DELETE FROM CK_ywlx"));

    const DemoTypesAndShelves::Summary made = DemoTypesAndShelves::create(db);
    // Each list that BusinessTypeStore::allLists names must have at least one type.
    for (int list : BusinessTypeStore::allLists())
        QVERIFY2(!BusinessTypeStore(db).types(list).isEmpty(), qPrintable(QString::number(list)));
    // Four shelves, all in the managed warehouse, captioned A to D.
    QCOMPARE(made.shelves, 4);
    QCOMPARE(captions(managed), (QStringList{"A货架", "B货架", "C货架", "D货架"}));
    QVERIFY(captions(plain).isEmpty());

    // A second run finds types and shelves present and adds none of either.
    const DemoTypesAndShelves::Summary again = DemoTypesAndShelves::create(db);
    QCOMPARE(again.businessTypes, 0);
    QCOMPARE(again.shelves, 0);
}

void TestDemoCompany::pricesFollowTheGoods()
{
    // Each pair: the first is the smaller, thinner or plainer of the two.
    const QList<QPair<QString, QString>> cheaperThan{
        {QStringLiteral("屏风工位二人位（胡桃色）"), QStringLiteral("屏风工位四人位（胡桃色）")},
        {QStringLiteral("屏风工位四人位（白橡色）"), QStringLiteral("屏风工位六人位（白橡色）")},
        {QStringLiteral("实木餐椅（原木色）"), QStringLiteral("四人餐桌（原木色）")},
        {QStringLiteral("四人餐桌（胡桃色）"), QStringLiteral("六人餐桌（胡桃色）")},
        {QStringLiteral("实木餐椅（胡桃色）"), QStringLiteral("六人餐桌（胡桃色）")},
        {QStringLiteral("自攻螺丝 3.5×16"), QStringLiteral("自攻螺丝 5×50")},
        {QStringLiteral("沉头螺丝 4×30"), QStringLiteral("沉头螺丝 4×40")},
        {QStringLiteral("中纤板18厘"), QStringLiteral("高密度板18厘")},
        {QStringLiteral("多层板12厘E1级"), QStringLiteral("多层板18厘E1级")},
        {QStringLiteral("多层板15厘E1级"), QStringLiteral("多层板15厘E0级")},
        {QStringLiteral("矮边柜（胡桃色）"), QStringLiteral("四门文件柜（胡桃色）")},
        {QStringLiteral("二门衣柜（原木色）"), QStringLiteral("四门衣柜（原木色）")},
        {QStringLiteral("简约办公桌1200（白橡色）"), QStringLiteral("简约办公桌1800（白橡色）")},
        {QStringLiteral("PVC封边条22×0.8（暖白）"), QStringLiteral("PVC封边条22×2.0（暖白）")},
        {QStringLiteral("矮边柜侧板"), QStringLiteral("二门衣柜侧板")},
    };
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    DemoCompany(db).create();
    // Price of the first material with that exact name, or nullopt when no material has it.
    const auto priceOf = [&db](const QString &name) -> std::optional<Decimal> {
        const std::optional<Sql::Row> row = Sql::firstRow(db, QStringLiteral("SELECT LSPrice FROM ta_lb_wl WHERE FName = ?"), {name});
        return row ? row->decimal(QStringLiteral("LSPrice")) : std::nullopt;
    };
    QStringList wrong;
    for (const auto &[cheaper, dearer] : cheaperThan) {
        const std::optional<Decimal> low = priceOf(cheaper);
        const std::optional<Decimal> high = priceOf(dearer);
        // A missing name or a price that is not strictly lower counts as wrong; the whole list is
        // shown at once on failure.
        if (!low || !high || !(*low < *high))
            wrong << QStringLiteral("%1 %2, %3 %4").arg(cheaper, low ? low->toString() : QStringLiteral("?"), dearer,
                                                       high ? high->toString() : QStringLiteral("?"));
    }
    QCOMPARE(wrong, QStringList());
}

void TestDemoCompany::coloursOfAModelSellAlike()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    DemoCompany(db).create();
    QHash<QString, QSet<QString>> pricesByModel;
    // Finished goods are the codes under "03.".
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT FName, LSPrice FROM ta_lb_wl WHERE FNumber LIKE '03.%'"))) {
        const QString name = row.text(QStringLiteral("FName"));
        // The model is the name before the full-width bracket, so the colours of one model share a
        // key.
        const QString model = name.section(QStringLiteral("（"), 0, 0);
        pricesByModel[model] << row.decimal(QStringLiteral("LSPrice"))->toString();
    }
    // More than 20 models, and each must have exactly one distinct price.
    QVERIFY(pricesByModel.size() > 20);
    for (auto it = pricesByModel.cbegin(); it != pricesByModel.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(it.key() + QStringLiteral(": ") + QStringList(it.value().values()).join(u' ')));
}

void TestDemoCompany::goodsAreSpecifiedAsTheyAreCounted()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    DemoCompany(db).create();
    const auto text = [&db](const QString &statement, const QVariantList &values) {
        return Sql::scalar(db, statement, values).toString();
    };
    // Both colours of the cabinet share one size spec.
    for (const QString &colour : {QStringLiteral("胡桃色"), QStringLiteral("白橡色")})
        QCOMPARE(text(QStringLiteral("SELECT fgg FROM ta_lb_wl WHERE FName = ?"), {QStringLiteral("矮边柜（%1）").arg(colour)}),
                 QStringLiteral("800×400×700mm"));
    // The warehouse's remark is checked as well.
    QCOMPARE(text(QStringLiteral("SELECT w.fbz FROM ta_lb_ck w WHERE w.FName = ?"), {QStringLiteral("原材料仓")}),
             QStringLiteral("板材按货架库位存放"));

    // Glass is counted by the sheet, so each item is one sheet size.
    const Sql::Rows glass = Sql::rows(db, QStringLiteral("SELECT FName, fgg, fdw, fbz FROM ta_lb_wl WHERE FNumber LIKE '01.07.%'"));
    // At least six glass items must exist, so the loop below checks something.
    QVERIFY(glass.size() >= 6);
    // The spec must begin with three numbers joined by × and then "mm"; square metres may appear
    // in neither spec nor remark.
    static const QRegularExpression sheet(QStringLiteral("^\\d+×\\d+×\\d+mm"));
    for (const Sql::Row &row : glass) {
        const QString name = row.text(QStringLiteral("FName"));
        QCOMPARE(row.text(QStringLiteral("fdw")), QStringLiteral("张"));
        QVERIFY2(sheet.match(row.text(QStringLiteral("fgg"))).hasMatch(), qPrintable(name + QStringLiteral(": ") + row.text(QStringLiteral("fgg"))));
        QVERIFY2(!(row.text(QStringLiteral("fgg")) + row.text(QStringLiteral("fbz"))).contains(QStringLiteral("平方米")), qPrintable(name));
    }
}

void TestDemoCompany::customersLiveInTheirCity()
{
    // The city a customer's name begins with, and the province part of its region code.
    const QList<QPair<QString, QString>> cities{
        {QStringLiteral("广州"), QStringLiteral("44")},   {QStringLiteral("深圳"), QStringLiteral("44")},
        {QStringLiteral("佛山"), QStringLiteral("44")},   {QStringLiteral("东莞"), QStringLiteral("44")},
        {QStringLiteral("上海"), QStringLiteral("31")},   {QStringLiteral("杭州"), QStringLiteral("33")},
        {QStringLiteral("苏州"), QStringLiteral("32")},   {QStringLiteral("北京"), QStringLiteral("11")},
        {QStringLiteral("天津"), QStringLiteral("12")},   {QStringLiteral("石家庄"), QStringLiteral("13")},
        {QStringLiteral("成都"), QStringLiteral("51")},   {QStringLiteral("重庆"), QStringLiteral("50")},
        {QStringLiteral("昆明"), QStringLiteral("53")},
    };
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    const DemoCompany::Summary summary = DemoCompany(db).create();
    // Every customer's name must begin with one of the listed cities.
    const Sql::Rows customers = Sql::rows(db, QStringLiteral("SELECT FName, fdz, fyb, fkhyh, fsh FROM ta_lb_kh"));
    QCOMPARE(int(customers.size()), summary.customers);
    for (const Sql::Row &customer : customers) {
        const QString name = customer.text(QStringLiteral("FName"));
        // find_if takes the first listed city the name begins with.
        const auto city = std::find_if(cities.cbegin(), cities.cend(), [&name](const auto &entry) { return name.startsWith(entry.first); });
        QVERIFY2(city != cities.cend(), qPrintable(name));
        const QString address = customer.text(QStringLiteral("fdz"));
        const QString bank = customer.text(QStringLiteral("fkhyh"));
        const QString tax = customer.text(QStringLiteral("fsh"));
        // The address begins with the city plus "市" and ends in "号", and the bank names the city
        // and ends in "支行".
        QVERIFY2(address.startsWith(city->first + QStringLiteral("市")) && address.endsWith(QStringLiteral("号")),
                 qPrintable(name + QStringLiteral(": ") + address));
        QVERIFY2(bank.contains(city->first) && bank.endsWith(QStringLiteral("支行")), qPrintable(name + QStringLiteral(": ") + bank));
        // The tax number has 18 characters, and its third and fourth (mid(2, 2)) must equal the
        // city's province code, such as "44" for 广州.
        QCOMPARE(tax.size(), 18);
        QVERIFY2(tax.mid(2, 2) == city->second, qPrintable(name + QStringLiteral(": ") + tax));
        // fyb must have six characters.
        QCOMPARE(customer.text(QStringLiteral("fyb")).size(), 6);
    }
}

void TestDemoCompany::warehouseKeepersAreOnTheStaff()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    DemoCompany(db).create();
    const Sql::Rows warehouses = Sql::rows(db, QStringLiteral("SELECT FName, fckgly FROM ta_lb_ck"));
    // Each of the four warehouses names a keeper in fckgly, who must be a staff record in ta_lb_zy
    // in department 仓储部.
    QCOMPARE(warehouses.size(), 4);
    for (const Sql::Row &warehouse : warehouses) {
        const QString keeper = warehouse.text(QStringLiteral("fckgly"));
        QVERIFY2(Sql::exists(db, QStringLiteral("SELECT 1 FROM ta_lb_zy WHERE FName = ? AND fbm = ?"), {keeper, QStringLiteral("仓储部")}),
                 qPrintable(warehouse.text(QStringLiteral("FName")) + QStringLiteral(": ") + keeper));
    }
}

void TestDemoCompany::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demo");
    // Without --demo the company is empty; with it, stdout mentions the demo company and the data
    // is made.
    QTest::newRow("empty company") << QStringList{QStringLiteral("--init-database")} << false;
    QTest::newRow("demo company") << QStringList{QStringLiteral("--init-database"), QStringLiteral("--demo")} << true;
}

void TestDemoCompany::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, demo);
    // Runs only for the DatabaseKind::Access row; as the skip message says, the binary makes its
    // company as an SQLite file in the working folder.
    if (TestDatabase::engineFromRow() != DatabaseKind::Access)
        QSKIP("the command line makes a company in the current folder, an SQLite file here");

    QTemporaryDir dir;
    QProcess process;
    // The binary runs in a fresh temporary folder, so the company file it writes there is new.
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(STOCKDESK_BINARY), arguments);
    // Allows up to 120 s for the process to finish, and it must exit with 0.
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("演示公司")), demo);
    {
        // ddd1.mdb in that folder is opened as an SQLite file under connection "cli"; the inner
        // block drops the handle before removeDatabase.
        QSqlDatabase db = ConnectionFactory::openSqliteFile(dir.filePath(QStringLiteral("ddd1.mdb")), QStringLiteral("cli"));
        const int materials = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl")).toInt();
        // With the demo there are more than 250 materials, and without it none.
        QCOMPARE(materials > 250, demo);
        QCOMPARE(materials == 0, !demo);
        // Three users with the demo, the two the demo summary counts plus the one an empty company
        // has; admin with password admin authenticates either way.
        QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tuser")).toInt(), demo ? 3 : 1);
        QVERIFY(UserStore(db).authenticate(QStringLiteral("admin"), QStringLiteral("admin")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));
}

QTEST_GUILESS_MAIN(TestDemoCompany)
#include "tst_democompany.moc"
