/*
 * Tests the shared SQL layer against each engine row. It covers Sql row getters and writers,
 * PreparedStatement, nested TransactionGuard, KeyAllocator retries, SqlDialect fragments, and how
 * DatabaseError and ErrorLog report failures. Helpers store materials in both ta_Item and ta_lb_wl
 * and documents in CK_StockBill. statementRules rewrites placeholders such as %CODE(x)% into the
 * dialect's SQL before running its query, so one condition text checks both engines.
 */
#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/errorlog.h"
#include "data/errorloghold.h"
#include "data/keyallocator.h"
#include "data/preparedstatement.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QTest>
#include <thread>

// The statements the stores write behave the same on both engines: values
// read back with the same types, values written shaped for their columns,
// nested transactions, retries only where a key was taken, and the rules
// for statements that SQLite would otherwise answer silently wrong.
class TestSqlRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void rowGettersGiveTheSameTypes();
    void writerShapesValuesForTheirColumns();
    void dateTimesAreRefused();
    void preparedStatementRunsManyTimes();
    void nestedGuards_data();
    void nestedGuards();
    void duplicateBillNumberIsNotAKeyCollision();
    void fileLockHeldByAnotherConnectionIsWaitedOut();
    void statementRules_data();
    void statementRules();
    void errorsShowNoSql();
    void heldFailuresAreLoggedUnlessDiscarded();
};

namespace {

// Writes the material to both ta_Item, with class 6, and ta_lb_wl. maximum defaults to no value
// and detail defaults to true.
void insertMaterial(const QSqlDatabase &db, int id, const QString &number, const QVariant &maximum = QVariant(),
                    bool detail = true)
{
    Sql::insert(db, QStringLiteral("ta_Item"),
                {{QStringLiteral("FItemID"), id}, {QStringLiteral("FItemClassID"), 6}, {QStringLiteral("FNumber"), number},
                 {QStringLiteral("FName"), number}, {QStringLiteral("FDetail"), detail}});
    Sql::insert(db, QStringLiteral("ta_lb_wl"),
                {{QStringLiteral("FItemID"), id}, {QStringLiteral("FNumber"), number}, {QStringLiteral("fmax"), maximum}});
}

// Every document gets the same date, so date queries can match on it; rob defaults to 1.
void insertDocument(const QSqlDatabase &db, int id, const QString &billNo, int rob = 1)
{
    Sql::insert(db, QStringLiteral("CK_StockBill"),
                {{QStringLiteral("FInterID"), id}, {QStringLiteral("FTranType"), 1}, {QStringLiteral("FBillNo"), billNo},
                 {QStringLiteral("FDate"), QDate(2026, 12, 1)}, {QStringLiteral("FROB"), rob}});
}

// The table name is spliced into the statement, so this takes only literal table names.
int count(const QSqlDatabase &db, const QString &table)
{
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

void TestSqlRules::rowGettersGiveTheSameTypes()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    // FROB -1 checks that the integer getter keeps the sign.
    insertDocument(db, 7, QStringLiteral("WIN0000007"), -1);
    TestDatabase::addBareMaterials(db, {1});
    Sql::insert(db, QStringLiteral("CK_StockBillEntry"),
                {{QStringLiteral("FInterID"), 7}, {QStringLiteral("FEntryID"), 1}, {QStringLiteral("FItemID"), 1},
                 {QStringLiteral("FQty"), QVariant::fromValue(*Decimal::fromText(u"1234567890.12345"))},
                 {QStringLiteral("FAmount"), QStringLiteral("3.333333333333")}});
    // The LEFT JOIN matches ta_Item on the constant 1. The lower-case names fdate and fbillno
    // below check that getters find columns regardless of case.
    const std::optional<Sql::Row> row = Sql::firstRow(
        db, QStringLiteral("SELECT b.FDate, b.FROB, b.FBillNo, e.FQty, e.FAmount, e.FPrice, i.FDetail FROM CK_StockBill b "
                           "JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID LEFT JOIN ta_Item i ON i.FItemID = 1"));
    QVERIFY(row);
    QCOMPARE(row->date(QStringLiteral("fdate")), QDate(2026, 12, 1));
    QCOMPARE(row->integer(QStringLiteral("FROB")), -1);
    QCOMPARE(row->text(QStringLiteral("fbillno")), QStringLiteral("WIN0000007"));
    // Fifteen significant digits come back exactly, with no detour through a double.
    QCOMPARE(row->decimal(QStringLiteral("FQty"))->toString(), QStringLiteral("1234567890.12345"));
    // Rounded to the column's scale before it was written, on both engines.
    QCOMPARE(row->decimal(QStringLiteral("FAmount"))->toString(), QStringLiteral("3.33"));
    // FPrice was never written, so decimal returns an empty optional rather than zero.
    QVERIFY(!row->decimal(QStringLiteral("FPrice")));
    QCOMPARE(row->boolean(QStringLiteral("FDetail")), false);
}

void TestSqlRules::writerShapesValuesForTheirColumns()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    // An emptied number cell is no value, never an empty text.
    insertMaterial(db, 1, QStringLiteral("01"), QStringLiteral(""));
    QVERIFY(Sql::firstRow(db, QStringLiteral("SELECT fmax FROM ta_lb_wl WHERE FItemID = 1"))->isNull(QStringLiteral("fmax")));
    // 12.6 reads back as 13, so fmax has no decimal places and the writer rounds half up before
    // storing.
    Sql::update(db, QStringLiteral("ta_lb_wl"), {{QStringLiteral("fmax"), QStringLiteral("12.6")}}, QStringLiteral("FItemID = ?"), {1});
    QCOMPARE(Sql::firstRow(db, QStringLiteral("SELECT fmax FROM ta_lb_wl"))->decimal(QStringLiteral("fmax"))->toString(),
             QStringLiteral("13"));
    // A full name as long as the master table allows.
    const QString longName = QString(200, QChar(0x7269));
    Sql::update(db, QStringLiteral("ta_lb_wl"), {{QStringLiteral("FFullName"), longName}}, QStringLiteral("FItemID = ?"), {1});
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FFullName FROM ta_lb_wl")).toString(), longName);
    // Text that is not a number is refused for a number column instead of being stored as text.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Sql::update(db, QStringLiteral("ta_lb_wl"), {{QStringLiteral("fmax"), QStringLiteral("abc")}},
                                                        QStringLiteral("FItemID = ?"), {1}));
}

void TestSqlRules::dateTimesAreRefused()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    insertDocument(db, 1, QStringLiteral("WIN0000001"));
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill WHERE FDate = ?"), {QDate(2026, 12, 1)}).toInt(), 1);
    // A QDateTime is refused even at midnight, so date columns are compared only with QDate
    // values.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill WHERE FDate = ?"),
                                                        {QDateTime(QDate(2026, 12, 1), QTime(0, 0))}));
}

void TestSqlRules::preparedStatementRunsManyTimes()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    {
        TransactionGuard transaction(db);
        // Prepared once and run 200 times inside one transaction.
        PreparedStatement insert(db, QStringLiteral("INSERT INTO CK_ICInventory (FItemID, FStockID, FQty) VALUES (?, ?, ?)"));
        for (int item = 1; item <= 200; ++item)
            insert.run({item, 1, QVariant::fromValue(Decimal(item) / Decimal(8))});
        transaction.commit();
    }
    PreparedStatement read(db, QStringLiteral("SELECT FQty FROM CK_ICInventory WHERE FItemID = ?"));
    // 3 / 8 = 0.375, and 200 / 8 = 25 reads back without trailing zeros; a missing item gives no
    // rows.
    QCOMPARE(read.rows({3}).first().decimal(QStringLiteral("FQty"))->toString(), QStringLiteral("0.375"));
    QCOMPARE(read.rows({200}).first().decimal(QStringLiteral("FQty"))->toString(), QStringLiteral("25"));
    QVERIFY(read.rows({999}).isEmpty());
}

void TestSqlRules::nestedGuards_data()
{
    QTest::addColumn<bool>("innerCommits");
    QTest::addColumn<bool>("outerCommits");
    QTest::addColumn<int>("documents");
    QTest::newRow("both commit") << true << true << 2;
    // An inner rollback undoes only document 2, and the outer commit keeps document 1.
    QTest::newRow("inner rolls back") << false << true << 1;
    // An outer rollback undoes both documents even though the inner guard committed.
    QTest::newRow("outer rolls back") << true << false << 0;
}

void TestSqlRules::nestedGuards()
{
    QFETCH(bool, innerCommits);
    QFETCH(bool, outerCommits);
    QFETCH(int, documents);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    {
        TransactionGuard outer(db);
        insertDocument(db, 1, QStringLiteral("WIN0000001"));
        {
            TransactionGuard inner(db);
            QVERIFY(!inner.isOutermost());
            insertDocument(db, 2, QStringLiteral("WIN0000002"));
            if (innerCommits)
                inner.commit();
        }
        // The inner commit is not the end of the outer work: another station sees nothing yet.
        QSqlDatabase other = database.openSecondConnection(QStringLiteral("-other"));
        // The count through a second connection is checked only on the server engine.
        if (database.kind() == DatabaseKind::Sql)
            QCOMPARE(count(other, QStringLiteral("CK_StockBill")), 0);
        if (outerCommits)
            outer.commit();
    }
    // Once both guards have ended, with or without commit, the nesting depth is back to 0.
    QCOMPARE(TransactionGuard::depth(db), 0);
    QCOMPARE(count(db, QStringLiteral("CK_StockBill")), documents);
}

void TestSqlRules::duplicateBillNumberIsNotAKeyCollision()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    insertDocument(db, 1, QStringLiteral("WIN0000001"));
    // The clash is on FBillNo, not on the allocated key, so insertWithNewKey must rethrow after a
    // single attempt instead of retrying.
    int attempts = 0;
    const auto write = [&](int key) {
        ++attempts;
        insertDocument(db, key, QStringLiteral("WIN0000001"));
    };
    try {
        KeyAllocator::insertWithNewKey(db, QStringLiteral("CK_StockBill"), QStringLiteral("FInterID"), write);
        QFAIL("a duplicate bill number was stored");
    } catch (const DatabaseError &error) {
        QVERIFY(error.isUniqueViolation());
        QVERIFY(!error.isUniqueViolationOn(QStringLiteral("CK_StockBill"), {QStringLiteral("FInterID")}));
    }
    QCOMPARE(attempts, 1);
    // A write that derives the bill number itself may try again with the next one.
    attempts = 0;
    // The last argument lists FBillNo as a clash worth retrying. The first attempt writes
    // WIN0000001 and clashes; the second writes WIN0000002 and succeeds with key 2.
    const int key = KeyAllocator::insertWithNewKey(
        db, QStringLiteral("CK_StockBill"), QStringLiteral("FInterID"),
        [&](int id) { insertDocument(db, id, QStringLiteral("WIN000000%1").arg(++attempts)); },
        {{QStringLiteral("CK_StockBill"), {QStringLiteral("FBillNo")}}});
    QCOMPARE(attempts, 2);
    QCOMPARE(key, 2);
}

void TestSqlRules::fileLockHeldByAnotherConnectionIsWaitedOut()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    // Another station writes material 1 while holding the write lock for a moment.
    std::atomic<bool> locked = false;
    // The second station allocates a key and writes material 1 inside a transaction, then holds it
    // open for 400 ms before committing.
    std::thread station([&] {
        const QString name = QStringLiteral("-station");
        {
            QSqlDatabase other = database.openSecondConnection(name);
            TransactionGuard transaction(other);
            insertMaterial(other, KeyAllocator::nextKey(other, QStringLiteral("ta_Item"), QStringLiteral("FItemID")),
                           QStringLiteral("01"));
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            transaction.commit();
        }
    });
    // Waits until the station's row is written and its lock held, so the main write below must
    // contend with it.
    while (!locked)
        std::this_thread::yield();
    int attempts = 0;
    const int key = KeyAllocator::insertWithNewKey(db, QStringLiteral("ta_Item"), QStringLiteral("FItemID"), [&](int id) {
        ++attempts;
        insertMaterial(db, id, QStringLiteral("02"));
    });
    station.join();
    // The key was read after the other station's commit (the file lock is
    // taken before the read; the server refuses the taken key and the write is retried).
    QCOMPARE(key, 2);
    QCOMPARE(count(db, QStringLiteral("ta_Item")), 2);
    // One attempt if the engine made the read wait for the commit; two if the first key was
    // refused and retried.
    QVERIFY(attempts >= 1 && attempts <= 2);
}

void TestSqlRules::statementRules_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("expected");

    // Calendar months are compared as numbers: a year-month written as text matches nothing on SQLite.
    QTest::newRow("year-month range") << QStringLiteral("ta_lb_wl.FItemID IN (SELECT yf FROM kjzq WHERE %1 >= ? AND %1 <= ?)")
                                             .arg(SqlDialect::yearMonth(QStringLiteral("kjyear"), QStringLiteral("yf")))
                                      << QVariantList{SqlDialect::monthKey(QDate::currentDate().year(), 2),
                                                      SqlDialect::monthKey(QDate::currentDate().year(), 3)}
                                      << QStringList{QStringLiteral("a.02"), QStringLiteral("B.03")};
    // A computed number compared with a decimal bound as a number.
    QTest::newRow("computed number") << QStringLiteral("COALESCE(fmax, 0) * -1 < ?")
                                     << QVariantList{QVariant::fromValue(*Decimal::fromText(u"-2.5"))}
                                     << QStringList{QStringLiteral("B.03"), QStringLiteral("Zz")};
    // LIKE over a number column.
    QTest::newRow("like over a number") << QStringLiteral("%ASTEXT(fmax)% LIKE ?") << QVariantList{QStringLiteral("1%")}
                                        << QStringList{QStringLiteral("Zz")};
    // Code ranges with the open ends "0" and "Zz", without regard to letter case.
    QTest::newRow("open code range") << QStringLiteral("%CODE(ta_lb_wl.FNumber)% >= %CODE(?)% AND %CODE(ta_lb_wl.FNumber)% <= %CODE(?)%")
                                     << QVariantList{QStringLiteral("0"), QStringLiteral("Zz")}
                                     << QStringList{QStringLiteral("01"), QStringLiteral("a.02"), QStringLiteral("B.03"),
                                                    QStringLiteral("Zz")};
    // Compared without case, 01 sorts before A and Zz after b.99, leaving only a.02 and B.03.
    QTest::newRow("code range ignores case") << QStringLiteral("%CODE(ta_lb_wl.FNumber)% >= %CODE(?)% AND %CODE(ta_lb_wl.FNumber)% <= %CODE(?)%")
                                             << QVariantList{QStringLiteral("A"), QStringLiteral("b.99")}
                                             << QStringList{QStringLiteral("a.02"), QStringLiteral("B.03")};
    // Material B.03 was stored with detail false, so the other three match.
    QTest::newRow("boolean literal") << QStringLiteral("ta_Item.FDetail = %TRUE%") << QVariantList{}
                                     << QStringList{QStringLiteral("01"), QStringLiteral("a.02"), QStringLiteral("Zz")};
}

void TestSqlRules::statementRules()
{
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, expected);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    // Four materials: fmax none, 2, 3 and 10, with detail false only for B.03.
    insertMaterial(db, 1, QStringLiteral("01"));
    insertMaterial(db, 2, QStringLiteral("a.02"), 2);
    insertMaterial(db, 3, QStringLiteral("B.03"), 3, false);
    insertMaterial(db, 4, QStringLiteral("Zz"), 10);
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    QString where = condition;
    where.replace(QStringLiteral("%TRUE%"), dialect.boolLiteral(true));
    // [^)]* means a placeholder's argument may not contain a closing parenthesis.
    static const QRegularExpression function(QStringLiteral("%(ASTEXT|CODE)\\(([^)]*)\\)%"));
    // Searches again from the start after each replacement, since replacing changes the positions
    // in the string.
    for (QRegularExpressionMatch match = function.match(where); match.hasMatch(); match = function.match(where)) {
        const QString argument = match.captured(2);
        where.replace(match.capturedStart(), match.capturedLength(),
                      match.captured(1) == QLatin1String("ASTEXT") ? dialect.asText(argument) : dialect.codeKey(argument));
    }
    QStringList found;
    // Values bind to the question marks in order; rows are ordered by item id to match the
    // expected lists.
    const Sql::Rows rows = Sql::rows(db,
                                     QStringLiteral("SELECT ta_lb_wl.FNumber FROM ta_lb_wl JOIN ta_Item ON ta_Item.FItemID = "
                                                    "ta_lb_wl.FItemID WHERE %1 ORDER BY ta_lb_wl.FItemID")
                                         .arg(where),
                                     values);
    for (const Sql::Row &row : rows)
        found << row.text(QStringLiteral("FNumber"));
    QCOMPARE(found, expected);
}

void TestSqlRules::errorsShowNoSql()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    insertDocument(db, 1, QStringLiteral("WIN0000001"));
    // Removing the log first means the check below sees only this failure.
    QFile::remove(ErrorLog::path());
    try {
        // Reusing key 1 violates the primary key. The message shown to users must not contain the
        // statement, the driver's statement names or the word constraint, while the detail and the
        // log keep the SQL.
        insertDocument(db, 1, QStringLiteral("WIN0000009"));
        QFAIL("a taken key was stored twice");
    } catch (const DatabaseError &error) {
        QVERIFY(!error.message().contains(QLatin1String("INSERT"), Qt::CaseInsensitive));
        QVERIFY(!error.message().contains(QLatin1String("qpsqlpstmt")));
        QVERIFY(!error.message().contains(QLatin1String("constraint"), Qt::CaseInsensitive));
        QVERIFY(error.detail().contains(QLatin1String("INSERT INTO CK_StockBill")));
    }
    QFile log(ErrorLog::path());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QLatin1String("INSERT INTO CK_StockBill")));
}

void TestSqlRules::heldFailuresAreLoggedUnlessDiscarded()
{
    // An absent log reads as empty text.
    const auto logText = [] {
        QFile log(ErrorLog::path());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    QFile::remove(ErrorLog::path());
    {
        // Holds nest: when the inner hold ends, its failure passes to the outer one, and
        // discarding the outer one drops both.
        ErrorLogHold discarded;
        ErrorLog::write(QStringLiteral("failure one"));
        {
            ErrorLogHold kept;
            ErrorLog::write(QStringLiteral("failure two"));
        }
        QVERIFY2(logText().isEmpty(), "an inner hold that ends writes into the outer one");
        discarded.discard();
    }
    {
        // A hold that ends without discard writes its failures to the log only at that moment.
        ErrorLogHold kept;
        ErrorLog::write(QStringLiteral("failure three"));
        QVERIFY(logText().isEmpty());
    }
    // With no hold active, a failure goes straight to the log.
    ErrorLog::write(QStringLiteral("failure four"));
    const QString log = logText();
    QVERIFY(!log.contains(QLatin1String("failure one")));
    QVERIFY(!log.contains(QLatin1String("failure two")));
    QVERIFY(log.contains(QLatin1String("failure three")));
    QVERIFY(log.contains(QLatin1String("failure four")));
}

QTEST_GUILESS_MAIN(TestSqlRules)
#include "tst_sqlrules.moc"
