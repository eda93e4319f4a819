/*
 * Checks that the test builders write master records, stock bills and users the way the program
 * itself stores them, so other tests can build on them. smallCompany builds a material tree, two
 * warehouses and a supplier, then saves receipts, a transfer, a sales issue and a stock-take loss.
 * It compares the raw rows of ta_Item, ta_lb_wl, CK_StockBill, CK_StockBillEntry and
 * CK_ICInventory with expected text lines. It then rebuilds the ledger through StockLedger and
 * requires the same balances, so the balances kept while saving match a full recount.
 * userLogsInWithItsGrants creates a user with two grants, logs in through UserStore and reads the
 * grant rows back. Each slot runs once for each engine row that initTestCase_data adds.
 */
#include "data/decimal.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/userstore.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QTest>
#include <stdexcept>

// The builders that other tests stand on write what the program writes.
class TestBuilders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void smallCompany();
    void userLogsInWithItsGrants();
};

namespace {

using Class = Builders::MasterClass;

// Turns machine text into an expected value. The optional is dereferenced unchecked, so the
// literal must be a valid decimal.
Decimal dec(const char *text)
{
    return *Decimal::fromText(QString::fromLatin1(text));
}

// "number level parent-number detail full-name" of every record of a class, by code.
QStringList tree(const QSqlDatabase &db, Builders::MasterClass masterClass)
{
    QStringList lines;
    // The self-join on FParentID gives each record its parent's code; a top-level record has no
    // match and shows as "-". Sorting by code puts each group before its children, e.g. 01, 01.01,
    // 01.01.001.
    const Sql::Rows rows = Sql::rows(db,
                                     QStringLiteral("SELECT i.FNumber, i.FLevel, p.FNumber AS parent, i.FDetail, i.FFullName "
                                                    "FROM ta_Item i LEFT JOIN ta_Item p ON p.FItemID = i.FParentID "
                                                    "WHERE i.FItemClassID = ? ORDER BY i.FNumber"),
                                     {int(masterClass)});
    for (const Sql::Row &row : rows) {
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(row.text(QStringLiteral("FNumber")))
                     .arg(row.integer(QStringLiteral("FLevel")))
                     .arg(row.isNull(QStringLiteral("parent")) ? QStringLiteral("-") : row.text(QStringLiteral("parent")))
                     .arg(row.boolean(QStringLiteral("FDetail")) ? QStringLiteral("detail") : QStringLiteral("group"))
                     .arg(row.text(QStringLiteral("FFullName")));
    }
    return lines;
}

// "item warehouse quantity" of every stored balance.
QStringList balances(const QSqlDatabase &db)
{
    QStringList lines;
    // Ordering by item, then warehouse, makes the list comparable with a fixed expected list. A
    // NULL quantity prints as 0 through decimalOrZero.
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT FItemID, FStockID, FQty FROM CK_ICInventory "
                                                            "ORDER BY FItemID, FStockID"))) {
        lines << QStringLiteral("%1 %2 %3")
                     .arg(row.integer(QStringLiteral("FItemID")))
                     .arg(row.integer(QStringLiteral("FStockID")))
                     .arg(row.decimalOrZero(QStringLiteral("FQty")).toString());
    }
    return lines;
}

} // namespace

void TestBuilders::smallCompany()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Builders make(db);

    // Only the top group is made by hand. Saving 01.01.001 adds the missing level 01.01 itself,
    // with its code as its name, as the expected tree shows.
    make.group(Class::Material, QStringLiteral("01"), QStringLiteral("五金"));
    const auto screw = make.material(QStringLiteral("01.01.001"),
                                     {.name = QStringLiteral("螺丝"), .sizeAndModel = QStringLiteral("M6×20"),
                                      .unit = QStringLiteral("个"), .sellingPrice = QStringLiteral("0.35"),
                                      .maximumStock = QStringLiteral("500"), .costingMethod = QStringLiteral("移动加权平均法")});
    const auto nut = make.material(QStringLiteral("01.01.002"), {.name = QStringLiteral("螺母")});
    // Saved as a material, 02 becomes a group once 02.001 is saved beneath it. The tree lists it
    // as a group and it keeps no ta_lb_wl row.
    const auto glue = make.material(QStringLiteral("02"), {.name = QStringLiteral("胶水")});
    make.material(QStringLiteral("02.001"), {.name = QStringLiteral("白胶")});
    const auto rawStore = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料库")});
    const auto goodsStore = make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品库")});
    const auto supplier = make.supplier(QStringLiteral("01"), {.name = QStringLiteral("华东五金")});

    // Full names join the names of every level with "_". The level counts the dotted parts:
    // 01.01.001 is level 3 under 01.01.
    QCOMPARE(tree(db, Class::Material),
             (QStringList{QStringLiteral("01 1 - group 五金"), QStringLiteral("01.01 2 01 group 五金_01.01"),
                          QStringLiteral("01.01.001 3 01.01 detail 五金_01.01_螺丝"),
                          QStringLiteral("01.01.002 3 01.01 detail 五金_01.01_螺母"), QStringLiteral("02 1 - group 胶水"),
                          QStringLiteral("02.001 2 02 detail 胶水_白胶")}));
    QCOMPARE(tree(db, Class::Warehouse), (QStringList{QStringLiteral("01 1 - detail 原料库"), QStringLiteral("02 1 - detail 成品库")}));
    // One key space for every class; only detail records have a detail row.
    QCOMPARE(supplier.id, goodsStore.id + 1);
    // The supplier lives in the same ta_Item table, told apart only by FItemClassID 4.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FItemClassID FROM ta_Item WHERE FItemID = ?"), {supplier.id}).toInt(), 4);
    // Three detail materials get a detail row: screw, nut and 02.001. The groups 01, 01.01 and 02
    // get none.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl")).toInt(), 3);
    QVERIFY(!Sql::exists(db, QStringLiteral("SELECT * FROM ta_lb_wl WHERE FItemID = ?"), {glue.id}));
    const Sql::Row screwDetail =
        *Sql::firstRow(db, QStringLiteral("SELECT * FROM ta_lb_wl WHERE FItemID = ?"), {screw.id});
    QCOMPARE(screwDetail.text(QStringLiteral("FNumber")), QStringLiteral("01.01.001"));
    QCOMPARE(screwDetail.text(QStringLiteral("FFullName")), QStringLiteral("五金_01.01_螺丝"));
    QCOMPARE(screwDetail.text(QStringLiteral("fgg")), QStringLiteral("M6×20"));
    QCOMPARE(screwDetail.text(QStringLiteral("fdw")), QStringLiteral("个"));
    QCOMPARE(screwDetail.decimal(QStringLiteral("LSPrice")), dec("0.35"));
    QCOMPARE(screwDetail.decimal(QStringLiteral("fmax")), dec("500"));
    // fmin was never given, so it stays NULL rather than zero.
    QVERIFY(screwDetail.isNull(QStringLiteral("fmin")));
    QCOMPARE(screwDetail.text(QStringLiteral("fcbsf")), QStringLiteral("移动加权平均法"));

    const QDate december(2026, 12, 1);
    // The two-line receipt becomes bill 1; its per-line amounts are checked in the entry list
    // below.
    const int blue = make.receipt(december)
                         .warehouse(rawStore)
                         .partner(supplier)
                         .line(screw, QStringLiteral("10"), QStringLiteral("0.35"))
                         .line(nut, QStringLiteral("4.5"), QStringLiteral("0.333"))
                         .save();
    // red() stores FROB -1 with a positive quantity, and the balances below take it back out of
    // the warehouse: 10 - 2.5.
    const int red = make.receipt(december.addDays(1)).warehouse(rawStore).line(screw, QStringLiteral("2.5"), QStringLiteral("0.35")).red().save();
    // An explicit number is kept as given. The next automatic number then continues after it, so
    // the following receipt gets WIN0000010 rather than WIN0000003.
    make.receipt(december.addDays(1)).warehouse(rawStore).number(QStringLiteral("WIN0000009")).line(nut, QStringLiteral("1")).save();
    make.receipt(december.addDays(1)).warehouse(rawStore).line(nut, QStringLiteral("0.5")).save();
    // The transfer stores the receiving warehouse in ckid and the sending one in ykid, as expected
    // header 5 shows.
    const int transfer = make.transfer(december.addDays(2)).from(rawStore).to(goodsStore).line(screw, QStringLiteral("3")).save();
    make.issue(DocumentBuilder::SalesIssue, december.addDays(3))
        .warehouse(goodsStore)
        .line({.item = screw, .quantity = QStringLiteral("1.25"), .price = QStringLiteral("0.35"), .sellingPrice = QStringLiteral("0.5")})
        .save();
    // countedLine takes the book quantity, then the counted one. The loss 6 - 5.5 = 0.5 goes into
    // FQty, with both counts kept in FQtyMust and FQtyActual.
    make.stockTake(DocumentBuilder::StockTakeLoss, december.addDays(4))
        .warehouse(rawStore)
        .countedLine(nut, QStringLiteral("6"), QStringLiteral("5.5"))
        .save();

    QStringList headers;
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT FInterID, FBillNo, FTranType, FROB, ckid, ykid, "
                                                            "FSupplyID, FEntryCount, FDate FROM CK_StockBill ORDER BY FInterID"))) {
        QStringList fields;
        for (const char *column : {"FInterID", "FBillNo", "FTranType", "FROB", "ckid", "ykid", "FSupplyID", "FEntryCount"})
            fields << row.text(QLatin1String(column));
        // The date is read through date() and printed as ISO text, so each row ends in the same
        // form the expected lines use.
        fields << row.date(QStringLiteral("FDate")).toString(Qt::ISODate);
        headers << fields.join(QLatin1Char(' '));
    }
    const auto joined = [](std::initializer_list<QString> fields) { return QStringList(fields).join(QLatin1Char(' ')); };
    const QString raw = QString::number(rawStore.id);
    const QString goods = QString::number(goodsStore.id);
    // FInterID counts up across all bill types. Each bill-number prefix counts on its own: WIN,
    // CHG, XOUT and KADJ each start at 1. Each bill carries the day it was saved with.
    QCOMPARE(headers, (QStringList{
                          joined({"1", "WIN0000001", "1", "1", raw, "0", QString::number(supplier.id), "2", "2026-12-01"}),
                          joined({"2", "WIN0000002", "1", "-1", raw, "0", "0", "1", "2026-12-02"}),
                          joined({"3", "WIN0000009", "1", "1", raw, "0", "0", "1", "2026-12-02"}),
                          joined({"4", "WIN0000010", "1", "1", raw, "0", "0", "1", "2026-12-02"}),
                          joined({"5", "CHG0000001", "21", "1", goods, raw, "0", "1", "2026-12-03"}),
                          joined({"6", "XOUT0000001", "30", "1", goods, "0", "0", "1", "2026-12-04"}),
                          joined({"7", "KADJ0000001", "39", "1", raw, "0", "0", "1", "2026-12-05"}),
                      }));
    QCOMPARE(blue, 1);
    QCOMPARE(red, 2);
    QCOMPARE(transfer, 5);

    // Quantities exact, amounts rounded to cents, no price stores no amount.
    QStringList lines;
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT * FROM CK_StockBillEntry ORDER BY FInterID, FEntryID"))) {
        QStringList fields{row.text(QStringLiteral("FInterID")), row.text(QStringLiteral("FEntryID")),
                           row.text(QStringLiteral("FItemID"))};
        // A NULL column prints as "-", which tells an unset value apart from a stored zero.
        for (const char *column : {"FQty", "FPrice", "FAmount", "FQtyMust", "FQtyActual", "xsprice", "xsamount"}) {
            const std::optional<Decimal> value = row.decimal(QLatin1String(column));
            fields << (value ? value->toString() : QStringLiteral("-"));
        }
        lines << fields.join(QLatin1Char(' '));
    }
    const QString s = QString::number(screw.id);
    const QString n = QString::number(nut.id);
    // Amounts are quantity times price rounded to cents. 2.5 × 0.35 = 0.875 gives 0.88; 4.5 ×
    // 0.333 = 1.4985 gives 1.5; the sale's 1.25 × 0.5 = 0.625 gives 0.63 in xsamount.
    QCOMPARE(lines, (QStringList{
                        joined({"1", "1", s, "10", "0.35", "3.5", "-", "-", "-", "-"}),
                        joined({"1", "2", n, "4.5", "0.333", "1.5", "-", "-", "-", "-"}),
                        joined({"2", "1", s, "2.5", "0.35", "0.88", "-", "-", "-", "-"}),
                        joined({"3", "1", n, "1", "-", "-", "-", "-", "-", "-"}),
                        joined({"4", "1", n, "0.5", "-", "-", "-", "-", "-", "-"}),
                        joined({"5", "1", s, "3", "-", "-", "-", "-", "-", "-"}),
                        joined({"6", "1", s, "1.25", "0.35", "0.44", "-", "-", "0.5", "0.63"}),
                        joined({"7", "1", n, "0.5", "-", "-", "6", "5.5", "-", "-"}),
                    }));

    // Screw: 10 in, 2.5 back out (red), 3 moved on, 1.25 sold there; nut: 4.5 + 1 + 0.5 in, 0.5 lost.
    const QStringList saved = balances(db);
    QCOMPARE(saved, (QStringList{QStringLiteral("%1 %2 4.5").arg(s, raw), QStringLiteral("%1 %2 1.75").arg(s, goods),
                                 QStringLiteral("%1 %2 5.5").arg(n, raw)}));
    // Recomputing every balance from the bills must reproduce exactly what the builders stored
    // while saving.
    StockLedger(db).rebuild();
    QCOMPARE(balances(db), saved);
}

void TestBuilders::userLogsInWithItsGrants()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    Builders make(db);
    // The password is given with blanks and mixed case; the login below uses other case and no
    // blanks.
    const auto li = make.user(QStringLiteral("li"), QStringLiteral("李四"), QStringLiteral(" Kc88 "), {3014, 810});

    // The seeded administrator holds key 1, so the first built user gets 2.
    QCOMPARE(li.id, 2);
    // Both the code and the password match here without regard to letter case, and the blanks
    // around the stored password do not count.
    const std::optional<UserRecord> loggedIn = UserStore(db).authenticate(QStringLiteral("LI"), QStringLiteral("kc88"));
    QVERIFY(loggedIn);
    QCOMPARE(loggedIn->id, li.id);
    QCOMPARE(loggedIn->name, QStringLiteral("李四"));

    // The join pairs each grant with its catalogue entry in qxlb by ID. ORDER BY puts 810 before
    // 3014, though they were given the other way round.
    const Sql::Rows grants = Sql::rows(db,
                                       QStringLiteral("SELECT g.ID, g.FBH, g.FQXMC, p.fname FROM qxsz g JOIN qxlb p ON p.ID = g.ID "
                                                      "WHERE g.xh = ? ORDER BY g.ID"),
                                       {li.id});
    QCOMPARE(grants.size(), 2);
    QCOMPARE(grants[0].integer(QStringLiteral("ID")), 810);
    QCOMPARE(grants[1].integer(QStringLiteral("ID")), 3014);
    for (const Sql::Row &grant : grants) {
        // Each grant row carries the user's code and copies the catalogue's name for that grant.
        QCOMPARE(grant.text(QStringLiteral("FBH")), QStringLiteral("li"));
        QCOMPARE(grant.text(QStringLiteral("FQXMC")), grant.text(QStringLiteral("fname")));
    }
    // A number outside the catalogue is a mistake in the test, not a grant.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, make.grant(li.id, {999999}));
}

QTEST_GUILESS_MAIN(TestBuilders)
#include "tst_builders.moc"
