/*
 * Tests the engine that suggests a unit price for a document line, and a cost price. The price can
 * come from a configured table column, from the latest purchase receipt, or from a material's
 * moving weighted average in a warehouse. Each test builds a fresh database, sets the price source
 * of a document kind in CK_djsz, and writes documents through Builders. It then compares the
 * engine's Suggestion outcome and text. AverageFixture is shared by the warehouse tests, and
 * errorOf turns a DatabaseError into its message so refusals are compared as text.
 */
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "documents/priceengine.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using Outcome = PriceEngine::Suggestion::Outcome;

namespace {

// The engine matches this costing method name exactly: otherCostingMethodsChangeNothing shows that
// a leading or trailing blank no longer counts as it.
const QString MovingAverage = QStringLiteral("移动加权平均法");
// Every movement written by record carries this date, so the averages here never depend on date
// order.
const QDate Day(2026, 3, 2);

// Production issues suggest by costing method, sales issues the material's
// selling price (the starting settings).
constexpr int ByCostingMethod = DocumentBuilder::ProductionIssue;
constexpr int BySellingPrice = DocumentBuilder::SalesIssue;

// A material costed by moving average in a warehouse, with a second
// warehouse and material beside them.
struct AverageFixture
{
    // The initializer list builds the records from make, which works only because make is declared
    // before them below.
    explicit AverageFixture(const QSqlDatabase &db)
        : make(db),
          item(make.material(QStringLiteral("01.001"), {.costingMethod = MovingAverage})),
          otherItem(make.material(QStringLiteral("01.002"), {.costingMethod = MovingAverage})),
          store(make.warehouse(QStringLiteral("01"))),
          otherStore(make.warehouse(QStringLiteral("02"))),
          engine(db)
    {
    }

    // One movement written as "<what> <quantity> <price>":
    //   in / out     a purchase receipt / production issue of the warehouse
    //   red-in       a red purchase receipt of the warehouse
    //   from-other   a transfer from the other warehouse into this one
    //   to-other     a transfer from this warehouse to the other one
    //   red-to-other a red transfer from this warehouse to the other one
    //   other-in     a purchase receipt of the other warehouse
    //   other-item   a purchase receipt of another material in the warehouse
    void record(const QString &movement)
    {
        // The movement must have three space-separated parts, because at(1) and at(2) are read
        // unchecked; a trailing space gives an empty third part, which becomes a line without a
        // price.
        const QStringList parts = movement.split(QLatin1Char(' '));
        const QString &what = parts.at(0);
        const QString &quantity = parts.at(1);
        const QString &price = parts.at(2);
        // On an unknown word QFAIL marks the running test failed and returns from record only.
        if (what == QLatin1String("in"))
            make.receipt(Day).warehouse(store).line(item, quantity, price).save();
        else if (what == QLatin1String("red-in"))
            make.receipt(Day).warehouse(store).red().line(item, quantity, price).save();
        else if (what == QLatin1String("out"))
            make.issue(DocumentBuilder::ProductionIssue, Day).warehouse(store).line(item, quantity, price).save();
        else if (what == QLatin1String("from-other"))
            make.transfer(Day).from(otherStore).to(store).line(item, quantity, price).save();
        else if (what == QLatin1String("to-other"))
            make.transfer(Day).from(store).to(otherStore).line(item, quantity, price).save();
        else if (what == QLatin1String("red-to-other"))
            make.transfer(Day).from(store).to(otherStore).red().line(item, quantity, price).save();
        else if (what == QLatin1String("other-in"))
            make.receipt(Day).warehouse(otherStore).line(item, quantity, price).save();
        else if (what == QLatin1String("other-item"))
            make.receipt(Day).warehouse(store).line(otherItem, quantity, price).save();
        else
            QFAIL(qPrintable(QStringLiteral("unknown movement ") + movement));
    }

    // Must stay the first member, since the records after it are created through it in the
    // constructor.
    Builders make;
    Builders::Record item;
    Builders::Record otherItem;
    Builders::Record store;
    Builders::Record otherStore;
    // The tests record movements after constructing this engine and still expect them counted.
    PriceEngine engine;
};

// The column name is spliced in with arg because an identifier cannot be bound, while the source
// and kind are bound values. A source of 0 means none; other values are ids of CK_djsjly catalogue
// rows.
void setSource(const QSqlDatabase &db, int kind, const QString &column, int source)
{
    Sql::exec(db, QStringLiteral("UPDATE CK_djsz SET %1 = ? WHERE djtype = ?").arg(column), {source, kind});
}

// Returns an empty string when call does not throw, so a comparison with an expected message fails
// instead of passing; exceptions of other types propagate.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DatabaseError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

class TestPriceEngine : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs every test once per global data row added here.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void noSourceSuggestsNothing();
    void tableLookUp();
    void lastPurchasePrice();
    void badCatalogueRowIsRefused_data();
    void badCatalogueRowIsRefused();
    void missingSettingsOrSource();
    void otherCostingMethodsChangeNothing_data();
    void otherCostingMethodsChangeNothing();
    void movingAverageNeedsAWarehouse();
    void movingAverage_data();
    void movingAverage();
    void transferLeavesAtTheIssuingAverage_data();
    void transferLeavesAtTheIssuingAverage();
    void costPriceFollowsItsOwnSource();
};

void TestPriceEngine::noSourceSuggestsNothing()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Builders make(db);
    const auto item = make.material(QStringLiteral("01.001"), {.sellingPrice = QStringLiteral("9.5")});
    setSource(db, BySellingPrice, QStringLiteral("slly"), 0);

    // The source is 0 yet the material has a selling price of 9.5: the outcome is still Price, but
    // with empty text, not NoChange.
    const PriceEngine::Suggestion suggestion = PriceEngine(db).getprice(BySellingPrice, item, 0);
    QCOMPARE(suggestion.outcome, Outcome::Price);
    QCOMPARE(suggestion.text, QString());
}

void TestPriceEngine::tableLookUp()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Builders make(db);
    const auto priced = make.material(QStringLiteral("01.001"), {.sellingPrice = QStringLiteral("1234.5678")});
    const auto whole = make.material(QStringLiteral("01.002"), {.sellingPrice = QStringLiteral("12")});
    const auto unpriced = make.material(QStringLiteral("01.003"));
    const PriceEngine engine(db);

    // Exact, without grouping or padding: the amount calculation reads it back.
    QCOMPARE(engine.getprice(BySellingPrice, priced, 0).text, QStringLiteral("1234.5678"));
    QCOMPARE(engine.getprice(BySellingPrice, whole, 0).text, QStringLiteral("12"));
    const PriceEngine::Suggestion none = engine.getprice(BySellingPrice, unpriced, 0);
    QCOMPARE(none.outcome, Outcome::Price);
    QCOMPARE(none.text, QString());
    // An item id with no material row gives empty text rather than an error.
    QCOMPARE(engine.getprice(BySellingPrice, 987654, 0).text, QString());
}

void TestPriceEngine::lastPurchasePrice()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    AverageFixture f(db);
    // Saved in the order 3/1, 3/9, 3/5 (other warehouse), 3/10 (red).
    f.make.receipt(QDate(2026, 3, 1)).warehouse(f.store).line(f.item, "1", "3.10").save();
    f.make.receipt(QDate(2026, 3, 9)).warehouse(f.store).line(f.item, "1", "4.25").save();
    f.make.receipt(QDate(2026, 3, 5)).warehouse(f.otherStore).line(f.item, "1", "3.80").save();
    // This receipt is the latest, but it is red and must be skipped. The 3.80 receipt was saved
    // last, but it is dated earlier and in the other warehouse, so 4.25 must win.
    f.make.receipt(QDate(2026, 3, 10)).warehouse(f.store).red().line(f.item, "1", "9").save();

    // Purchase receipts suggest the price of the latest blue purchase receipt.
    QCOMPARE(f.engine.getprice(DocumentBuilder::PurchaseReceipt, f.item, f.store).text, QStringLiteral("4.25"));
    // otherItem has no receipts at all, which gives empty text.
    QCOMPARE(f.engine.getprice(DocumentBuilder::PurchaseReceipt, f.otherItem, f.store).text, QString());
}

void TestPriceEngine::badCatalogueRowIsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("priceColumn");
    QTest::addColumn<QString>("itemColumn");
    // Each row points the catalogue at a missing name or smuggles SQL into a column. All of them
    // must be refused with the same message before anything runs.
    QTest::newRow("no such table") << "ck_nosuchprices" << "LSPrice" << "FItemID";
    QTest::newRow("no such price column") << "ta_lb_wl" << "fnosuchprice" << "FItemID";
    QTest::newRow("no such item column") << "ta_lb_wl" << "LSPrice" << "fnosuchitem";
    QTest::newRow("column of another table") << "ta_lb_ck" << "LSPrice" << "FItemID";
    QTest::newRow("statement in the column") << "ta_lb_wl" << "0 FROM ta_lb_ck; DELETE FROM ta_lb_wl" << "FItemID";
    QTest::newRow("expression in the column") << "ta_lb_wl" << "LSPrice*0+1" << "FItemID";
    QTest::newRow("condition in the item column") << "ta_lb_wl" << "LSPrice" << "FItemID=FItemID or 1";
    QTest::newRow("empty") << "" << "" << "";
}

void TestPriceEngine::badCatalogueRowIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, priceColumn);
    QFETCH(QString, itemColumn);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Builders make(db);
    const auto item = make.material(QStringLiteral("01.001"), {.sellingPrice = QStringLiteral("9.5")});
    // The fname value reappears quoted in the refusal message.
    Sql::insert(db, QStringLiteral("CK_djsjly"),
                {{QStringLiteral("id"), 50},
                 {QStringLiteral("fname"), QStringLiteral("旧价格表")},
                 {QStringLiteral("lytable"), table},
                 {QStringLiteral("lylbl"), priceColumn},
                 {QStringLiteral("lywhere"), itemColumn}});
    setSource(db, BySellingPrice, QStringLiteral("slly"), 50);

    const QString message = errorOf([&] { PriceEngine(db).getprice(BySellingPrice, item, 0); });
    QCOMPARE(message, QStringLiteral("价格来源“旧价格表”指向的表或字段不存在。"));
    // The one material row is still there, so the DELETE in the statement row never ran.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl")).toInt(), 1);
}

void TestPriceEngine::missingSettingsOrSource()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Builders make(db);
    const auto item = make.material(QStringLiteral("01.001"));
    const PriceEngine engine(db);

    // Kind 77 has no CK_djsz row, and the message names the kind.
    QCOMPARE(errorOf([&] { engine.getprice(77, item, 0); }), QStringLiteral("单据类型 77 没有价格设置。"));

    // Source 42 has no catalogue row, and the message names the id.
    setSource(db, BySellingPrice, QStringLiteral("slly"), 42);
    QCOMPARE(errorOf([&] { engine.getprice(BySellingPrice, item, 0); }),
             QStringLiteral("价格来源 42 在价格来源目录中不存在。"));
}

void TestPriceEngine::otherCostingMethodsChangeNothing_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("first in first out") << QStringLiteral("先进先出法");
    QTest::newRow("none") << QString();
    QTest::newRow("blank before") << QStringLiteral(" 移动加权平均法");
    QTest::newRow("blank after") << QStringLiteral("移动加权平均法 ");
}

void TestPriceEngine::otherCostingMethodsChangeNothing()
{
    QFETCH(QString, method);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Builders make(db);
    const auto item = make.material(QStringLiteral("01.001"), {.costingMethod = method});
    const auto store = make.warehouse(QStringLiteral("01"));
    make.receipt(Day).warehouse(store).line(item, "10", "5").save();

    // Even without a warehouse: the costing method is asked first.
    for (const int warehouse : {int(store), 0}) {
        const PriceEngine::Suggestion suggestion = PriceEngine(db).getprice(ByCostingMethod, item, warehouse);
        QCOMPARE(suggestion.outcome, Outcome::NoChange);
        QCOMPARE(suggestion.text, QString());
    }
}

void TestPriceEngine::movingAverageNeedsAWarehouse()
{
    TEST_DATABASE(database);
    AverageFixture f(database.db());
    f.record(QStringLiteral("in 10 5"));
    QCOMPARE(f.engine.getprice(ByCostingMethod, f.item, 0).outcome, Outcome::NoWarehouse);
    // For a transfer the two warehouses are issuing and receiving; both are 0 here.
    QCOMPARE(f.engine.getprice(DocumentBuilder::Transfer, f.item, 0, 0).outcome, Outcome::NoWarehouse);
}

void TestPriceEngine::movingAverage_data()
{
    QTest::addColumn<QStringList>("movements");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("price");

    // Receipts 50 + 70 over 20; the issue takes out 5 × 6 = 30, leaving 15 and 90, so the average
    // is 6.
    QTest::newRow("receipts then an issue") << QStringList{"in 10 5", "in 10 7", "out 5 6"} << "15" << "90" << "6";
    // Zero quantity gives the text "0" instead of dividing, even though value -20 remains.
    QTest::newRow("nothing left, value left") << QStringList{"in 10 5", "out 10 7"} << "0" << "-20" << "0";
    QTest::newRow("no movements") << QStringList{} << "0" << "0" << "0";
    QTest::newRow("red receipt") << QStringList{"in 20 5", "red-in 10 5"} << "10" << "50" << "5";
    // Transfers in count like receipts: 10 + 18 = 28 over 10 gives 2.8.
    QTest::newRow("only transferred in") << QStringList{"from-other 4 2.5", "from-other 6 3"} << "10" << "28" << "2.8";
    QTest::newRow("transferred out") << QStringList{"in 10 4", "in 10 6", "to-other 5 5"} << "15" << "75" << "5";
    // Red: the goods come back at the transfer's price, quantity and value alike.
    QTest::newRow("red transfer out") << QStringList{"in 10 4", "in 10 6", "red-to-other 5 8"} << "25" << "140" << "5.6";
    QTest::newRow("other warehouse and material apart")
        << QStringList{"in 10 7", "other-in 10 5", "other-item 10 1"} << "10" << "70" << "7";
    // The empty price adds quantity but no value: 50 over 20 gives 2.5.
    QTest::newRow("line without a price") << QStringList{"in 10 5", "in 10 -"} << "20" << "50" << "2.5";
    QTest::newRow("grouping never written") << QStringList{"in 2 1234.5"} << "2" << "2469" << "1234.5";
    QTest::newRow("two places") << QStringList{"in 1 1000", "in 1 1469.14"} << "2" << "2469.14" << "1234.57";
    QTest::newRow("whole") << QStringList{"in 3 12"} << "3" << "36" << "12";
    // 2 / 4 is written without a leading zero.
    QTest::newRow("below one") << QStringList{"in 4 0.5"} << "4" << "2" << ".5";
    // 1 / 8 = 0.125 rounds half up to two places.
    QTest::newRow("half rounds up") << QStringList{"in 8 0.125"} << "8" << "1" << ".13";
    // 1 / 1000 rounds to 0.00 and gives empty text, unlike the "0" of zero quantity.
    QTest::newRow("rounds to nothing") << QStringList{"in 1000 0.001"} << "1000" << "1" << "";
    // The value 1.00008 is summed first and then kept at four places, giving 1.0001; rounding each
    // line would give 1. Then 1.0001 / 3 gives .33.
    QTest::newRow("sums at four places") << QStringList{"in 1 0.00004", "in 1 0.00004", "in 1 1"} << "3" << "1.0001"
                                         << ".33";
    // Just below a half cent: exact division, not ten places first.
    QTest::newRow("just below a half") << QStringList{"in 2000001 1.005", "in 1 0.9999", "out 1 1"} << "2000001"
                                       << "2010001.0049" << "1";
    // 50 − 120 leaves −10 and −70; the average of 7 is still taken from the two negatives.
    QTest::newRow("negative stock") << QStringList{"in 10 5", "out 20 6"} << "-10" << "-70" << "7";
}

void TestPriceEngine::movingAverage()
{
    QFETCH(QStringList, movements);
    QFETCH(QString, quantity);
    QFETCH(QString, value);
    QFETCH(QString, price);
    TEST_DATABASE(database);
    AverageFixture f(database.db());
    // Turns the "-" placeholder into an empty price.
    for (const QString &movement : movements)
        f.record(QString(movement).replace(QLatin1String(" -"), QLatin1String(" ")));

    const PriceEngine::Average average = f.engine.movingAverage(f.item, f.store);
    // The quantity and value are compared as exact decimals, not as text.
    QCOMPARE(average.quantity, *Decimal::fromText(quantity));
    QCOMPARE(average.value, *Decimal::fromText(value));
    const PriceEngine::Suggestion suggestion = f.engine.getprice(ByCostingMethod, f.item, f.store);
    QCOMPARE(suggestion.outcome, Outcome::Price);
    QCOMPARE(suggestion.text, price);
}

void TestPriceEngine::transferLeavesAtTheIssuingAverage_data()
{
    QTest::addColumn<QStringList>("issuing");   // movements of warehouse 01
    QTest::addColumn<QStringList>("receiving"); // movements of warehouse 02
    QTest::addColumn<bool>("issuingChosen");
    QTest::addColumn<QString>("price");
    QTest::newRow("issuing average") << QStringList{"in 10 5"} << QStringList{"in 10 9"} << true << "5";
    QTest::newRow("first transfer from an empty warehouse") << QStringList{} << QStringList{"in 10 9"} << true << "9";
    // The issuing warehouse has moved the item and now holds 0, so its own 0 is used instead of
    // falling back to the receiving warehouse.
    QTest::newRow("issuing emptied: its own zero") << QStringList{"in 10 5", "out 10 5"} << QStringList{"in 10 9"} << true
                                                   << "0";
    // Without an issuing warehouse the receiving warehouse's average of 9 is suggested.
    QTest::newRow("no issuing warehouse") << QStringList{"in 10 5"} << QStringList{"in 10 9"} << false << "9";
    QTest::newRow("neither has moved it") << QStringList{} << QStringList{} << true << "0";
}

void TestPriceEngine::transferLeavesAtTheIssuingAverage()
{
    QFETCH(QStringList, issuing);
    QFETCH(QStringList, receiving);
    QFETCH(bool, issuingChosen);
    QFETCH(QString, price);
    TEST_DATABASE(database);
    AverageFixture f(database.db());
    for (const QString &movement : issuing)
        f.record(movement);
    for (const QString &movement : receiving)
        f.record(QStringLiteral("other-") + movement);

    const int from = issuingChosen ? f.store.id : 0;
    // The receiving warehouse is always the other one; only the issuing side varies.
    const PriceEngine::Suggestion suggestion = f.engine.getprice(DocumentBuilder::Transfer, f.item, from, f.otherStore);
    QCOMPARE(suggestion.outcome, Outcome::Price);
    QCOMPARE(suggestion.text, price);
}

void TestPriceEngine::costPriceFollowsItsOwnSource()
{
    TEST_DATABASE(database);
    AverageFixture f(database.db());
    // The selling price of 20 is written straight into the material row.
    Sql::update(database.db(), QStringLiteral("ta_lb_wl"), {{QStringLiteral("LSPrice"), QStringLiteral("20")}},
                QStringLiteral("FItemID = ?"), {f.item.id});
    f.record(QStringLiteral("in 10 5"));
    f.record(QStringLiteral("in 10 7"));

    // The sales issue: selling price from the material, cost by its average.
    QCOMPARE(f.engine.getprice(DocumentBuilder::SalesIssue, f.item, f.store).text, QStringLiteral("20"));
    // Receipts 50 + 70 over 20 give a cost of 6, independent of the selling-price source.
    QCOMPARE(f.engine.getcbprice(DocumentBuilder::SalesIssue, f.item, f.store).text, QStringLiteral("6"));
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPriceEngine)
#include "tst_priceengine.moc"
