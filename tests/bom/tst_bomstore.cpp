/*
 * Qt Test cases for BomStore, each run once per database engine row. They cover adding series,
 * standard products and component groups with their refusals, a product's chosen components,
 * deleting at each level, listing parts by code prefix, and the order in which trees are returned.
 * Each test builds a fresh TestDatabase and BomFixture, then checks results through the store and
 * by counting rows. ck_cpbl holds series and standard products, ck_bom holds components, and
 * ck_bpbom holds each product's chosen components.
 */
#include "bom/bomstore.h"
#include "data/sqlexec.h"
#include "tests/bom/bomfixture.h"
#include "tests/support/testdatabase.h"

#include <QTest>
#include <algorithm>

using Refusal = BomSaveResult::Refusal;
// Registering Refusal lets it serve as a QTest column type and a QFETCH target.
Q_DECLARE_METATYPE(Refusal)

namespace {

// The ids are sorted so comparisons do not depend on the order the store returns components in.
QList<int> ids(const QList<BomComponent> &components)
{
    QList<int> found;
    for (const BomComponent &component : components)
        found << component.id;
    std::sort(found.begin(), found.end());
    return found;
}

QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// The table name is put into the SQL text by arg, so only fixed table names are passed here.
int count(const QSqlDatabase &db, const QString &table)
{
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

class TestBomStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void codesAndNamesAreChecked_data();
    void codesAndNamesAreChecked();
    void standardProductHoldsExactlyTheChosenComponents_data();
    void standardProductHoldsExactlyTheChosenComponents();
    void seriesIsDeletedOnlyWithoutProducts();
    void standardProductIsDeletedWithItsChoices();
    void deleteActsOnlyOnItsLevel();
    void partsAreListedByCodePrefix_data();
    void partsAreListedByCodePrefix();
    void treesComeParentFirst();
};

void TestBomStore::codesAndNamesAreChecked_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Refusal>("refusal");

    const QString A = QStringLiteral("A");
    const QString B = QStringLiteral("B");
    const QString series = QStringLiteral("series");
    const QString product = QStringLiteral("product");
    const QString group = QStringLiteral("group");

    // An empty or blank code is reported before an empty name, as the row with both empty shows.
    QTest::newRow("series: empty code") << series << A << QString() << QStringLiteral("新系列") << Refusal::EmptyCode;
    QTest::newRow("series: blank code") << series << A << QStringLiteral("  ") << QStringLiteral("新系列") << Refusal::EmptyCode;
    QTest::newRow("series: empty code and name") << series << A << QString() << QString() << Refusal::EmptyCode;
    QTest::newRow("series: empty name") << series << A << QStringLiteral("C") << QStringLiteral(" ") << Refusal::EmptyName;
    QTest::newRow("series: code of a series") << series << A << QStringLiteral("B") << QStringLiteral("新系列") << Refusal::DuplicateCode;
    // Code checks ignore letter case: "b" clashes with series B.
    QTest::newRow("series: code differing in case") << series << A << QStringLiteral("b") << QStringLiteral("新系列") << Refusal::DuplicateCode;
    // Series and standard products share one code space, and the code is trimmed before the check,
    // so " A-1 " clashes with the product A-1.
    QTest::newRow("series: code of a standard product") << series << A << QStringLiteral(" A-1 ") << QStringLiteral("新系列") << Refusal::DuplicateCode;
    QTest::newRow("series: name of a series") << series << A << QStringLiteral("C") << QStringLiteral("水泵系列") << Refusal::DuplicateName;
    QTest::newRow("series: new code and name") << series << A << QStringLiteral(" C ") << QStringLiteral("风机系列") << Refusal::None;
    QTest::newRow("product: empty name") << product << A << QStringLiteral("A-2") << QString() << Refusal::EmptyName;
    QTest::newRow("product: code of a series") << product << A << QStringLiteral("A") << QStringLiteral("加强电机") << Refusal::DuplicateCode;
    QTest::newRow("product: name of a product") << product << A << QStringLiteral("A-2") << QStringLiteral("标准电机") << Refusal::DuplicateName;
    QTest::newRow("product: new code and name") << product << A << QStringLiteral("A-2") << QStringLiteral("加强电机") << Refusal::None;
    QTest::newRow("group: empty code") << group << A << QString() << QStringLiteral("端盖") << Refusal::EmptyCode;
    // A group's code is checked against both groups and parts of its own series, so "01" (机壳) and
    // "01.01" (螺钉) are both refused in series A.
    QTest::newRow("group: code used in its series") << group << A << QStringLiteral("01") << QStringLiteral("端盖") << Refusal::DuplicateCode;
    QTest::newRow("group: code of a part in its series") << group << A << QStringLiteral("01.01") << QStringLiteral("端盖") << Refusal::DuplicateCode;
    QTest::newRow("group: name used in its series") << group << A << QStringLiteral("03") << QStringLiteral("螺钉") << Refusal::DuplicateName;
    // The same code and name are free in series B, since uniqueness holds only within a series.
    QTest::newRow("group: code used in another series") << group << B << QStringLiteral("01.01") << QStringLiteral("螺钉") << Refusal::None;
    // "01" is also the code of series A's own assembly, so the code is refused even though only
    // the name comes from series B.
    QTest::newRow("group: code and name of another series") << group << A << QStringLiteral("01 ") << QStringLiteral("叶轮") << Refusal::DuplicateCode;
    QTest::newRow("group: name of another series") << group << A << QStringLiteral("03") << QStringLiteral("叶轮") << Refusal::None;
}

void TestBomStore::codesAndNamesAreChecked()
{
    QFETCH(QString, what);
    QFETCH(QString, series);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(Refusal, refusal);
    const TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const BomFixture fixture(db);
    const int seriesId = series == QLatin1String("A") ? fixture.seriesA : fixture.seriesB;
    // Row counts are taken before the call so that each table's growth can be checked exactly.
    const int products = count(db, QStringLiteral("ck_cpbl"));
    const int components = count(db, QStringLiteral("ck_bom"));
    const int choices = count(db, QStringLiteral("ck_bpbom"));

    BomStore store(db);
    BomSaveResult result = BomSaveResult::refused(Refusal::None);
    if (what == QLatin1String("series"))
        result = store.addSeries(code, name);
    else if (what == QLatin1String("product"))
        result = store.addStandardProduct(seriesId, code, name, {fixture.plate});
    else
        result = store.addComponentGroup(seriesId, 0, code, name);

    QCOMPARE(result.refusal(), refusal);
    const bool isComponent = what == QLatin1String("group");
    // A saved item adds one row: a component to ck_bom, a series or product to ck_cpbl, and a
    // product also adds one choice to ck_bpbom for the single part passed.
    const int added = refusal == Refusal::None ? 1 : 0;
    QCOMPARE(count(db, QStringLiteral("ck_cpbl")), products + (isComponent ? 0 : added));
    QCOMPARE(count(db, QStringLiteral("ck_bom")), components + (isComponent ? added : 0));
    QCOMPARE(count(db, QStringLiteral("ck_bpbom")), choices + (what == QLatin1String("product") ? added : 0));
    // Every refused result must carry a message for the user.
    if (refusal != Refusal::None) {
        QVERIFY(!result.message().isEmpty());
        return;
    }
    const QString table = isComponent ? QStringLiteral("ck_bom") : QStringLiteral("ck_cpbl");
    const auto row = Sql::firstRow(db, QStringLiteral("SELECT * FROM %1 WHERE FItemID = ?").arg(table), {result.id()});
    QVERIFY(row);
    // The trimmed code fills FNumber, FShortNumber and FFullName. FDetail is false for all three
    // kinds, unlike parts from BomFixture::addPart.
    QCOMPARE(row->text(QStringLiteral("FNumber")), code.trimmed());
    QCOMPARE(row->text(QStringLiteral("FShortNumber")), code.trimmed());
    QCOMPARE(row->text(QStringLiteral("FFullName")), code.trimmed());
    QCOMPARE(row->text(QStringLiteral("FName")), name.trimmed());
    QCOMPARE(row->boolean(QStringLiteral("FDetail")), false);
    if (isComponent) {
        QCOMPARE(row->integer(QStringLiteral("FItemClassID")), seriesId);
        QCOMPARE(row->integer(QStringLiteral("FLevel")), 1);
    } else {
        // A series sits at level 1 with parent 0; a standard product sits at level 2 under its
        // series.
        QCOMPARE(row->integer(QStringLiteral("FLevel")), what == QLatin1String("series") ? 1 : 2);
        QCOMPARE(row->integer(QStringLiteral("FParentID")), what == QLatin1String("series") ? 0 : seriesId);
    }
}

// The rows cover an empty choice, an assembly together with one of its parts, a loose part, and
// the same part named twice.
void TestBomStore::standardProductHoldsExactlyTheChosenComponents_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("assembly and one of its parts") << QStringList{QStringLiteral("housing"), QStringLiteral("washer")};
    QTest::newRow("a loose part") << QStringList{QStringLiteral("plate")};
    QTest::newRow("a part named twice") << QStringList{QStringLiteral("plate"), QStringLiteral("plate")};
}

// The expected list drops repeats in first-seen order and is then sorted, so naming plate twice
// must store a single choice.
void TestBomStore::standardProductHoldsExactlyTheChosenComponents()
{
    QFETCH(QStringList, chosen);
    const TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const BomFixture fixture(db);
    const QHash<QString, int> byName{{QStringLiteral("housing"), fixture.housing},
                                     {QStringLiteral("washer"), fixture.washer},
                                     {QStringLiteral("plate"), fixture.plate}};
    QList<int> componentIds;
    for (const QString &name : chosen)
        componentIds << byName.value(name);

    BomStore store(db);
    const BomSaveResult result =
        store.addStandardProduct(fixture.seriesA, QStringLiteral("A-2"), QStringLiteral("加强电机"), componentIds);
    QVERIFY(result.isSaved());

    QList<int> expected;
    for (int id : componentIds) {
        if (!expected.contains(id))
            expected << id;
    }
    QCOMPARE(ids(store.chosenComponents(result.id())), sorted(expected));
    // The product made earlier keeps its own choice.
    QCOMPARE(ids(store.chosenComponents(fixture.standardProduct)), sorted({fixture.housing, fixture.screw}));
    const auto product = store.product(result.id());
    QVERIFY(product);
    // The new product must be recorded at the StandardProduct level under series A.
    QCOMPARE(product->level, int(BomProduct::StandardProduct));
    QCOMPARE(product->parentId, fixture.seriesA);
}

// deleteSeries refuses while the series still has a standard product and leaves its four
// components (housing, screw, washer, plate) and the product's two choices in place.
void TestBomStore::seriesIsDeletedOnlyWithoutProducts()
{
    const TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const BomFixture fixture(db);
    BomStore store(db);

    QCOMPARE(store.deleteSeries(fixture.seriesA), BomStore::DeleteOutcome::HasDependentProducts);
    QVERIFY(store.product(fixture.seriesA));
    QCOMPARE(store.seriesComponents(fixture.seriesA).size(), 4);
    QCOMPARE(store.chosenComponents(fixture.standardProduct).size(), 2);

    QCOMPARE(store.deleteStandardProduct(fixture.standardProduct), BomStore::DeleteOutcome::Deleted);
    QCOMPARE(store.deleteSeries(fixture.seriesA), BomStore::DeleteOutcome::Deleted);
    QVERIFY(!store.product(fixture.seriesA));
    QVERIFY(store.seriesComponents(fixture.seriesA).isEmpty());
    // Only the fixture's product had choices, so ck_bpbom is empty once it and its series are
    // gone.
    QCOMPARE(count(db, QStringLiteral("ck_bpbom")), 0);
    // The other series keeps its tree.
    QVERIFY(store.product(fixture.seriesB));
    QCOMPARE(ids(store.seriesComponents(fixture.seriesB)), QList<int>{fixture.impeller});
}

// Deleting one product must remove only its own choices; the other product and the series' four
// components stay.
void TestBomStore::standardProductIsDeletedWithItsChoices()
{
    const TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const BomFixture fixture(db);
    BomStore store(db);
    const BomSaveResult other =
        store.addStandardProduct(fixture.seriesA, QStringLiteral("A-2"), QStringLiteral("加强电机"), {fixture.plate});
    QVERIFY(other.isSaved());

    QCOMPARE(store.deleteStandardProduct(fixture.standardProduct), BomStore::DeleteOutcome::Deleted);

    QVERIFY(!store.product(fixture.standardProduct));
    QVERIFY(store.chosenComponents(fixture.standardProduct).isEmpty());
    QCOMPARE(ids(store.chosenComponents(other.id())), QList<int>{fixture.plate});
    QCOMPARE(store.seriesComponents(fixture.seriesA).size(), 4);
}

// Each delete call here is given an id at the wrong level, or 0, so NotFound must come back and
// ck_bpbom must keep the fixture product's two choices.
void TestBomStore::deleteActsOnlyOnItsLevel()
{
    const TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const BomFixture fixture(db);
    BomStore store(db);
    const int products = count(db, QStringLiteral("ck_cpbl"));

    QCOMPARE(store.deleteSeries(fixture.standardProduct), BomStore::DeleteOutcome::NotFound);
    QCOMPARE(store.deleteStandardProduct(fixture.seriesB), BomStore::DeleteOutcome::NotFound);
    QCOMPARE(store.deleteSeries(0), BomStore::DeleteOutcome::NotFound);

    QCOMPARE(count(db, QStringLiteral("ck_cpbl")), products);
    QCOMPARE(count(db, QStringLiteral("ck_bpbom")), 2);
    QCOMPARE(store.seriesComponents(fixture.seriesB).size(), 1);
}

// Only parts are listed, never assemblies: "01" yields the parts under 机壳 but not 机壳 itself, and
// an empty prefix lists every part.
void TestBomStore::partsAreListedByCodePrefix_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("every part of the series") << QStringLiteral("A") << QString()
                                              << QStringList{QStringLiteral("01.01"), QStringLiteral("01.02"), QStringLiteral("02")};
    QTest::newRow("parts under an assembly") << QStringLiteral("A") << QStringLiteral("01")
                                             << QStringList{QStringLiteral("01.01"), QStringLiteral("01.02")};
    // The prefix may equal the whole code.
    QTest::newRow("a part itself") << QStringLiteral("A") << QStringLiteral("02") << QStringList{QStringLiteral("02")};
    // "0_" matches nothing, so the underscore is taken as a plain character and not as a LIKE
    // wildcard.
    QTest::newRow("wildcard typed as text") << QStringLiteral("A") << QStringLiteral("0_") << QStringList();
    QTest::newRow("another series") << QStringLiteral("B") << QStringLiteral("01") << QStringList{QStringLiteral("01")};
    // Of A-1's choices, housing is an assembly, so screw (01.01) is its only part.
    QTest::newRow("chosen parts of a product") << QStringLiteral("A-1") << QString() << QStringList{QStringLiteral("01.01")};
    QTest::newRow("chosen parts under a code") << QStringLiteral("A-1") << QStringLiteral("02") << QStringList();
}

// The lists are compared in order, so parts must come back sorted by code, and each one must have
// isPart set.
void TestBomStore::partsAreListedByCodePrefix()
{
    QFETCH(QString, owner);
    QFETCH(QString, prefix);
    QFETCH(QStringList, codes);
    const TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const BomFixture fixture(db);
    BomStore store(db);

    const QList<BomComponent> parts = owner == QLatin1String("A-1")
        ? store.chosenParts(fixture.standardProduct, prefix)
        : store.seriesParts(owner == QLatin1String("A") ? fixture.seriesA : fixture.seriesB, prefix);

    QStringList found;
    for (const BomComponent &part : parts) {
        QVERIFY(part.isPart);
        found << part.number;
    }
    QCOMPARE(found, codes);
}

// Products come back with series before the standard product. Components come back with the top
// level (01 assembly, then 02 plate) before the parts under the assembly, so a parent always comes
// before its children.
void TestBomStore::treesComeParentFirst()
{
    const TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const BomFixture fixture(db);
    BomStore store(db);

    QList<int> productOrder;
    for (const BomProduct &product : store.products())
        productOrder << product.id;
    QCOMPARE(productOrder, (QList<int>{fixture.seriesA, fixture.seriesB, fixture.standardProduct}));

    const QList<BomComponent> tree = store.seriesComponents(fixture.seriesA);
    QList<int> componentOrder;
    for (const BomComponent &component : tree)
        componentOrder << component.id;
    QCOMPARE(componentOrder, (QList<int>{fixture.housing, fixture.plate, fixture.screw, fixture.washer}));
    QCOMPARE(tree.constFirst().isPart, false);
    QCOMPARE(tree.constLast().parentId, fixture.housing);
}

QTEST_GUILESS_MAIN(TestBomStore)
#include "tst_bomstore.moc"
