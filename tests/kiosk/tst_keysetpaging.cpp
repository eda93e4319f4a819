/*
 * Tests MaterialLookup paging over materials seeded through MaterialFixture, once for each
 * database engine row that TestDatabase supplies. Two local helpers reduce a page to its codes or
 * its positions for comparison. The counts in the tests show pages of ten rows, with positions
 * counted from 1 across pages. Each test searches first and then moves with PageNavigator::Move,
 * checking codes, positions and the page label.
 */
#include "tests/kiosk/materialfixture.h"
#include "kiosk/materiallookup.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using Move = PageNavigator::Move;

// The look-up pages by key (the code as codes compare, then the id): each
// turn reads one page wherever it lies, the last page is read from the end,
// and a material added between two turns shows on its own page without
// another being skipped or shown twice.
class TestKeysetPaging : public QObject
{
    Q_OBJECT

private slots:
    // Every test below runs once per engine row added here.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void pagesFollowTheCodeOrderNotTheLanguageOrder();
    void theLastPageIsReadFromTheEnd();
    void aMaterialAddedBetweenTurns();
};

namespace {

QStringList codes(const QList<MaterialRow> &rows)
{
    QStringList result;
    for (const MaterialRow &row : rows)
        result << row.code;
    return result;
}

// Positions run on across pages, so the second page begins at 11.
QList<int> positions(const QList<MaterialRow> &rows)
{
    QList<int> result;
    for (const MaterialRow &row : rows)
        result << row.position;
    return result;
}

// Codes 01.002, 01.004, ... 01.050 under ids 1 to 25.
void addEvenCodes(const QSqlDatabase &db)
{
    // 2 * i is padded to three digits, for example i = 1 gives 01.002. The 25 rows make pages of
    // 10, 10 and 5.
    for (int i = 1; i <= 25; ++i)
        MaterialFixture::add(db, i, QStringLiteral("01.%1").arg(2 * i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("螺栓%1").arg(i), QString(), QVariant(), true);
}

} // namespace

void TestKeysetPaging::pagesFollowTheCodeOrderNotTheLanguageOrder()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    // A language-aware order would skip the punctuation ("x_1" before "x-2").
    const QStringList stored{QStringLiteral("x-2"), QStringLiteral("X.3"), QStringLiteral("x_1"), QStringLiteral("xb"),
                             QStringLiteral("Y.1"), QStringLiteral("x 5"), QStringLiteral("x+4"), QStringLiteral("X9"),
                             QStringLiteral("x0"),  QStringLiteral("xa.1"), QStringLiteral("xA-2"), QStringLiteral("y")};
    // Ids count down from 40 against the order of the codes, so id order cannot produce the
    // expected code order.
    for (int i = 0; i < stored.size(); ++i)
        MaterialFixture::add(db, 40 - i, stored.at(i), QStringLiteral("配件"), QString(), QVariant(), true);
    // The expected order folds letters to lower case and then compares by character code. For
    // example, '_' (0x5F) sorts before 'a' (0x61), so x_1 comes before xA-2, and '-' before '.'
    // puts xA-2 ahead of xa.1.
    const QStringList firstPage{QStringLiteral("x 5"), QStringLiteral("x+4"), QStringLiteral("x-2"), QStringLiteral("X.3"),
                                QStringLiteral("x0"),  QStringLiteral("X9"),  QStringLiteral("x_1"), QStringLiteral("xA-2"),
                                QStringLiteral("xa.1"), QStringLiteral("xb")};
    const QStringList secondPage{QStringLiteral("y"), QStringLiteral("Y.1")};

    MaterialLookup lookup(db);
    lookup.setMode(LookupMode::Name);
    // Searching by the shared name matches all twelve rows, which gives two pages.
    QCOMPARE(lookup.search(QStringLiteral("配件")), MaterialLookup::Outcome::Shown);
    QCOMPARE(codes(lookup.rows()), firstPage);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(1/2)页"));
    QCOMPARE(lookup.go(Move::Next), MaterialLookup::Outcome::Shown);
    QCOMPARE(codes(lookup.rows()), secondPage);
    QCOMPARE(positions(lookup.rows()), (QList<int>{11, 12}));
    QCOMPARE(lookup.go(Move::Previous), MaterialLookup::Outcome::Shown);
    QCOMPARE(codes(lookup.rows()), firstPage);
    QCOMPARE(lookup.rows().first().position, 1);
    QCOMPARE(lookup.go(Move::Last), MaterialLookup::Outcome::Shown);
    QCOMPARE(codes(lookup.rows()), secondPage);
    QCOMPARE(lookup.go(Move::First), MaterialLookup::Outcome::Shown);
    QCOMPARE(codes(lookup.rows()), firstPage);
}

void TestKeysetPaging::theLastPageIsReadFromTheEnd()
{
    TEST_DATABASE(database);
    addEvenCodes(database.db());
    MaterialLookup lookup(database.db());
    lookup.search(QStringLiteral("01."));
    // The last page holds only the five remaining rows, and its positions are still 21 to 25.
    QCOMPARE(lookup.go(Move::Last), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(3/3)页"));
    QCOMPARE(codes(lookup.rows()), (QStringList{QStringLiteral("01.042"), QStringLiteral("01.044"), QStringLiteral("01.046"),
                                                QStringLiteral("01.048"), QStringLiteral("01.050")}));
    QCOMPARE(positions(lookup.rows()), (QList<int>{21, 22, 23, 24, 25}));
    QCOMPARE(lookup.go(Move::Previous), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.pageLabel(), QStringLiteral("第(2/3)页"));
    // Going back from the end gives a full ten-row page, 01.022 to 01.040, at position 11.
    QCOMPARE(lookup.rows().first().code, QStringLiteral("01.022"));
    QCOMPARE(lookup.rows().last().code, QStringLiteral("01.040"));
    QCOMPARE(positions(lookup.rows()).first(), 11);
    QCOMPARE(lookup.go(Move::Previous), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.rows().first().code, QStringLiteral("01.002"));
    QCOMPARE(lookup.rows().last().code, QStringLiteral("01.020"));
}

void TestKeysetPaging::aMaterialAddedBetweenTurns()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    addEvenCodes(db);
    MaterialLookup lookup(db);
    lookup.search(QStringLiteral("01."));
    QCOMPARE(lookup.rows().last().code, QStringLiteral("01.020"));

    // Another station adds one that sorts onto the next page, and one onto the page shown.
    MaterialFixture::add(db, 90, QStringLiteral("01.021"), QStringLiteral("新螺栓"), QString(), QVariant(), true);
    MaterialFixture::add(db, 91, QStringLiteral("01.001"), QStringLiteral("新螺栓"), QString(), QVariant(), true);
    QCOMPARE(lookup.go(Move::Next), MaterialLookup::Outcome::Shown);
    QCOMPARE(codes(lookup.rows()),
             (QStringList{QStringLiteral("01.021"), QStringLiteral("01.022"), QStringLiteral("01.024"), QStringLiteral("01.026"),
                          QStringLiteral("01.028"), QStringLiteral("01.030"), QStringLiteral("01.032"), QStringLiteral("01.034"),
                          QStringLiteral("01.036"), QStringLiteral("01.038")}));
    // The position stays 11 even though 01.001 now comes first, so positions follow the pages
    // turned rather than a row's rank.
    QCOMPARE(positions(lookup.rows()).first(), 11);
    // The page before is the ten rows before this one; 首页 shows the one
    // added at the top in its place.
    QCOMPARE(lookup.go(Move::Previous), MaterialLookup::Outcome::Shown);
    QCOMPARE(lookup.rows().first().code, QStringLiteral("01.002"));
    QCOMPARE(lookup.rows().last().code, QStringLiteral("01.020"));
    // First reads from the start again, so 01.001 appears and pushes 01.020 off the page.
    QCOMPARE(lookup.go(Move::First), MaterialLookup::Outcome::Shown);
    QCOMPARE(codes(lookup.rows()),
             (QStringList{QStringLiteral("01.001"), QStringLiteral("01.002"), QStringLiteral("01.004"), QStringLiteral("01.006"),
                          QStringLiteral("01.008"), QStringLiteral("01.010"), QStringLiteral("01.012"), QStringLiteral("01.014"),
                          QStringLiteral("01.016"), QStringLiteral("01.018")}));
}

// No window is shown here, so a GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestKeysetPaging)
#include "tst_keysetpaging.moc"
