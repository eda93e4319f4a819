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
#include <QTemporaryDir>
#include <QTest>

namespace {

// What every renumbering and every save keeps true of the master records:
// each code's parent exists and is a group, levels and full names follow the
// parents, every detail record has its detail row with the same code and
// full name, and no group has one. Returns what is broken.
QStringList hierarchyFaults(const QSqlDatabase &db)
{
    QStringList faults;
    for (int classId = 1; classId <= 6; ++classId) {
        const QString table = MasterRecordStore::detailTableOf(classId);
        const Sql::Rows items = Sql::rows(
            db,
            QStringLiteral("SELECT i.FItemID, i.FNumber, i.FName, i.FFullName, i.FShortNumber, i.FLevel, i.FParentID, i.FDetail, "
                           "d.FItemID AS detailId, d.FNumber AS detailNumber, d.FFullName AS detailFullName "
                           "FROM ta_Item i LEFT JOIN %1 d ON d.FItemID = i.FItemID WHERE i.FItemClassID = ?")
                .arg(table),
            {classId});
        QHash<QString, Sql::Row> byCode;
        for (const Sql::Row &item : items)
            byCode.insert(item.text(QStringLiteral("FNumber")), item);

        for (const Sql::Row &item : items) {
            const QString code = item.text(QStringLiteral("FNumber"));
            const QString where = QStringLiteral("class %1 %2: ").arg(classId).arg(code);
            const QString parentCode = code.contains(u'.') ? code.section(u'.', 0, -2) : QString();
            int parentId = 0;
            int expectedLevel = 1;
            QString expectedFullName = item.text(QStringLiteral("FName"));
            if (!parentCode.isEmpty()) {
                if (!byCode.contains(parentCode)) {
                    faults << where + QStringLiteral("parent missing");
                    continue;
                }
                const Sql::Row &parent = byCode[parentCode];
                parentId = int(parent.integer(QStringLiteral("FItemID")));
                expectedLevel = int(parent.integer(QStringLiteral("FLevel"))) + 1;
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
            if (item.text(QStringLiteral("FShortNumber")) != code)
                faults << where + QStringLiteral("short number");
            const bool hasDetailRow = !item.isNull(QStringLiteral("detailId"));
            if (item.boolean(QStringLiteral("FDetail")) != hasDetailRow)
                faults << where + (hasDetailRow ? QStringLiteral("group with a detail row") : QStringLiteral("detail row missing"));
            if (hasDetailRow
                && (item.text(QStringLiteral("detailNumber")) != code
                    || item.text(QStringLiteral("detailFullName")) != item.text(QStringLiteral("FFullName"))))
                faults << where + QStringLiteral("detail row differs");
        }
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
            if (!column.hasValueSource() || column.isYesNo())
                continue;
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
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void masterFileOfASmallCompany();
    void hierarchyHoldsItsRulesThroughARenumbering();
    void usersHaveTheirOwnGrants_data();
    void usersHaveTheirOwnGrants();
    void sameSeedSameCompany();
    void companyWithMasterDataIsLeftAlone();
    void typesAndShelvesOnlyOnce();
    void commandLine_data();
    void commandLine();
};

void TestDemoCompany::masterFileOfASmallCompany()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    const DemoCompany::Summary summary = DemoCompany(db).create();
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
    QVERIFY(movingAverage * 4 > summary.materials * 3);
    QVERIFY(!Sql::exists(db, QStringLiteral("SELECT 1 FROM ta_lb_wl WHERE fdw = '' OR fdw IS NULL OR LSPrice IS NULL")));
    // One warehouse manages locations.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_ck WHERE Fcwgl = ?"), {true}).toInt(), 1);
    // Business types in each of the seven lists, shelves in that warehouse only.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(DISTINCT Flx) FROM CK_ywlx")).toInt(), 7);
    QVERIFY(Sql::exists(db, QStringLiteral("SELECT 1 FROM CK_ckhj")));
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
    MasterRecordStore materials(db, 6, QStringLiteral("ta_lb_wl"));
    const int hardware = Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FItemClassID = 6 AND FNumber = '01.02'")).toInt();
    const int below = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FNumber LIKE '01.02.%'")).toInt();
    QVERIFY(below > 50);

    // Hardware moves up to the top, then under the finished goods.
    QVERIFY(materials.changeGroup(hardware, {QStringLiteral("05"), QStringLiteral("五金件"), {}}).saved);
    QCOMPARE(hierarchyFaults(db), QStringList());
    QVERIFY(materials.changeGroup(hardware, {QStringLiteral("03.09"), QStringLiteral("五金配件"), {}}).saved);
    QCOMPARE(hierarchyFaults(db), QStringList());
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl WHERE FNumber LIKE '03.09.%'")).toInt(),
             Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FNumber LIKE '03.09.%' AND FDetail = ?"), {true}).toInt());
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FNumber LIKE '03.09.%'")).toInt(), below);

    // A record added under a detail record of the demo turns it into a group.
    MasterRecordStore customers(db, 5, QStringLiteral("ta_lb_kh"));
    QVERIFY(customers.addRecord({QStringLiteral("01.001.01"), QStringLiteral("美居家具城二店"), {}}).saved);
    QCOMPARE(hierarchyFaults(db), QStringList());
}

void TestDemoCompany::usersHaveTheirOwnGrants_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QStringList>("refused");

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
    QString password;
    for (const DemoCompany::DemoUser &user : DemoCompany::users()) {
        if (user.code == code)
            password = user.password;
    }
    const std::optional<UserRecord> user = UserStore(db).authenticate(code, password);
    QVERIFY(user);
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
    DemoCompany(first.db()).create();
    DemoCompany(second.db()).create();
    const QStringList materials = materialDump(first.db());
    QCOMPARE(materialDump(second.db()), materials);

    TEST_DATABASE(other);
    DemoCompany(other.db(), DemoCompany::DefaultSeed + 1).create();
    QVERIFY(materialDump(other.db()) != materials);
}

void TestDemoCompany::companyWithMasterDataIsLeftAlone()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    QVERIFY(MasterRecordStore(db, 2, QStringLiteral("ta_lb_bm")).addRecord({QStringLiteral("01"), QStringLiteral("办公室"), {}}).saved);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DemoCompany(db).create());
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item")).toInt(), 1);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tuser")).toInt(), 1);
}

void TestDemoCompany::typesAndShelvesOnlyOnce()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    Builders make(db);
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
    Sql::exec(db, QStringLiteral("DELETE FROM CK_ywlx"));

    const DemoTypesAndShelves::Summary made = DemoTypesAndShelves::create(db);
    for (int list : BusinessTypeStore::allLists())
        QVERIFY2(!BusinessTypeStore(db).types(list).isEmpty(), qPrintable(QString::number(list)));
    QCOMPARE(made.shelves, 4);
    QCOMPARE(captions(managed), (QStringList{"A货架", "B货架", "C货架", "D货架"}));
    QVERIFY(captions(plain).isEmpty());

    const DemoTypesAndShelves::Summary again = DemoTypesAndShelves::create(db);
    QCOMPARE(again.businessTypes, 0);
    QCOMPARE(again.shelves, 0);
}

void TestDemoCompany::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demo");
    QTest::newRow("empty company") << QStringList{QStringLiteral("--init-database")} << false;
    QTest::newRow("demo company") << QStringList{QStringLiteral("--init-database"), QStringLiteral("--demo")} << true;
}

void TestDemoCompany::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, demo);
    if (TestDatabase::engineFromRow() != DatabaseKind::Access)
        QSKIP("the command line makes a company in the current folder, an SQLite file here");

    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(STOCKDESK_BINARY), arguments);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("演示公司")), demo);
    {
        QSqlDatabase db = ConnectionFactory::openSqliteFile(dir.filePath(QStringLiteral("ddd1.mdb")), QStringLiteral("cli"));
        const int materials = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl")).toInt();
        QCOMPARE(materials > 250, demo);
        QCOMPARE(materials == 0, !demo);
        QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tuser")).toInt(), demo ? 3 : 1);
        QVERIFY(UserStore(db).authenticate(QStringLiteral("admin"), QStringLiteral("admin")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));
}

QTEST_GUILESS_MAIN(TestDemoCompany)
#include "tst_democompany.moc"
