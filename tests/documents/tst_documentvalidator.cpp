/*
 * Runs DocumentValidator over drafts that DocumentFixture builds for each document kind. First
 * every kind's complete draft must pass. Then each row of a refusal table breaks one thing in such
 * a draft and pins the problem the validator reports: its message, its place, its line and column,
 * and whether it clears the field. The table lives once in a function-local static. refusals_data
 * hands QtTest only row indices, so the lambdas in the table never have to pass through the test
 * data. Each test gets a fresh database and fixture, so one row's change never reaches another.
 */
#include "documents/documentvalidator.h"
#include "tests/documents/documentfixture.h"
#include "tests/support/testdatabase.h"

#include <QTest>
#include <functional>

// The checks before a document is written, in the order a clerk meets them,
// with the message each failure shows and where the cursor goes.
class TestDocumentValidator : public QObject
{
    Q_OBJECT

private slots:
    // QtTest repeats every test function once for each global row added here, so each check runs
    // against every engine row that TestDatabase adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void completeDocumentsOfEveryKindPass();
    void refusals_data();
    void refusals();
};

namespace {

using Place = DocumentProblem::Place;
using Mode = DocumentValidator::Mode;
using Change = std::function<void(DocumentDraft &, const DocumentFixture &)>;

// One refused draft: change edits the fixture's complete draft of kind, and the remaining fields
// are what check must report for it.
struct Refusal
{
    const char *name;
    // Document kind code, used both for fixture.draft and for DocumentKind::forCode; the row names
    // tie 1 to purchases, 30 to sales issues, 31 to requisitions, 21 to transfers, 9 to stock-take
    // surplus and 39 to stock-take loss.
    int kind;
    Change change;
    QString message;
    Place place;
    // Header problems keep line and column at 0; line problems give the 1-based line and the grid
    // column, e.g. 5 for the quantity and 6 for the price.
    int line = 0;
    int column = 0;
    Mode mode = Mode::NewDocument;
};

// Assumes the fixture's draft has at least one line, since first() on an empty list is undefined.
DocumentDraft::Line &firstLine(DocumentDraft &draft)
{
    return draft.lines.first();
}

const QList<Refusal> &refusalTable()
{
    // Rows that break two fields pin the order of the checks: a purchase missing both supplier and
    // warehouse reports the supplier, and a sales issue missing both type and customer reports the
    // type. The expected texts differ by mode and by kind, e.g. an empty quantity on a first save
    // and on a rewrite, so each is compared exactly.
    static const QList<Refusal> table = {
        {"purchase without supplier", 1, [](DocumentDraft &d, const DocumentFixture &) { d.partnerCode.clear(); },
         QStringLiteral("供应商不能为空"), Place::Partner},
        {"supplier is checked before the warehouse", 1,
         [](DocumentDraft &d, const DocumentFixture &) { d.partnerCode.clear(); d.warehouseCode.clear(); },
         QStringLiteral("供应商不能为空"), Place::Partner},
        {"without warehouse", 1, [](DocumentDraft &d, const DocumentFixture &) { d.warehouseCode = QStringLiteral("  "); },
         QStringLiteral("仓库不能为空"), Place::Warehouse},
        {"without department", 2, [](DocumentDraft &d, const DocumentFixture &) { d.departmentCode.clear(); },
         QStringLiteral("部门不能为空"), Place::Department},
        {"without staff", 41, [](DocumentDraft &d, const DocumentFixture &) { d.staffCode.clear(); },
         QStringLiteral("职员不能为空"), Place::Staff},
        {"unknown supplier", 1, [](DocumentDraft &d, const DocumentFixture &) { d.partnerCode = QStringLiteral("S99"); },
         QStringLiteral("供应商代码《S99》在数据库里不存在"), Place::Partner},
        {"a quote in a code is a code like any other", 1,
         [](DocumentDraft &d, const DocumentFixture &) { d.staffCode = QStringLiteral("E01' OR '1'='1"); },
         QStringLiteral("业务人员代码《E01' OR '1'='1》在数据库里不存在"), Place::Staff},
        {"a supplier is no customer", 30,
         [](DocumentDraft &d, const DocumentFixture &f) { d.partnerCode = f.supplier.number; },
         QStringLiteral("客户代码《S01》在数据库里不存在"), Place::Partner},
        {"sales issue without type", 30, [](DocumentDraft &d, const DocumentFixture &) { d.typeCode.clear(); d.partnerCode.clear(); },
         QStringLiteral("销售类型不能为空"), Place::Type},
        {"sales issue without way", 30, [](DocumentDraft &d, const DocumentFixture &) { d.wayCode.clear(); },
         QStringLiteral("销售方式不能为空"), Place::Way},
        {"sales issue without customer", 30, [](DocumentDraft &d, const DocumentFixture &) { d.partnerCode.clear(); },
         QStringLiteral("客户不能为空"), Place::Partner},
        {"requisition without type", 31, [](DocumentDraft &d, const DocumentFixture &) { d.typeCode.clear(); },
         QStringLiteral("领料类型不能为空"), Place::Type},
        {"requisition with an unknown purpose", 31, [](DocumentDraft &d, const DocumentFixture &) { d.wayCode = QStringLiteral("T3"); },
         QStringLiteral("领料用途代码《T3》在数据库里不存在"), Place::Way},
        {"transfer without type", 21, [](DocumentDraft &d, const DocumentFixture &) { d.typeCode.clear(); },
         QStringLiteral("调拨类型不能为空"), Place::Type},
        {"transfer type of another list", 21, [](DocumentDraft &d, const DocumentFixture &) { d.typeCode = QStringLiteral("T1"); },
         QStringLiteral("调拨类型代码《T1》在数据库里不存在"), Place::Type},
        {"transfer without issuing warehouse", 21,
         [](DocumentDraft &d, const DocumentFixture &) { d.issuingWarehouseCode.clear(); },
         QStringLiteral("调出仓库不能为空"), Place::IssuingWarehouse},
        {"transfer without receiving warehouse", 21, [](DocumentDraft &d, const DocumentFixture &) { d.warehouseCode.clear(); },
         QStringLiteral("调入仓库不能为空"), Place::Warehouse},
        {"no lines", 1, [](DocumentDraft &d, const DocumentFixture &) { d.lines.clear(); },
         QStringLiteral("第一行分录没有内容"), Place::Line, 1, 1},
        {"first line empty", 1,
         [](DocumentDraft &d, const DocumentFixture &f) { d.lines = {DocumentDraft::Line(), DocumentFixture::line(f.nut, "1", "1")}; },
         QStringLiteral("第一行分录没有内容"), Place::Line, 1, 1},
        {"gap between lines", 1,
         [](DocumentDraft &d, const DocumentFixture &f) {
             d.lines << DocumentDraft::Line() << DocumentFixture::line(f.nut, "1", "1");
         },
         QStringLiteral("第2行物料代码不能为空"), Place::Line, 2, 1},
        {"unknown material", 1, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).code = QStringLiteral("09.999"); },
         QStringLiteral("第1行物料代码《09.999》在数据库里不存在"), Place::Line, 1, 1},
        {"unknown material among many", 1,
         [](DocumentDraft &d, const DocumentFixture &f) {
             d.lines = {DocumentFixture::line(f.screw, "1", "1")};
             for (int i = 1; i <= 120; ++i) {
                 DocumentDraft::Line line = DocumentFixture::line(f.nut, "1", "1");
                 line.code = QStringLiteral("09.%1").arg(i);
                 d.lines << line;
             }
         },
         QStringLiteral("第2行物料代码《09.1》在数据库里不存在"), Place::Line, 2, 1},
        {"quantity empty on a first save", 1, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).quantity.clear(); },
         QStringLiteral("01.001:螺丝-数量不能为空或小于等于零"), Place::Line, 1, 5},
        {"quantity empty on a rewrite", 1, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).quantity.clear(); },
         QStringLiteral("01.001:螺丝-数量不能为空或等于小于零"), Place::Line, 1, 5, Mode::Rewrite},
        {"quantity zero", 2, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).quantity = QStringLiteral("0"); },
         QStringLiteral("01.001:螺丝-数量不能为空或等于小于零"), Place::Line, 1, 5},
        {"quantity negative on the second line", 1,
         [](DocumentDraft &d, const DocumentFixture &f) { d.lines << DocumentFixture::line(f.nut, "-2", "1"); },
         QStringLiteral("01.002:螺母-数量不能为空或等于小于零"), Place::Line, 2, 5},
        {"quantity not a number", 1, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).quantity = QStringLiteral("1O"); },
         QStringLiteral("01.001:螺丝-“1O”不是有效的数字"), Place::Line, 1, 5},
        {"required price empty", 1, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).price.clear(); },
         QStringLiteral("01.001:螺丝-单价不能为空或等于小于零"), Place::Line, 1, 6},
        {"required price zero", 1, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).price = QStringLiteral("0"); },
         QStringLiteral("01.001:螺丝-单价不能为空或等于小于零"), Place::Line, 1, 6},
        {"sales issue requires its sales price", 30, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).salesPrice.clear(); },
         QStringLiteral("01.001:螺丝-单价不能为空或等于小于零"), Place::Line, 1, 6},
        {"surplus counted not above book", 9, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).counted = QStringLiteral("10"); },
         QStringLiteral("01.001:螺丝-实入数量不能小于帐存数量"), Place::Line, 1, 6},
        {"surplus counted empty", 9, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).counted.clear(); },
         QStringLiteral("01.001:螺丝-实入数量不能为空"), Place::Line, 1, 6},
        {"surplus counted zero", 9, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).counted = QStringLiteral("0"); },
         QStringLiteral("01.001:螺丝-实入数量不能小于呀等于零"), Place::Line, 1, 6},
        {"loss book below counted", 39, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).counted = QStringLiteral("25"); },
         QStringLiteral("01.001:螺丝-帐存数量不能小于实入数量"), Place::Line, 1, 5},
        {"loss book empty", 39, [](DocumentDraft &d, const DocumentFixture &) { firstLine(d).book.clear(); },
         QStringLiteral("01.001:螺丝-帐存数量不能为空"), Place::Line, 1, 5},
    };
    // Returns a reference to the static, so refusals_data and refusals index the same rows.
    return table;
}

} // namespace

// Every kind from DocumentKind::all() must pass as a new document with the fixture's draft; a
// failure names the kind's caption and the message the validator gave.
void TestDocumentValidator::completeDocumentsOfEveryKindPass()
{
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    for (const DocumentKind &kind : DocumentKind::all()) {
        const DocumentValidator validator(database.db(), kind);
        DocumentDraft draft = fixture.draft(kind.code);
        const std::optional<DocumentProblem> problem = validator.check(draft, Mode::NewDocument);
        QVERIFY2(!problem, qPrintable(kind.caption + QStringLiteral(": ") + (problem ? problem->message : QString())));
    }
    // What may stay empty: the purpose of a requisition, the price where it is not required, lines after the last.
    DocumentDraft requisition = fixture.draft(DocumentKind::ProductionIssue);
    requisition.wayCode.clear();
    requisition.lines.first().price.clear();
    requisition.lines << DocumentDraft::Line() << DocumentDraft::Line();
    // Passing this draft in Rewrite mode shows that an emptied purpose, an emptied price on a
    // requisition and two trailing empty lines are all accepted; forCode(31) is dereferenced
    // without a check.
    QVERIFY(!DocumentValidator(database.db(), *DocumentKind::forCode(31)).check(requisition, Mode::Rewrite));
}

void TestDocumentValidator::refusals_data()
{
    // Only the index goes into the row; the Refusal itself, with its std::function, is read back
    // from the table in refusals.
    QTest::addColumn<int>("index");
    // Row names come from the table, so a failure names the case.
    for (int i = 0; i < refusalTable().size(); ++i)
        QTest::newRow(refusalTable().at(i).name) << i;
}

void TestDocumentValidator::refusals()
{
    QFETCH(int, index);
    const Refusal &refusal = refusalTable().at(index);
    // A fresh database per row, so lookups see only what the fixture created.
    TEST_DATABASE(database);
    const DocumentFixture fixture(database.db());
    DocumentDraft draft = fixture.draft(refusal.kind);
    refusal.change(draft, fixture);

    const std::optional<DocumentProblem> problem =
        DocumentValidator(database.db(), *DocumentKind::forCode(refusal.kind)).check(draft, refusal.mode);
    // Must hold before the dereferences below.
    QVERIFY(problem);
    QCOMPARE(problem->message, refusal.message);
    QCOMPARE(problem->place, refusal.place);
    QCOMPARE(problem->line, refusal.line);
    QCOMPARE(problem->column, refusal.column);
    // An unknown header code is emptied; an empty field or a line is not touched.
    QCOMPARE(problem->clearsField, refusal.message.endsWith(QStringLiteral("》在数据库里不存在")) && refusal.place != Place::Line);
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestDocumentValidator)
#include "tst_documentvalidator.moc"
