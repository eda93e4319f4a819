/*
 * Checks that codes differing only in letter case clash where the schema says they should.
 * codesDifferingInCaseAreRefused stores two rows through one of three INSERT statements. It
 * expects the second row to fail with a unique violation exactly when the rows clash under the
 * rule for that table. upgradeRefusesACompanyHoldingSuchCodes drops the enforcing index, marks the
 * schema as version 3 and stores a clashing pair. It then requires SchemaUpgrader::upgrade to
 * throw with the clashing code in its message and to leave the version at 3.
 */
#include "data/databaseerror.h"
#include "data/schemaupgrader.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"

#include <QTest>

// Codes of master records (per class) and of the bills of material are
// unique without regard to letter case in the schema itself, so two stations
// saving "a01" and "A01" at once cannot both succeed. A company that already
// holds two such codes is not upgraded, and is told which code.
class TestCodeCase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void codesDifferingInCaseAreRefused_data();
    void codesDifferingInCaseAreRefused();
    void upgradeRefusesACompanyHoldingSuchCodes_data();
    void upgradeRefusesACompanyHoldingSuchCodes();
};

namespace {

// Parameters are bound in the order key, class, code, name; the class takes part in the uniqueness
// rule.
const QString Item = QStringLiteral("INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName) VALUES (?, ?, ?, ?)");
// This table has no class column, so product-series codes clash across the whole table.
const QString Series = QStringLiteral("INSERT INTO ck_cpbl (FItemID, FNumber, FName) VALUES (?, ?, ?)");
// Here FItemClassID is the series a component belongs to, so codes clash only within one series.
const QString Component = QStringLiteral("INSERT INTO ck_bom (FItemID, FItemClassID, FNumber, FName) VALUES (?, ?, ?, ?)");

} // namespace

void TestCodeCase::codesDifferingInCaseAreRefused_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    QTest::addColumn<bool>("refused");
    QTest::newRow("material, same class") << Item << QVariantList{901, 6, QStringLiteral("A01"), QStringLiteral("甲")}
                                          << QVariantList{902, 6, QStringLiteral("a01"), QStringLiteral("乙")} << true;
    // Classes 4 and 5 differ, so the same code in other case is allowed.
    QTest::newRow("supplier and customer") << Item << QVariantList{901, 4, QStringLiteral("A01"), QStringLiteral("甲")}
                                           << QVariantList{902, 5, QStringLiteral("a01"), QStringLiteral("乙")} << false;
    QTest::newRow("product series") << Series << QVariantList{901, QStringLiteral("Ab.1"), QStringLiteral("甲")}
                                    << QVariantList{902, QStringLiteral("aB.1"), QStringLiteral("乙")} << true;
    QTest::newRow("component, same series") << Component << QVariantList{901, 1, QStringLiteral("x9"), QStringLiteral("甲")}
                                            << QVariantList{902, 1, QStringLiteral("X9"), QStringLiteral("乙")} << true;
    QTest::newRow("component, other series") << Component << QVariantList{901, 1, QStringLiteral("x9"), QStringLiteral("甲")}
                                             << QVariantList{902, 2, QStringLiteral("X9"), QStringLiteral("乙")} << false;
}

void TestCodeCase::codesDifferingInCaseAreRefused()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    QFETCH(bool, refused);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Sql::exec(db, statement, first);
    // Storing the second row counts as a failure only when a refusal was expected. A refusal must
    // be a unique violation, not some other database error.
    try {
        Sql::exec(db, statement, second);
        QVERIFY2(!refused, "a code differing only in letter case was stored");
    } catch (const DatabaseError &error) {
        // If the refusal was not expected, the engine's detail text is shown in the failure
        // message.
        QVERIFY2(refused, qPrintable(error.detail()));
        QVERIFY(error.isUniqueViolation());
    }
}

void TestCodeCase::upgradeRefusesACompanyHoldingSuchCodes_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("materials") << QStringLiteral("ta_item_class_code_any_case") << Item
                               << QVariantList{901, 6, QStringLiteral("a01"), QStringLiteral("甲")}
                               << QVariantList{902, 6, QStringLiteral("A01"), QStringLiteral("乙")}
                               << QStringLiteral("代码“A01”有多条只差字母大小写的记录，请先在旧版程序中改名。");
    QTest::newRow("components") << QStringLiteral("ck_bom_series_code_any_case") << Component
                                << QVariantList{901, 3, QStringLiteral("gb-7"), QStringLiteral("甲")}
                                << QVariantList{902, 3, QStringLiteral("GB-7"), QStringLiteral("乙")}
                                << QStringLiteral("代码“GB-7”有多条只差字母大小写的记录，请先在旧版程序中改名。");
}

void TestCodeCase::upgradeRefusesACompanyHoldingSuchCodes()
{
    QFETCH(QString, index);
    QFETCH(QString, statement);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    QFETCH(QString, message);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    // A company of version 3, before codes were unique without regard to case.
    Sql::exec(db, QStringLiteral("DROP INDEX ") + index);
    Sql::exec(db, QStringLiteral("UPDATE schema_version SET version = 3"));
    Sql::exec(db, statement, first);
    Sql::exec(db, statement, second);
    try {
        SchemaUpgrader::upgrade(db);
        QFAIL("the upgrade took a company with codes differing only in letter case");
    } catch (const DatabaseError &error) {
        // The message starts with the fixed upgrade-failure prefix. In both rows it names the
        // upper-case spelling of the clashing code.
        QCOMPARE(error.message(), QStringLiteral("数据库升级失败，数据没有改变：") + message);
    }
    // The version is still 3, so the failed upgrade left the company as it was.
    QCOMPARE(SchemaUpgrader::version(db), 3);
}

QTEST_GUILESS_MAIN(TestCodeCase)
#include "tst_codecase.moc"
