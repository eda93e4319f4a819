/*
 * Tests StockLedger, which keeps one balance per item and warehouse in CK_ICInventory, against
 * documents the storeDocument helper writes straight into CK_StockBill and CK_StockBillEntry. Each
 * test stores its documents first, then calls apply, reverse, add or rebuild, and reads the result
 * back through balance (formatted by NumberText::balance) or by counting balance rows. Other
 * stations are played by std::thread workers. Each worker opens its own uniquely named connection
 * through ConnectionFactory and removes it when done. The failing-rebuild and waiting-save tests
 * install triggers or hold an open transaction, so what they do depends on the engine the data row
 * selects.
 */
#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/transactionguard.h"
#include "tests/support/testdatabase.h"

#include <QTest>
#include <QUuid>
#include <atomic>
#include <thread>

// Balances change only through the ledger: per-document effects in both
// directions, exact rounding, zero that is zero, concurrent stations, and a
// rebuild that agrees with what the saves did.
class TestStockLedger : public QObject
{
    Q_OBJECT

private slots:
    // Runs every test once for each engine row that TestDatabase::addEngineRows adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void documentEffects_data();
    void documentEffects();
    void reverseTakesTheStoredEffectOut();
    void balancesRoundToFourPlacesAndZeroIsZero();
    void twoStationsAddAtOnceExactly();
    void rebuildEqualsAppliedEffects();
    void finerImportedQuantitiesCountAlikeOnSaveAndRebuild();
    void failingRebuildKeepsOldBalances();
    void saveDuringARebuildWaitsForIt();
};

namespace {

// Item and warehouse ids used throughout; Refused is the item whose balance row the
// refuseBalancesOf trigger blocks.
constexpr int Screw = 101;
constexpr int Nut = 102;
constexpr int Refused = 999;
constexpr int WarehouseA = 201;
constexpr int WarehouseB = 202;

// One document line; the quantity is given as text, such as "2.00006", and handed to Sql::insert
// in that form.
struct Line
{
    int item;
    QString quantity;
};

// A stored document as the document window writes it: header, then lines.
int storeDocument(const QSqlDatabase &db, int id, int kind, int rob, int warehouse, const QList<Line> &lines, int from = 0)
{
    // The header's FBillNo is "T" plus the id padded to seven digits, so id 12 gives "T0000012".
    // FEntryCount is the number of lines, and ykid is the from argument, which only transfers set.
    Sql::insert(db, QStringLiteral("CK_StockBill"),
                {{QStringLiteral("FInterID"), id},
                 {QStringLiteral("FTranType"), kind},
                 {QStringLiteral("FBillNo"), QStringLiteral("T%1").arg(id, 7, 10, QLatin1Char('0'))},
                 {QStringLiteral("FDate"), QDate(2026, 12, 1)},
                 {QStringLiteral("FROB"), rob},
                 {QStringLiteral("ckid"), warehouse},
                 {QStringLiteral("ykid"), from},
                 {QStringLiteral("FEntryCount"), int(lines.size())}});
    int entry = 0;
    for (const Line &line : lines) {
        // A line's material must exist before its entry row is written, so an absent one gets a
        // bare material record first.
        if (!Sql::exists(db, QStringLiteral("SELECT FItemID FROM ta_lb_wl WHERE FItemID = ?"), {line.item}))
            TestDatabase::addBareMaterials(db, {line.item});
        Sql::insert(db, QStringLiteral("CK_StockBillEntry"),
                    {{QStringLiteral("FInterID"), id},
                     {QStringLiteral("FEntryID"), ++entry},
                     {QStringLiteral("FItemID"), line.item},
                     {QStringLiteral("FQty"), line.quantity}});
    }
    return id;
}

// A balance as the tests compare it: the NumberText::balance text, such as "7", "-2.5" or "0".
QString balanceText(const StockLedger &ledger, int item, int warehouse)
{
    return NumberText::balance(ledger.balance(item, warehouse));
}

void refuseBalancesOf(const QSqlDatabase &db, int item)
{
    // SQLite puts the item condition in the trigger itself and aborts the insert; the other engine
    // needs a plpgsql function that raises, called by a row trigger with the same condition.
    if (db.driverName() == QLatin1String("QSQLITE")) {
        Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse_item BEFORE INSERT ON CK_ICInventory WHEN NEW.FItemID = %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(item));
        return;
    }
    Sql::exec(db, QStringLiteral("CREATE FUNCTION refuse_item() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                                 "LANGUAGE plpgsql"));
    Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse_item BEFORE INSERT ON CK_ICInventory FOR EACH ROW WHEN (NEW.FItemID = %1) "
                                 "EXECUTE FUNCTION refuse_item()").arg(item));
}

// Counts every balance row, zero ones included, so tests can see whether a zero row is kept or
// dropped.
int balanceRows(const QSqlDatabase &db)
{
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_ICInventory")).toInt();
}

} // namespace

void TestStockLedger::documentEffects_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rob");
    QTest::addColumn<QString>("screwInA");
    QTest::addColumn<QString>("screwInB");
    QTest::addColumn<QString>("nutInA");

    // Two lines of the screw (3 and 4) and one nut line of 2.5.
    QTest::newRow("purchase receipt") << 1 << 1 << "7" << "0" << "2.5";
    // A rob -1 row mirrors its rob 1 row, with every sign flipped.
    QTest::newRow("red purchase receipt") << 1 << -1 << "-7" << "0" << "-2.5";
    QTest::newRow("stock-take surplus") << 9 << 1 << "7" << "0" << "2.5";
    QTest::newRow("sales issue") << 30 << 1 << "-7" << "0" << "-2.5";
    QTest::newRow("red sales issue") << 30 << -1 << "7" << "0" << "2.5";
    QTest::newRow("stock-take loss") << 39 << 1 << "-7" << "0" << "-2.5";
    // A transfer adds the lines to ckid (A) and takes them from ykid (B): 3 + 4 = 7 screws in A
    // and -7 in B.
    QTest::newRow("transfer from B to A") << 21 << 1 << "7" << "-7" << "2.5";
    QTest::newRow("red transfer") << 21 << -1 << "-7" << "7" << "-2.5";
}

void TestStockLedger::documentEffects()
{
    QFETCH(int, kind);
    QFETCH(int, rob);
    QFETCH(QString, screwInA);
    QFETCH(QString, screwInB);
    QFETCH(QString, nutInA);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    StockLedger ledger(db);
    // Only kind 21 gets a source warehouse; every other kind passes 0.
    storeDocument(db, 1, kind, rob, WarehouseA, {{Screw, "3"}, {Screw, "4"}, {Nut, "2.5"}}, kind == 21 ? WarehouseB : 0);
    ledger.apply(1);
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), screwInA);
    QCOMPARE(balanceText(ledger, Screw, WarehouseB), screwInB);
    QCOMPARE(balanceText(ledger, Nut, WarehouseA), nutInA);
    // Screw and nut in A make 2 rows; a transfer also writes both items in B, making 4, though the
    // nut in B is not compared.
    QCOMPARE(balanceRows(db), kind == 21 ? 4 : 2);
}

void TestStockLedger::reverseTakesTheStoredEffectOut()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    StockLedger ledger(db);
    storeDocument(db, 1, 1, 1, WarehouseA, {{Screw, "10"}});
    ledger.apply(1);
    storeDocument(db, 2, 1, 1, WarehouseA, {{Screw, "5"}});
    ledger.apply(2);
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("15"));

    // The second receipt is rewritten: 12 units into warehouse B instead.
    {
        // reverse takes out the effect of the lines as stored, so it runs before they are deleted;
        // the undo, the rewrite and the new apply commit together.
        TransactionGuard rewrite(db);
        ledger.reverse(2);
        Sql::exec(db, QStringLiteral("DELETE FROM CK_StockBillEntry WHERE FInterID = 2"));
        Sql::exec(db, QStringLiteral("UPDATE CK_StockBill SET ckid = ? WHERE FInterID = 2"), {WarehouseB});
        Sql::insert(db, QStringLiteral("CK_StockBillEntry"),
                    {{QStringLiteral("FInterID"), 2}, {QStringLiteral("FEntryID"), 1}, {QStringLiteral("FItemID"), Screw},
                     {QStringLiteral("FQty"), QStringLiteral("12")}});
        ledger.apply(2);
        rewrite.commit();
    }
    // A keeps only document 1's 10 (15 - 5), and B gets the rewritten 12.
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("10"));
    QCOMPARE(balanceText(ledger, Screw, WarehouseB), QStringLiteral("12"));
}

void TestStockLedger::balancesRoundToFourPlacesAndZeroIsZero()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    StockLedger ledger(db);
    // 1.23456 + 1.00001 = 2.23457, shown as 2.2346; rounding each addend first (1.2346 + 1.0000)
    // gives the same.
    ledger.add(Screw, WarehouseA, *Decimal::fromText(u"1.23456"));
    ledger.add(Screw, WarehouseA, *Decimal::fromText(u"1.00001"));
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("2.2346"));
    // The stored FQty text must not use exponent notation.
    QCOMPARE(Sql::rows(db, QStringLiteral("SELECT FQty FROM CK_ICInventory")).first().text(QStringLiteral("FQty")).contains(QLatin1Char('e')),
             false);

    // 0.1 + 0.2 - 0.3 is exactly zero in decimal, so the balance must be zero and not a tiny
    // remainder that the non-zero filter below would still list.
    for (const char *step : {"0.1", "0.2", "-0.3"})
        ledger.add(Nut, WarehouseA, *Decimal::fromText(QString::fromLatin1(step)));
    QVERIFY(ledger.balance(Nut, WarehouseA).isZero());
    // The stock query lists balances that are not zero; this one must not appear.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CK_ICInventory WHERE FItemID = ? AND FQty <> 0"), {Nut}).toInt(), 0);
}

void TestStockLedger::twoStationsAddAtOnceExactly()
{
    TEST_DATABASE(database);
    constexpr int Rounds = 60;
    const DatabaseConfig config = database.config();
    // The inner block ends the QSqlDatabase handle before removeDatabase, which Qt requires for
    // the connection to be removed.
    const auto station = [config](int sign) {
        const QString name = QStringLiteral("station-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase db = ConnectionFactory::openBusiness(config, name);
            StockLedger ledger(db);
            for (int round = 0; round < Rounds; ++round) {
                // Both pairs in every write, so the two stations contend for the same rows.
                TransactionGuard write(db);
                // Sign 1 adds 60 × 0.0001 = 0.006 and sign 3 adds 60 × 0.0003 = 0.018, so exact
                // sums give 0.024; the nut gets 2 × 60 × 1.5 = 180. A lost update shows as a
                // smaller value.
                ledger.add(Screw, WarehouseA, *Decimal::fromText(u"0.0001") * Decimal(sign));
                ledger.add(Nut, WarehouseA, *Decimal::fromText(u"1.5"));
                write.commit();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    QString failure;
    // Exceptions are caught inside the thread, because one escaping a std::thread ends the
    // program; the message is kept and checked after both joins.
    const auto guarded = [&](int sign) {
        try {
            station(sign);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    };
    std::thread first(guarded, 1);
    std::thread second(guarded, 3);
    first.join();
    second.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const StockLedger ledger(database.db());
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("0.024"));
    QCOMPARE(balanceText(ledger, Nut, WarehouseA), QStringLiteral("180"));
}

void TestStockLedger::rebuildEqualsAppliedEffects()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    StockLedger ledger(db);
    storeDocument(db, 1, 1, 1, WarehouseA, {{Screw, "10.125"}, {Nut, "4"}});
    storeDocument(db, 2, 1, -1, WarehouseA, {{Screw, "5"}});
    // Screw in A: 10.125 - 5 - 3 = 2.125; in B: 3 - 1.0625 = 1.9375. Nut in A: 4 - 4 = 0; in B the
    // expected 4.5 means the kind 41 line with rob -1 adds 0.5.
    storeDocument(db, 3, 21, 1, WarehouseB, {{Screw, "3"}, {Nut, "4"}}, WarehouseA);
    storeDocument(db, 4, 30, 1, WarehouseB, {{Screw, "1.0625"}});
    storeDocument(db, 5, 41, -1, WarehouseB, {{Nut, "0.5"}});
    for (int id = 1; id <= 5; ++id)
        ledger.apply(id);
    // Only non-zero rows are compared, so the zero nut row in A does not set the applied list
    // apart from the rebuilt one.
    const QString read = QStringLiteral("SELECT FItemID, FStockID, FQty FROM CK_ICInventory WHERE FQty <> 0 ORDER BY FItemID, FStockID");
    QStringList applied;
    for (const Sql::Row &row : Sql::rows(db, read))
        applied << QStringLiteral("%1/%2=%3").arg(row.integer(QStringLiteral("FItemID"))).arg(row.integer(QStringLiteral("FStockID")))
                       .arg(NumberText::balance(row.decimalOrZero(QStringLiteral("FQty"))));
    // The nut left warehouse A entirely: its zero row stays until the rebuild.
    QCOMPARE(balanceRows(db), 4);

    ledger.rebuild();
    QStringList rebuilt;
    for (const Sql::Row &row : Sql::rows(db, read))
        rebuilt << QStringLiteral("%1/%2=%3").arg(row.integer(QStringLiteral("FItemID"))).arg(row.integer(QStringLiteral("FStockID")))
                       .arg(NumberText::balance(row.decimalOrZero(QStringLiteral("FQty"))));
    QCOMPARE(rebuilt, applied);
    QCOMPARE(rebuilt, (QStringList{QStringLiteral("101/201=2.125"), QStringLiteral("101/202=1.9375"),
                                   QStringLiteral("102/202=4.5")}));
    // The rebuild wrote no row for the zero balance: 3 rows instead of 4.
    QCOMPARE(balanceRows(db), 3);
}

// An imported database may hold quantities finer than the four decimals the
// grid takes: every line counts rounded to four places, whether a save
// applies it or the rebuild adds it up.
void TestStockLedger::finerImportedQuantitiesCountAlikeOnSaveAndRebuild()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    StockLedger ledger(db);
    // Each line counts rounded on its own, so two 0.00003 screw lines give 0, although their sum
    // 0.00006 would round to 0.0001. The nut is 2.0001 - 1.0000 = 1.0001, where the unrounded
    // 1.00002 would give 1.
    storeDocument(db, 1, 1, 1, WarehouseA, {{Screw, "0.00003"}});
    storeDocument(db, 2, 1, 1, WarehouseA, {{Screw, "0.00003"}, {Nut, "2.00006"}});
    storeDocument(db, 3, 30, 1, WarehouseA, {{Nut, "1.00004"}});
    for (int id = 1; id <= 3; ++id)
        ledger.apply(id);
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("0"));
    QCOMPARE(balanceText(ledger, Nut, WarehouseA), QStringLiteral("1.0001"));

    ledger.rebuild();
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("0"));
    QCOMPARE(balanceText(ledger, Nut, WarehouseA), QStringLiteral("1.0001"));
}

void TestStockLedger::failingRebuildKeepsOldBalances()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    StockLedger ledger(db);
    storeDocument(db, 1, 1, 1, WarehouseA, {{Screw, "10"}});
    ledger.apply(1);
    // The engine refuses the balance of one material half-way through the rebuild.
    storeDocument(db, 2, 1, 1, WarehouseB, {{Refused, "3"}});
    refuseBalancesOf(db, Refused);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ledger.rebuild());
    // The one old row and its 10 remain, so the rebuild's work up to the refused insert is undone
    // together with it.
    QCOMPARE(balanceRows(db), 1);
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("10"));
}

// A station that saves a new material and warehouse pair while the rebuild
// runs would insert the balance row the rebuild inserts next. The rebuild
// locks the balances: the save waits for it, then adds its own effect.
void TestStockLedger::saveDuringARebuildWaitsForIt()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    if (db.driverName() == QLatin1String("QSQLITE"))
        QSKIP("SQLite's write lock already makes every writer wait for the rebuild's transaction");
    StockLedger ledger(db);
    storeDocument(db, 1, 1, 1, WarehouseA, {{Screw, "10"}});
    ledger.apply(1);
    // The nut exists before the transaction starts, so the station's storeDocument finds it and
    // adds no material of its own.
    TestDatabase::addBareMaterials(db, {Nut});

    // The rebuild has run but not yet committed.
    TransactionGuard rebuilding(db);
    ledger.rebuild();

    std::atomic<bool> saved = false;
    QString failure;
    const DatabaseConfig config = database.config();
    // The station saves a new pair (nut in B) on its own connection; saved turns true only after
    // the save has finished or failed.
    std::thread station([&] {
        const QString name = QStringLiteral("station-") + QUuid::createUuid().toString(QUuid::Id128);
        try {
            QSqlDatabase other = ConnectionFactory::openBusiness(config, name);
            {
                TransactionGuard save(other);
                storeDocument(other, 2, 1, 1, WarehouseB, {{Nut, "4"}});
                StockLedger(other).apply(2);
                save.commit();
            }
            other.close();
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        QSqlDatabase::removeDatabase(name);
        saved = true;
    });
    const auto stationWaits = [&] {
        // Inside a transaction the server keeps showing the activity it read first.
        Sql::scalar(db, QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                              "AND wait_event_type = 'Lock'"))
                   .toInt()
               > 0;
    };
    // Waits up to 20 s until the save is done or some session on this database waits on a lock.
    // savedMeanwhile is read before the commit, so a save that got past the rebuild is caught.
    const bool waited = QTest::qWaitFor([&] { return saved || stationWaits(); }, 20000);
    const bool savedMeanwhile = saved;
    rebuilding.commit();
    station.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(waited);
    QVERIFY2(!savedMeanwhile, "the save went through while the rebuild was still running");
    QCOMPARE(balanceText(ledger, Screw, WarehouseA), QStringLiteral("10"));
    QCOMPARE(balanceText(ledger, Nut, WarehouseB), QStringLiteral("4"));
    ledger.rebuild();
    QCOMPARE(balanceText(ledger, Nut, WarehouseB), QStringLiteral("4"));
    // Two rows, screw in A and nut in B: the save's effect survived the first rebuild's commit and
    // agrees with a fresh rebuild.
    QCOMPARE(balanceRows(db), 2);
}

QTEST_GUILESS_MAIN(TestStockLedger)
#include "tst_stockledger.moc"
