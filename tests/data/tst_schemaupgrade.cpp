/*
 * Checks the schema upgrade that runs when TData opens the business database, once for each engine
 * row that TestDatabase adds. Each test starts from a current test database and rewinds it to an
 * older shape. makeFirstRelease and dropLineForeignKeys rebuild or alter tables to do this, or a
 * plain UPDATE of schema_version sets the version. The test then opens the database through
 * TData::businessDatabase and checks the version and the stored rows. Failing cases expect a
 * DatabaseError from businessDatabase, then check through the test's own connection that the
 * version and the rows are unchanged.
 */
#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/schemaupgrader.h"
#include "data/sqlexec.h"
#include "data/tdata.h"
#include "tests/support/testdatabase.h"

#include <QTest>

// A company made by the first release is brought up to date when this
// program opens it, and nothing of its data is lost; an upgrade that cannot
// be done leaves the database as it was.
class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

private slots:
    // Runs every test once per engine row; the helpers below branch on the driver name where
    // SQLite and the server need different statements.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void newDatabaseIsCurrent();
    void firstReleaseDatabaseIsUpgradedOnOpen();
    void failedUpgradeChangesNothing();
    void linesWithoutDocumentOrMaterialStopTheUpgrade();
    void kindsWithoutTemplateGetTheStartingOnes();
    void materialsGetTheirCodeIndex();
};

namespace {

// Puts back the schema of the first release: no version, units need a
// sequence number, user codes unique only as typed, short detail names.
void dropLineForeignKeys(const QSqlDatabase &db);

// Dropping schema_version is what makes SchemaUpgrader::version report 1, as the tests check right
// after calling this.
void makeFirstRelease(const QSqlDatabase &db)
{
    Sql::exec(db, QStringLiteral("DROP TABLE schema_version"));
    Sql::exec(db, QStringLiteral("DROP INDEX tuser_code_any_case"));
    // SQLite cannot make a column NOT NULL in place, so the unit table is rebuilt and its rows are
    // lost. The server alters the columns instead, shrinking the template path to 255 and the full
    // name to 80 characters, so longer values can later prove the upgrade widened them.
    if (db.driverName() == QLatin1String("QSQLITE")) {
        Sql::exec(db, QStringLiteral("DROP TABLE tjldw"));
        Sql::exec(db, QStringLiteral("CREATE TABLE tjldw (bh INTEGER NOT NULL PRIMARY KEY, FNumber VARCHAR(50) NOT NULL UNIQUE, "
                                     "FName VARCHAR(50) NOT NULL UNIQUE, xs INTEGER NOT NULL DEFAULT 0)"));
    } else {
        Sql::exec(db, QStringLiteral("ALTER TABLE tjldw ALTER COLUMN xs SET NOT NULL"));
        Sql::exec(db, QStringLiteral("ALTER TABLE CK_print ALTER COLUMN mbwz TYPE VARCHAR(255)"));
        Sql::exec(db, QStringLiteral("ALTER TABLE ta_lb_wl ALTER COLUMN FFullName TYPE VARCHAR(80)"));
    }
    // The one unit stored under the old schema; the upgrade test reads it back by bh 1001 to show
    // that rebuilding the table kept it.
    Sql::exec(db, QStringLiteral("INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES (1001, 'U1', ?, 3)"), {QStringLiteral("旧单位")});
    // The first release also had no line foreign keys, so they are removed here as well.
    dropLineForeignKeys(db);
}

// Version 2 had document lines without foreign keys.
void dropLineForeignKeys(const QSqlDatabase &db)
{
    // SQLite cannot drop a constraint, so the line table is recreated without references and any
    // stored lines are lost. Callers therefore store lines only after calling this.
    if (db.driverName() == QLatin1String("QSQLITE")) {
        Sql::exec(db, QStringLiteral("DROP TABLE CK_StockBillEntry"));
        Sql::exec(db, QStringLiteral("CREATE TABLE CK_StockBillEntry (FInterID INTEGER NOT NULL, FEntryID INTEGER NOT NULL, "
                                     "FItemID INTEGER NOT NULL, FQty NUMERIC(28,10) NOT NULL DEFAULT 0, FPrice NUMERIC(28,10), "
                                     "FAmount NUMERIC(20,2), FNote VARCHAR(255), FQtyMust NUMERIC(28,10), "
                                     "FQtyActual NUMERIC(28,10), xsprice NUMERIC(28,10), xsamount NUMERIC(20,2), "
                                     "PRIMARY KEY (FInterID, FEntryID))"));
    } else {
        Sql::exec(db, QStringLiteral("ALTER TABLE CK_StockBillEntry DROP CONSTRAINT ck_stockbillentry_document"));
        Sql::exec(db, QStringLiteral("ALTER TABLE CK_StockBillEntry DROP CONSTRAINT ck_stockbillentry_material"));
    }
}

// Stores material 7 and document 1 with one line of quantity 3 that names both, so the foreign
// keys added later find a matching document and material.
void storeOneDocument(const QSqlDatabase &db)
{
    Sql::exec(db, QStringLiteral("INSERT INTO ta_lb_wl (FItemID, FNumber, FName) VALUES (7, '07', 'screw')"));
    Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate) VALUES (1, 1, 'WIN0000001', ?)"),
              {QDate(2026, 5, 1)});
    Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (1, 1, 7, 3)"));
}

DatabaseConfig configOf(const TestDatabase &database)
{
    return database.config();
}

} // namespace

void TestSchemaUpgrade::newDatabaseIsCurrent()
{
    TEST_DATABASE(database);
    // A fresh test database is created at the current version, so no upgrade step should apply.
    QCOMPARE(SchemaUpgrader::version(database.db()), SchemaUpgrader::CurrentVersion);
}

void TestSchemaUpgrade::firstReleaseDatabaseIsUpgradedOnOpen()
{
    TEST_DATABASE(database);
    makeFirstRelease(database.db());
    storeOneDocument(database.db());
    QCOMPARE(SchemaUpgrader::version(database.db()), 1);

    // Building TData does not upgrade anything; the upgrade happens in businessDatabase, which is
    // where the failure tests catch its error.
    TData data(configOf(database));
    const QSqlDatabase db = data.businessDatabase();
    QCOMPARE(SchemaUpgrader::version(db), SchemaUpgrader::CurrentVersion);
    // The stored unit survived the rebuild of its table.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FName FROM tjldw WHERE bh = 1001")).toString(), QStringLiteral("旧单位"));
    // A unit without a sequence number, a long template path, a long full name.
    Sql::insert(db, QStringLiteral("tjldw"), {{QStringLiteral("bh"), 1002}, {QStringLiteral("FNumber"), QStringLiteral("U2")},
                                              {QStringLiteral("FName"), QStringLiteral("新单位")}, {QStringLiteral("xs"), QString()}});
    // The first release required xs; after the upgrade a unit may have no sequence number.
    QVERIFY(Sql::firstRow(db, QStringLiteral("SELECT xs FROM tjldw WHERE bh = 1002"))->isNull(QStringLiteral("xs")));
    // 15 + 300 + 4 = 319 characters, more than the 255 that the first release allowed for a
    // template path.
    const QString path = QStringLiteral("/srv/templates/") + QString(300, QLatin1Char('x')) + QStringLiteral(".fr3");
    Sql::exec(db, QStringLiteral("UPDATE CK_print SET mbwz = ? WHERE fid = 1"), {path});
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT mbwz FROM CK_print WHERE fid = 1")).toString(), path);
    // 120 characters, more than the 80 that the first release allowed for a full name.
    const QString fullName = QString(120, QChar(0x6599));
    Sql::insert(db, QStringLiteral("ta_lb_wl"), {{QStringLiteral("FItemID"), 5}, {QStringLiteral("FNumber"), QStringLiteral("01")},
                                                 {QStringLiteral("FFullName"), fullName}});
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FFullName FROM ta_lb_wl WHERE FItemID = 5")).toString(), fullName);
    // User codes are now unique without regard to letter case.
    try {
        // This code differs from a stored one only in letter case, so the case-insensitive index
        // added by the upgrade must refuse it.
        Sql::exec(db, QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname) VALUES (2, 'ADMIN', 'x')"));
        QFAIL("a second admin was stored");
    } catch (const DatabaseError &error) {
        QVERIFY(error.isUniqueViolation());
    }
    // The stored line survived, and a line must now name a stored document and material.
    QCOMPARE(Sql::firstRow(db, QStringLiteral("SELECT FQty FROM CK_StockBillEntry WHERE FInterID = 1"))->decimal(QStringLiteral("FQty")),
             Decimal(3));
    // The first line names document 2 and the second names material 8. Neither exists, so each
    // insert must fail with a foreign key violation.
    for (const char *line : {"INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (2, 1, 7, 1)",
                             "INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (1, 2, 8, 1)"}) {
        try {
            Sql::exec(db, QString::fromLatin1(line));
            QFAIL(line);
        } catch (const DatabaseError &error) {
            QVERIFY2(error.isForeignKeyViolation(), qPrintable(error.detail()));
        }
    }
}

void TestSchemaUpgrade::failedUpgradeChangesNothing()
{
    TEST_DATABASE(database);
    makeFirstRelease(database.db());
    // Under the first release, Li and li are distinct codes. They clash once codes are compared
    // without regard to case, so the upgrade cannot build its index and must fail.
    Sql::exec(database.db(), QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname) VALUES (2, 'Li', 'a'), (3, 'li', 'b')"));
    // Counted before the open, so that after the failed upgrade the count shows the SQLite rebuild
    // of the unit table was undone.
    const int units = Sql::scalar(database.db(), QStringLiteral("SELECT COUNT(*) FROM tjldw")).toInt();

    TData data(configOf(database));
    try {
        data.businessDatabase();
        QFAIL("a database with clashing user codes was upgraded");
    } catch (const DatabaseError &error) {
        // The error names the clashing code in upper case, LI, so the user can find both rows.
        QVERIFY2(error.message().contains(QStringLiteral("LI")), qPrintable(error.message()));
    }
    // A failed open leaves no connection registered under the business name.
    QVERIFY(!QSqlDatabase::contains(TData::businessConnectionName()));
    const QSqlDatabase db = database.db();
    QCOMPARE(SchemaUpgrader::version(db), 1);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tjldw")).toInt(), units);
    // xs is still NOT NULL, so the unit table kept its first-release shape.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Sql::exec(db, QStringLiteral("INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES (1002, 'U2', 'x', NULL)")));
}

void TestSchemaUpgrade::linesWithoutDocumentOrMaterialStopTheUpgrade()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    // Version 2 predates the line foreign keys, so the upgrade will try to add them.
    Sql::exec(db, QStringLiteral("UPDATE schema_version SET version = 2"));
    dropLineForeignKeys(db);
    storeOneDocument(db);
    // Line of document 9, which does not exist, so the upgrade's new foreign key cannot hold.
    Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (9, 1, 7, 1)"));

    TData data(configOf(database));
    try {
        data.businessDatabase();
        QFAIL("lines without their document were tied to it");
    } catch (const DatabaseError &error) {
        // The message states how many lines lack their document or material: here one.
        QVERIFY2(error.message().contains(QStringLiteral("1 条单据分录")), qPrintable(error.message()));
    }
    QCOMPARE(SchemaUpgrader::version(db), 2);
    // Both the valid line and the orphan line are still present after the refused upgrade.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBillEntry")).toInt(), 2);
}


// A company of version 3 had no templates registered; a path a company chose stays.
void TestSchemaUpgrade::kindsWithoutTemplateGetTheStartingOnes()
{
    TEST_DATABASE(database);
    // Version 3 is the last one before the starting templates were registered.
    Sql::exec(database.db(), QStringLiteral("UPDATE schema_version SET version = 3"));
    Sql::exec(database.db(), QStringLiteral("UPDATE CK_print SET mbwz = ''"));
    // Kind 21 gets NULL while the others get an empty text, so both count as having no template.
    Sql::exec(database.db(), QStringLiteral("UPDATE CK_print SET mbwz = NULL WHERE fid = 21"));
    Sql::exec(database.db(), QStringLiteral("UPDATE CK_print SET mbwz = '/srv/vouchers/sales.fr3' WHERE fid = 30"));

    TData data(configOf(database));
    const QSqlDatabase db = data.businessDatabase();
    QCOMPARE(SchemaUpgrader::version(db), SchemaUpgrader::CurrentVersion);
    const auto pathOf = [&](int kind) {
        return Sql::scalar(db, QStringLiteral("SELECT mbwz FROM CK_print WHERE fid = ?"), {kind}).toString();
    };
    // Kinds 1, 21 and 39 receive their starting templates, while kind 30 keeps the path it already
    // had.
    QCOMPARE(pathOf(1), QStringLiteral("templates/cglk.fr3"));
    QCOMPARE(pathOf(21), QStringLiteral("templates/dbk.fr3"));
    QCOMPARE(pathOf(39), QStringLiteral("templates/bkck.fr3"));
    QCOMPARE(pathOf(30), QStringLiteral("/srv/vouchers/sales.fr3"));
}

void TestSchemaUpgrade::materialsGetTheirCodeIndex()
{
    TEST_DATABASE(database);
    // Each engine lists its indexes in its own catalog, so the existence query is chosen by
    // driver.
    const bool sqlite = database.db().driverName() == QLatin1String("QSQLITE");
    const QString indexed = sqlite ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?")
                                   : QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = ?");
    const QString index = QStringLiteral("ta_lb_wl_code_order");
    QVERIFY(Sql::exists(database.db(), indexed, {index}));
    Sql::exec(database.db(), QStringLiteral("DROP INDEX ta_lb_wl_code_order"));
    // Rewinding to version 5 makes the upgrader run the step that creates the code index again.
    Sql::exec(database.db(), QStringLiteral("UPDATE schema_version SET version = 5"));

    TData data(configOf(database));
    const QSqlDatabase db = data.businessDatabase();
    QCOMPARE(SchemaUpgrader::version(db), SchemaUpgrader::CurrentVersion);
    QVERIFY(Sql::exists(db, indexed, {index}));
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
