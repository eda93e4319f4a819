/*
 * Tests MaterialLookup, the kiosk's paged material search, and the ordering from
 * MaterialLookupStore, on each engine including servers with a language collation. MaterialFixture
 * inserts materials; search() runs a text in the current mode and shows page one, go() moves among
 * the pages of that last search, and rows() and pageLabel() read the page shown. Pages hold ten
 * rows, and the page count is fixed when the search runs, while moves that fetch read whatever is
 * stored at that moment. Further tests cover literal matching of LIKE wildcards and quotes,
 * matching without case, exact price text, and the outcome messages.
 */
#include "tests/kiosk/materialfixture.h"
#include "kiosk/materiallookup.h"
#include "kiosk/materiallookupstore.h"
#include "data/decimal.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"

#include <QTest>
#include <memory>

using Move = PageNavigator::Move;

class TestMaterialLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void pagesOfASearch_data();
    void pagesOfASearch();
    void pageLabelBeforeAnySearch();
    void edgeMovesDoNotFetch();
    void firstAndLastAlwaysFetch();
    void newSearchStartsAtPageOne();
    void pagingRerunsTheLastSearchNotTheModeChosenSince();
    void onlyDetailMaterialsAreListed();
    void specialCharactersMatchThemselves_data();
    void specialCharactersMatchThemselves();
    void searchesEachModeIgnoringLetterCase();
    void pricesShowAsStored_data();
    void pricesShowAsStored();
    void messages();
    void listsInCodeOrder();

private:
    std::unique_ptr<TestDatabase> m_database;
};

void TestMaterialLookup::initTestCase_data()
{
    TestDatabase::addEngineRows(TestDatabase::Servers::WithLanguageCollation);
}

void TestMaterialLookup::init()
{
    m_database = std::make_unique<TestDatabase>(TestDatabase::engineFromRow());
    VERIFY_TEST_DATABASE(*m_database);
}

void TestMaterialLookup::cleanup()
{
    m_database.reset();
}

void TestMaterialLookup::pagesOfASearch_data()
{
    // The page count is matches divided by ten, rounded up, but at least 1; rows on the last page
    // are matches − (pages − 1) × 10. So 25 gives 3 pages with 5 rows, and 0 gives 1 page with 0
    // rows.
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnLastPage");
    QTest::newRow("25 matches") << 25 << 3 << 5;
    QTest::newRow("exactly 10") << 10 << 1 << 10;
    QTest::newRow("11") << 11 << 2 << 1;
    QTest::newRow("none") << 0 << 1 << 0;
}

void TestMaterialLookup::pagesOfASearch()
{
    QFETCH(int, matches);
    QFETCH(int, pages);
    QFETCH(int, rowsOnLastPage);
    const QSqlDatabase db = m_database->db();
    MaterialFixture::addSeries(db, 1, matches, QStringLiteral("01."), QStringLiteral("螺栓"));
    // A second series under "02." starting at id 500 must not match "01.", which checks the prefix
    // filter.
    MaterialFixture::addSeries(db, 500, 4, QStringLiteral("02."), QStringLiteral("垫片"));

    MaterialLookup lookup(db);
    QCOMPARE(lookup.search(QStringLiteral("01.")), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(1/%1)页").arg(pages));
    QCOMPARE(lookup.rows().size(), qMin(matches, 10));
    if (matches > 0) {
        QCOMPARE(lookup.rows().first().position, 1);
        QCOMPARE(lookup.rows().first().code, QStringLiteral("01.001"));
    }

    QCOMPARE(lookup.go(Move::Last), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(%1/%1)页").arg(pages));
    QCOMPARE(lookup.rows().size(), rowsOnLastPage);
    if (rowsOnLastPage > 0) {
        // Positions count from 1 across the whole search, so the last page of 25 matches starts at
        // 21.
        QCOMPARE(lookup.rows().first().position, (pages - 1) * 10 + 1);
        QCOMPARE(lookup.rows().last().position, matches);
        // Codes carry a three-digit number: match 25 is "01.025".
        QCOMPARE(lookup.rows().last().code, QStringLiteral("01.%1").arg(matches, 3, 10, QLatin1Char('0')));
    }
}

void TestMaterialLookup::pageLabelBeforeAnySearch()
{
    MaterialLookup lookup(m_database->db());
    // Before any search the label reads 0 of 0, and every move reports NoSearch.
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(0/0)页"));
    QCOMPARE(lookup.go(Move::Next), MaterialLookup::Outcome::NoSearch);
    QCOMPARE(lookup.go(Move::First), MaterialLookup::Outcome::NoSearch);
}

// A change made by another station shows only when the page is fetched
// again, which tells whether a move went to the database.
void TestMaterialLookup::edgeMovesDoNotFetch()
{
    const QSqlDatabase db = m_database->db();
    MaterialFixture::addSeries(db, 1, 25, QStringLiteral("01."), QStringLiteral("螺栓"));
    MaterialLookup lookup(db);
    lookup.search(QStringLiteral("01."));

    Sql::exec(db, QStringLiteral("UPDATE ta_Item SET FName = ? WHERE FItemID = 1"), {QStringLiteral("改名")});
    // Previous on page one is Unchanged and does not fetch, so the rename just made stays unseen.
    QCOMPARE(lookup.go(Move::Previous), MaterialLookup::Outcome::Unchanged);
    QCOMPARE(lookup.rows().first().name, QStringLiteral("螺栓 1"));

    lookup.go(Move::Last);
    Sql::exec(db, QStringLiteral("UPDATE ta_Item SET FName = ? WHERE FItemID = 25"), {QStringLiteral("改名")});
    QCOMPARE(lookup.go(Move::Next), MaterialLookup::Outcome::Unchanged);
    QCOMPARE(lookup.rows().last().name, QStringLiteral("螺栓 25"));
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(3/3)页"));

    // A move that changes page does fetch: from page 3, Previous shows page 2, whose first row is
    // position 11.
    QCOMPARE(lookup.go(Move::Previous), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(2/3)页"));
    QCOMPARE(lookup.rows().first().position, 11);
}

void TestMaterialLookup::firstAndLastAlwaysFetch()
{
    const QSqlDatabase db = m_database->db();
    MaterialFixture::addSeries(db, 1, 12, QStringLiteral("01."), QStringLiteral("螺栓"));
    MaterialLookup lookup(db);
    lookup.search(QStringLiteral("01."));
    Sql::exec(db, QStringLiteral("UPDATE ta_Item SET FName = ? WHERE FItemID = 1"), {QStringLiteral("改名")});
    // First fetches even when page one is already shown, so the rename appears.
    QCOMPARE(lookup.go(Move::First), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.rows().first().name, QStringLiteral("改名"));

    // The count is the search's: rows added since then add no page, and the
    // last page is read from the end of the rows stored now.
    MaterialFixture::addSeries(db, 100, 15, QStringLiteral("01.5"), QStringLiteral("新螺栓"));
    // The search found 12 rows, so the count stays at 2 pages with 12 − 10 = 2 rows on the last,
    // even though 27 rows match now. Those two are the highest codes stored now, ending in
    // "01.5015".
    QCOMPARE(lookup.go(Move::Last), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(2/2)页"));
    QCOMPARE(lookup.rows().size(), 2);
    QCOMPARE(lookup.rows().last().code, QStringLiteral("01.5015"));
}

void TestMaterialLookup::newSearchStartsAtPageOne()
{
    const QSqlDatabase db = m_database->db();
    MaterialFixture::addSeries(db, 1, 25, QStringLiteral("01."), QStringLiteral("螺栓"));
    MaterialLookup lookup(db);
    lookup.search(QStringLiteral("01."));
    lookup.go(Move::Next);
    lookup.go(Move::Next);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(3/3)页"));
    // A new search resets to page one; "01.0" matches all 25 codes "01.001" to "01.025", so there
    // are still 3 pages.
    lookup.search(QStringLiteral("01.0"));
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(1/3)页"));
    QCOMPARE(lookup.rows().first().position, 1);
}

void TestMaterialLookup::pagingRerunsTheLastSearchNotTheModeChosenSince()
{
    const QSqlDatabase db = m_database->db();
    MaterialFixture::addSeries(db, 1, 15, QStringLiteral("01."), QStringLiteral("螺栓"));
    MaterialLookup lookup(db);
    lookup.search(QStringLiteral("01."));
    lookup.setMode(LookupMode::Name);
    // The mode changed after the search, but Next reruns the code search: 15 code matches give
    // page 2 with 5 rows starting at "01.011".
    QCOMPARE(lookup.go(Move::Next), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.rows().size(), 5);
    QCOMPARE(lookup.rows().first().code, QStringLiteral("01.011"));
}

void TestMaterialLookup::onlyDetailMaterialsAreListed()
{
    const QSqlDatabase db = m_database->db();
    // The row added with false as the last argument is not a detail material and must not be
    // listed.
    MaterialFixture::add(db, 1, QStringLiteral("01"), QStringLiteral("紧固件类"), QString(), QVariant(), false);
    MaterialFixture::add(db, 2, QStringLiteral("01.001"), QStringLiteral("六角螺栓"), QStringLiteral("M8"), 1.5);
    // Another class with the same name is not a material.
    Sql::exec(db, QStringLiteral("INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName) VALUES (3, 4, '01.002', ?)"),
              {QStringLiteral("紧固件供应商")});

    MaterialLookup lookup(db);
    lookup.setMode(LookupMode::Name);
    lookup.search(QStringLiteral("紧固件"));
    QVERIFY(lookup.rows().isEmpty());
    // No matches still gives the label 1 of 1.
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(1/1)页"));

    lookup.setMode(LookupMode::Code);
    // The code "01" matches only the detail row "01.001", not the class row "01" or the other
    // class's "01.002".
    lookup.search(QStringLiteral("01"));
    QCOMPARE(lookup.rows().size(), 1);
    QCOMPARE(lookup.rows().first().name, QStringLiteral("六角螺栓"));
}

void TestMaterialLookup::specialCharactersMatchThemselves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    // Each text must match only its own row. Row A6 holds "500", "M18" and "ab", which "50%",
    // "M_8" and "\b" would match if "%", "_" or "\" kept a pattern meaning.
    QTest::newRow("quote") << QStringLiteral("3'") << QStringList{QStringLiteral("A1")};
    QTest::newRow("percent") << QStringLiteral("50%") << QStringList{QStringLiteral("A2")};
    QTest::newRow("underscore") << QStringLiteral("M_8") << QStringList{QStringLiteral("A3")};
    QTest::newRow("backslash") << QStringLiteral("\\b") << QStringList{QStringLiteral("A4")};
    QTest::newRow("double quote and semicolon") << QStringLiteral("\";") << QStringList{QStringLiteral("A5")};
    QTest::newRow("percent alone") << QStringLiteral("%") << QStringList{QStringLiteral("A2")};
}

void TestMaterialLookup::specialCharactersMatchThemselves()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    const QSqlDatabase db = m_database->db();
    MaterialFixture::add(db, 1, QStringLiteral("A1"), QStringLiteral("3' 管"), QStringLiteral("3' pipe"));
    MaterialFixture::add(db, 2, QStringLiteral("A2"), QStringLiteral("50% 浓度"), QStringLiteral("50%"));
    MaterialFixture::add(db, 3, QStringLiteral("A3"), QStringLiteral("螺栓 M_8"), QStringLiteral("M_8"));
    MaterialFixture::add(db, 4, QStringLiteral("A4"), QStringLiteral("a\\b"), QStringLiteral("a\\b"));
    MaterialFixture::add(db, 5, QStringLiteral("A5"), QStringLiteral("x\";y"), QStringLiteral("x\";y"));
    // Would match if "%" and "_" kept their meaning.
    MaterialFixture::add(db, 6, QStringLiteral("A6"), QStringLiteral("3x 500 浓度 M18 ab"), QStringLiteral("M18 500"));

    // Both text modes must give the same single row, so name and model searches escape in the same
    // way.
    for (LookupMode mode : {LookupMode::Name, LookupMode::Model}) {
        MaterialLookup lookup(db);
        lookup.setMode(mode);
        QCOMPARE(lookup.search(text), MaterialLookup::Outcome::Shown);
        QStringList found;
        for (const MaterialRow &row : lookup.rows())
            found << row.code;
        QCOMPARE(found, codes);
    }
}

void TestMaterialLookup::searchesEachModeIgnoringLetterCase()
{
    const QSqlDatabase db = m_database->db();
    // Codes that differ only in letter case, so the code mode is checked without case too.
    MaterialFixture::add(db, 1, QStringLiteral("ab.01"), QStringLiteral("Steel Pipe"), QStringLiteral("DN50"));
    MaterialFixture::add(db, 2, QStringLiteral("AB.02"), QStringLiteral("铜管"), QStringLiteral("dn20"));
    MaterialFixture::add(db, 3, QStringLiteral("CD.01"), QStringLiteral("steel plate"));
    const struct
    {
        LookupMode mode;
        QString text;
        QStringList codes;
    } cases[] = {
        {LookupMode::Code, QStringLiteral("Ab."), {QStringLiteral("AB.02"), QStringLiteral("ab.01")}},
        {LookupMode::Name, QStringLiteral("STEEL"), {QStringLiteral("CD.01"), QStringLiteral("ab.01")}},
        {LookupMode::Model, QStringLiteral("Dn"), {QStringLiteral("AB.02"), QStringLiteral("ab.01")}},
    };
    for (const auto &c : cases) {
        MaterialLookup lookup(db);
        lookup.setMode(c.mode);
        lookup.search(c.text);
        QStringList found;
        for (const MaterialRow &row : lookup.rows())
            found << row.code;
        // Ordered by code as the engine compares it.
        QStringList expected = c.codes;
        // Sorting both sides compares the sets alone, since the engines may order "AB.02" and
        // "ab.01" either way.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(found, expected);
    }
}

void TestMaterialLookup::pricesShowAsStored_data()
{
    QTest::addColumn<QString>("stored"); // empty: no price set
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("beyondSqlite");

    // Rows: a price shows as stored, with the column's padding zeros dropped ("12.5", not a longer
    // form), no rounding to two places, and an empty text for no price.
    QTest::newRow("four places") << "12.3456" << "12.3456" << false;
    QTest::newRow("three places") << "0.125" << "0.125" << false;
    QTest::newRow("whole") << "3" << "3" << false;
    QTest::newRow("column's zeros dropped") << "12.5" << "12.5" << false;
    QTest::newRow("not rounded to cents") << "1.005" << "1.005" << false;
    QTest::newRow("no price") << "" << "" << false;
    // Twenty digits: a price read through a double would lose the last ones.
    QTest::newRow("full column width") << "1234567890123456.7891" << "1234567890123456.7891" << true;
}

void TestMaterialLookup::pricesShowAsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(bool, beyondSqlite);
    // The twenty-digit row runs only on server engines, as the skip message explains.
    if (beyondSqlite && m_database->kind() != DatabaseKind::Sql)
        QSKIP("SQLite holds 15 significant digits exactly (64-bit floating point)");

    const QSqlDatabase db = m_database->db();
    const QVariant price = stored.isEmpty() ? QVariant() : QVariant::fromValue(*Decimal::fromText(stored));
    MaterialFixture::add(db, 1, QStringLiteral("P1"), QStringLiteral("甲"), QStringLiteral("s"), price);
    MaterialLookup lookup(db);
    lookup.search(QStringLiteral("P1"));
    QCOMPARE(lookup.rows().size(), 1);
    QCOMPARE(lookup.rows().first().price, shown);
    // The model column is checked too, so the price is not read from a neighbouring field.
    QCOMPARE(lookup.rows().first().model, QStringLiteral("s"));
}

void TestMaterialLookup::messages()
{
    MaterialLookup lookup(m_database->db());
    // An empty text returns EmptyText without a search; each outcome then maps to its own fixed
    // message.
    QCOMPARE(lookup.search(QString()), MaterialLookup::Outcome::EmptyText);
    QCOMPARE(MaterialLookup::message(MaterialLookup::Outcome::EmptyText), QStringLiteral("查询条件不能为空"));
    QCOMPARE(MaterialLookup::message(MaterialLookup::Outcome::NoSearch), QStringLiteral("请输入查询条件"));
    // Blanks are text, not an empty condition.
    QCOMPARE(lookup.search(QStringLiteral(" ")), MaterialLookup::Outcome::Shown);
}

void TestMaterialLookup::listsInCodeOrder()
{
    // A language's collation sorts "01_A" before "01.001" and byte order puts
    // "B2" before "a1"; codes compare character by character, without case.
    const QSqlDatabase db = m_database->db();
    const QStringList stored{QStringLiteral("B2"), QStringLiteral("01_A"), QStringLiteral("010"), QStringLiteral("a1"),
                             QStringLiteral("01.001"), QStringLiteral("01")};
    // Ids start at 700 and the names run "码0" to "码5", so one Name search for "码" lists all six
    // codes.
    for (int at = 0; at < stored.size(); ++at)
        MaterialFixture::add(db, 700 + at, stored.at(at), QStringLiteral("码%1").arg(at));

    QStringList listed;
    // The store is queried directly, so the order checked is the store's own and not a re-sort by
    // MaterialLookup.
    for (const MaterialRow &row : MaterialLookupStore(db).firstRows(LookupMode::Name, QStringLiteral("码")))
        listed << row.code;
    // Compared character by character without case: "." comes before "0", which comes before "_",
    // so "01" < "01.001" < "010" < "01_A", then "a1" < "B2".
    QCOMPARE(listed, (QStringList{"01", "01.001", "010", "01_A", "a1", "B2"}));
}

QTEST_MAIN(TestMaterialLookup)
#include "tst_materiallookup.moc"
