#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/preparedstatement.h"
#include "data/sqlexec.h"
#include "data/statementcache.h"
#include "data/transactionguard.h"
#include "tests/support/testdatabase.h"

#include <QTest>

// Statements with values are kept prepared per connection. Callers see the
// same values, errors and rows as before; a kept statement never leaves a
// result open, also when it fails, so the next statement on the connection
// reads what is stored now.
class TestStatementCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void aStatementIsPreparedOncePerConnection();
    void failingStatementsLeaveTheConnectionWorking_data();
    void failingStatementsLeaveTheConnectionWorking();
    void aKeptQuerySeesWhatOthersCommitted();
    void keptStatementsOutliveARolledBackTransaction();
    void aConnectionOpenedAgainPreparesAfresh();
    void theCacheIsBounded();
    void aVisitorLeavingEarlyLeavesNoResultOpen();
};

namespace {

const QString ByCode = QStringLiteral("SELECT FName FROM tjldw WHERE FNumber = ?");

void addUnit(const QSqlDatabase &db, int key, const QString &code, const QString &name)
{
    Sql::exec(db, QStringLiteral("INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES (?, ?, ?, ?)"), {key, code, name, 1});
}

} // namespace

void TestStatementCache::aStatementIsPreparedOncePerConnection()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    addUnit(db, 901, QStringLiteral("K1"), QStringLiteral("甲单位"));
    addUnit(db, 902, QStringLiteral("K2"), QStringLiteral("乙单位"));
    const int before = StatementCache::size(db);
    QCOMPARE(Sql::scalar(db, ByCode, {QStringLiteral("K1")}).toString(), QStringLiteral("甲单位"));
    QCOMPARE(Sql::scalar(db, ByCode, {QStringLiteral("K2")}).toString(), QStringLiteral("乙单位"));
    QVERIFY(!Sql::scalar(db, ByCode, {QStringLiteral("none")}).isValid());
    QCOMPARE(StatementCache::size(db), before + 1);
    // PreparedStatement runs the statement the connection keeps.
    PreparedStatement prepared(db, ByCode);
    QCOMPARE(prepared.rows({QStringLiteral("K2")}).first().text(QStringLiteral("FName")), QStringLiteral("乙单位"));
    QCOMPARE(StatementCache::size(db), before + 1);

    // Another connection keeps its own.
    const QSqlDatabase second = database.openSecondConnection(QStringLiteral("second"));
    QCOMPARE(Sql::scalar(second, ByCode, {QStringLiteral("K1")}).toString(), QStringLiteral("甲单位"));
    QCOMPARE(StatementCache::size(second), 1);
}

void TestStatementCache::failingStatementsLeaveTheConnectionWorking_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("unique");
    QTest::newRow("taken key") << QStringLiteral("INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES (?, ?, ?, ?)")
                               << QVariantList{901, QStringLiteral("K9"), QStringLiteral("丙单位"), 1} << true;
    QTest::newRow("line of no document")
        << QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (?, ?, ?, ?)")
        << QVariantList{424242, 1, 424242, 1} << false;
}

void TestStatementCache::failingStatementsLeaveTheConnectionWorking()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, values);
    QFETCH(bool, unique);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    addUnit(db, 901, QStringLiteral("K1"), QStringLiteral("甲单位"));
    QCOMPARE(Sql::scalar(db, ByCode, {QStringLiteral("K1")}).toString(), QStringLiteral("甲单位"));
    for (int round = 0; round < 2; ++round) {
        try {
            Sql::exec(db, statement, values);
            QFAIL("the database took a row it must refuse");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.isUniqueViolation(), unique);
            QVERIFY(!error.message().isEmpty());
            // The clerk's sentence never carries SQL; the detail carries the statement.
            QVERIFY(!error.message().contains(QLatin1String("INSERT")));
            QVERIFY(error.detail().contains(statement));
        }
    }
    // The same kept statement takes good values, and the next query reads its own rows.
    Sql::exec(db, QStringLiteral("INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES (?, ?, ?, ?)"),
              {903, QStringLiteral("K3"), QStringLiteral("丙单位"), 1});
    QCOMPARE(Sql::scalar(db, ByCode, {QStringLiteral("K3")}).toString(), QStringLiteral("丙单位"));
    QCOMPARE(Sql::rows(db, QStringLiteral("SELECT bh FROM tjldw WHERE bh > ? ORDER BY bh"), {900}).size(), 2);
}

void TestStatementCache::aKeptQuerySeesWhatOthersCommitted()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const QSqlDatabase other = database.openSecondConnection(QStringLiteral("other"));
    const QString all = QStringLiteral("SELECT FNumber FROM tjldw WHERE bh > ? ORDER BY bh");
    addUnit(db, 901, QStringLiteral("K1"), QStringLiteral("甲单位"));
    QCOMPARE(Sql::rows(db, all, {900}).size(), 1);
    addUnit(other, 902, QStringLiteral("K2"), QStringLiteral("乙单位"));
    // A kept query left unfinished would still read the snapshot of its last run.
    QCOMPARE(Sql::rows(db, all, {900}).size(), 2);
    // A query that ended early (first row only) is finished all the same.
    QCOMPARE(Sql::firstRow(db, all, {900})->text(QStringLiteral("FNumber")), QStringLiteral("K1"));
    TransactionGuard writing(other);
    addUnit(other, 903, QStringLiteral("K3"), QStringLiteral("丙单位"));
    writing.commit();
    QCOMPARE(Sql::rows(db, all, {900}).size(), 3);
}

void TestStatementCache::keptStatementsOutliveARolledBackTransaction()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    addUnit(db, 901, QStringLiteral("K1"), QStringLiteral("甲单位"));
    const QString renamed = QStringLiteral("SELECT FName FROM tjldw WHERE bh = ? AND FName <> ?");
    {
        TransactionGuard transaction(db);
        // Prepared for the first time inside the transaction that is rolled back.
        QCOMPARE(Sql::scalar(db, renamed, {901, QStringLiteral("x")}).toString(), QStringLiteral("甲单位"));
        try {
            addUnit(db, 901, QStringLiteral("K1"), QStringLiteral("甲单位"));
            QFAIL("a taken key was stored");
        } catch (const DatabaseError &) {
        }
    }
    QCOMPARE(Sql::scalar(db, renamed, {901, QStringLiteral("x")}).toString(), QStringLiteral("甲单位"));
}

void TestStatementCache::aConnectionOpenedAgainPreparesAfresh()
{
    TEST_DATABASE(database);
    addUnit(database.db(), 901, QStringLiteral("K1"), QStringLiteral("甲单位"));
    const QString name = QStringLiteral("reopened");
    // As the program drops a connection and opens one of the same name.
    for (int round = 0; round < 3; ++round) {
        {
            QSqlDatabase db = ConnectionFactory::openBusiness(database.config(), name);
            QCOMPARE(Sql::scalar(db, ByCode, {QStringLiteral("K1")}).toString(), QStringLiteral("甲单位"));
            QCOMPARE(StatementCache::size(db), 1);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Closed and opened again on the same handle, forgotten first.
    QSqlDatabase db = ConnectionFactory::openBusiness(database.config(), name);
    QCOMPARE(Sql::scalar(db, ByCode, {QStringLiteral("K1")}).toString(), QStringLiteral("甲单位"));
    StatementCache::forget(db);
    db.close();
    QVERIFY(db.open());
    QCOMPARE(Sql::scalar(db, ByCode, {QStringLiteral("K1")}).toString(), QStringLiteral("甲单位"));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void TestStatementCache::theCacheIsBounded()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    addUnit(db, 901, QStringLiteral("K1"), QStringLiteral("甲单位"));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < StatementCache::Capacity + 20; ++i) {
            const QString text = QStringLiteral("SELECT bh + %1 AS n FROM tjldw WHERE FNumber = ?").arg(i);
            QCOMPARE(Sql::scalar(db, text, {QStringLiteral("K1")}).toInt(), 901 + i);
        }
    }
    QCOMPARE(StatementCache::size(db), StatementCache::Capacity);
}

// Sql::forEach hands rows over while the result is open; a visitor that
// throws half-way must not leave it open for the next statement to trip on.
void TestStatementCache::aVisitorLeavingEarlyLeavesNoResultOpen()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    for (int key = 0; key < 5; ++key)
        addUnit(db, 910 + key, QStringLiteral("V%1").arg(key), QStringLiteral("单位%1").arg(key));
    const QString units = QStringLiteral("SELECT bh, FName FROM tjldw WHERE bh >= ? ORDER BY bh");

    QList<qint64> seen;
    Sql::forEach(db, units, {910}, [&](const Sql::Row &row) { seen << row.integerAt(0); });
    QCOMPARE(seen, (QList<qint64>{910, 911, 912, 913, 914}));

    seen.clear();
    try {
        Sql::forEach(db, units, {910}, [&](const Sql::Row &row) {
            seen << row.integerAt(0);
            if (seen.size() == 2)
                throw DatabaseError(QStringLiteral("停止"), QString());
        });
        QFAIL("the visitor's error was swallowed");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QStringLiteral("停止"));
    }
    QCOMPARE(seen.size(), 2);
    // The same kept statement runs again from the start, and others see what is stored now.
    addUnit(db, 915, QStringLiteral("V5"), QStringLiteral("单位5"));
    QCOMPARE(Sql::rows(db, units, {910}).size(), 6);
    QCOMPARE(Sql::rows(db, units, {910}).first().textAt(1), QStringLiteral("单位0"));
}

QTEST_GUILESS_MAIN(TestStatementCache)
#include "tst_statementcache.moc"
