/*
 * Drives the journal list windows and their statement end to end, once for each database engine
 * row. Builders seed warehouses, partners, materials and documents. JournalStatement turns a
 * JournalRequest into the query that a LazyTableModel loads, and TJournalWindow shows that model
 * in a FrozenColumnsView grid with footer totals and commands. JournalFixture makes a clerk the
 * session's user, opens list windows already loaded and shown, and deletes any that are still
 * alive at teardown. Row checks go through allRows, which waits for the count and fetches every
 * row blocking, so a failed load becomes a marker row that fails the comparison instead of an
 * empty list.
 */
#include "data/lazytablemodel.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "documents/documentswindows.h"
#include "documents/tdocumentwindow.h"
#include "queries/frozencolumnsview.h"
#include "queries/journalfamily.h"
#include "queries/journalgridmodel.h"
#include "queries/journalstatement.h"
#include "queries/journaltotalsreader.h"
#include "queries/querieswindows.h"
#include "queries/tjournalwindow.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

using Mode = JournalRequest::Mode;
using Operator = QueryCondition::Operator;

// Every document is dated on this day or the day after, which is why the modes test compares only
// the shared prefix of the shown dates.
const QDate Day(2026, 3, 2);

// A clerk in front of the journal lists, with the grants a test gives.
struct JournalFixture : ShellTestEnvironment
{
    explicit JournalFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // With a broken connection the constructor stops before creating the user, leaving clerk
        // default-constructed; both the builder call and the session update need a working
        // database.
        if (!database.errorText().isEmpty())
            return;
        clerk = make().user(QStringLiteral("li"), QStringLiteral("李四"), QString());
        // Making the new record the current user is what lets later grant calls decide which
        // commands the windows enable.
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
    }

    // Each call wraps the fixture's connection afresh, so builders taken at different points of a
    // test all write to the same database.
    Builders make() { return Builders(database.db()); }
    // Tests call this before opening a window, and the command checks run straight after opening.
    void grant(const QList<int> &permissions) { make().grant(clerk.id, permissions); }

    // A list window as the criteria dialog leaves it: loaded and shown.
    TJournalWindow *openList(const JournalFamily &family, int kindCode, Mode mode = Mode::AllLines,
                             const QueryCondition &condition = {})
    {
        // The window is shown before lkcxid loads it, so layout checks such as the frozen view's
        // visibility run against a realised widget.
        auto *window = new TJournalWindow(context, family);
        // Held through QPointer so a window destroyed elsewhere, for example by a parent, turns
        // into a null entry instead of a dangling pointer.
        windows << window;
        window->show();
        // lkcxid is the load itself: kind code, the family's name for that kind, the mode and the
        // condition, as the criteria dialog would pass them.
        window->lkcxid(JournalRequest{kindCode, family.nameOf(kindCode), mode, condition});
        return window;
    }

    // qDeleteAll on null QPointers deletes nullptr, which does nothing, so windows already gone
    // are skipped.
    ~JournalFixture() { qDeleteAll(windows); }

    Builders::Record clerk;
    QList<QPointer<TJournalWindow>> windows;
};

#define JOURNAL_FIXTURE(name) SHELL_FIXTURE(JournalFixture, name)

// Every row of a lazy list, once all have arrived.
QList<QVariantList> allRows(LazyTableModel &model)
{
    // A count that never arrives or a failed query yields a one-cell marker row, so every
    // comparison built on this fails visibly rather than matching an empty expectation.
    if (!model.waitForCount() || model.hasFailed())
        return {{QStringLiteral("<not loaded>")}};
    // The range is 0 to rowCount - 1, so an empty model skips the fetch entirely instead of asking
    // for the range 0 to -1.
    if (model.rowCount() > 0 && !model.fetchRowsBlocking(0, model.rowCount() - 1))
        return {{QStringLiteral("<rows missing>")}};
    QList<QVariantList> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.rowValues(row);
    return rows;
}

// One column of every row as the grid shows it.
QStringList shownColumn(LazyTableModel &model, const QString &column, JournalGridModel::Format format)
{
    // An unknown column gives an index that QList::value treats as out of range, returning an
    // invalid QVariant for every row instead of crashing.
    const int at = model.columnIndex(column);
    QStringList texts;
    for (const QVariantList &row : allRows(model))
        texts << JournalGridModel::shown(row.value(at), format);
    return texts;
}

QStringList billNumbers(LazyTableModel &model)
{
    return shownColumn(model, QStringLiteral("fbillno"), JournalGridModel::Format::Plain);
}

// Reads the first value of a query as an int, used for the COUNT(*) checks on the stock bill
// tables.
int count(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    return Sql::scalar(db, statement, values).toInt();
}

} // namespace

class TestJournalList : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs every test function once per global data row, so each test here repeats on every
    // engine that addEngineRows lists.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void initTestCase()
    {
        // openchild creates windows by class name such as Tcckxsb or Tdbxsb, so both registries
        // must be filled before any test opens one.
        registerQueriesWindows(WindowRegistry::instance());
        registerDocumentsWindows(WindowRegistry::instance());
    }

    void modesListTheLinesOfMatchingDocuments_data();
    void modesListTheLinesOfMatchingDocuments();
    void familiesListTheirKindsWithTheirPartners_data();
    void familiesListTheirKindsWithTheirPartners();
    void kindLayoutDoesNotDependOnTheLoadBefore_data();
    void kindLayoutDoesNotDependOnTheLoadBefore();
    void deletingADocument_data();
    void deletingADocument();
    void commandsFollowThePermissionsOfTheKind_data();
    void commandsFollowThePermissionsOfTheKind();
    void footerAddsUpTheSignedRows();
    void rulesDrawDocumentsAsBlocks_data();
    void rulesDrawDocumentsAsBlocks();
    void refreshAndComingBackRunTheStatementAgain();
    void rowOpensItsDocument_data();
    void rowOpensItsDocument();
    void findAndAddOpenTheirWindows();
};

// A sales issue of three lines, another of one line and a requisition,
// listed as sales issues with and without a condition on the material.
void TestJournalList::modesListTheLinesOfMatchingDocuments_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("condition"); // "nut": the material is 螺母; "below zero": 数量 < 0
    QTest::addColumn<QStringList>("billNumbers");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("customers");
    QTest::addColumn<QStringList>("quantities");

    const QString first = QStringLiteral("XOUT0000001");
    const QString second = QStringLiteral("XOUT0000002");
    // The first document's bill number and customer show only on its first line, its entries count
    // 1 to 3, and the red second document's 5 is shown as -5.00.
    QTest::newRow("every line, no condition")
        << int(Mode::AllLines) << "" << QStringList{first, "", "", second} << QStringList{"1", "2", "3", "1"}
        << QStringList{"华联商场", "", "", "华联商场"} << QStringList{"1.00", "2.00", "3.00", "-5.00"};
    // In AllLines a condition picks documents, not lines: the first document holds a nut, so all
    // three of its lines stay, and the requisition never appears because it is not kind 30.
    QTest::newRow("every line of documents with a nut")
        << int(Mode::AllLines) << "nut" << QStringList{first, "", "", second} << QStringList{"1", "2", "3", "1"}
        << QStringList{"华联商场", "", "", "华联商场"} << QStringList{"1.00", "2.00", "3.00", "-5.00"};
    // MatchingLines keeps only the nut lines, entry 2 of the first document and entry 1 of the
    // second, and the bill number then heads each kept line.
    QTest::newRow("matching lines only")
        << int(Mode::MatchingLines) << "nut" << QStringList{first, second} << QStringList{"2", "1"}
        << QStringList{"华联商场", "华联商场"} << QStringList{"2.00", "-5.00"};
    // The condition sees the signed quantities the list shows, on both engines.
    QTest::newRow("every line of red documents")
        << int(Mode::AllLines) << "below zero" << QStringList{second} << QStringList{"1"} << QStringList{"华联商场"}
        << QStringList{"-5.00"};
    // With the condition on fqty below zero, only the red document matches, whichever mode is
    // used.
    QTest::newRow("red lines only")
        << int(Mode::MatchingLines) << "below zero" << QStringList{second} << QStringList{"1"} << QStringList{"华联商场"}
        << QStringList{"-5.00"};
}

void TestJournalList::modesListTheLinesOfMatchingDocuments()
{
    QFETCH(int, mode);
    QFETCH(QString, condition);
    QFETCH(QStringList, billNumbers);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, customers);
    QFETCH(QStringList, quantities);
    TEST_DATABASE(database);
    Builders make(database.db());
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto shop = make.customer(QStringLiteral("K01"), {.name = QStringLiteral("华联商场")});
    const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
    const auto nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母")});
    const auto washer = make.material(QStringLiteral("01.003"), {.name = QStringLiteral("垫片")});
    make.issue(30, Day).warehouse(store).partner(shop).line(screw, "1").line(nut, "2").line(washer, "3").save();
    make.issue(30, Day.addDays(1)).warehouse(store).partner(shop).red().line(nut, "5").save();
    // This requisition also holds a nut, so it checks that the kind code, not the condition, keeps
    // it out of every row.
    make.issue(31, Day).warehouse(store).line(nut, "7").save();

    QueryCondition where;
    // An empty condition string leaves the QueryCondition without terms, which lists every
    // document of the kind.
    if (condition == QLatin1String("nut"))
        where.add(false, QStringLiteral("fname"), Operator::Equal, QStringLiteral("螺母"));
    else if (condition == QLatin1String("below zero"))
        where.add(false, QStringLiteral("fqty"), Operator::Less, 0);
    LazyTableModel model(database.config());
    // The model is driven directly by the statement, so these checks cover the SQL without any
    // window.
    model.reload(JournalStatement(JournalFamily::issues(), database.db())
                     .list(JournalRequest{30, QStringLiteral("销售出库"), Mode(mode), where}));

    // The scope prefix is needed because the fetched local list billNumbers hides the helper
    // function of the same name.
    QCOMPARE(::billNumbers(model), billNumbers);
    QCOMPARE(shownColumn(model, QStringLiteral("fentryid"), JournalGridModel::Format::Integer), entries);
    QCOMPARE(shownColumn(model, QStringLiteral("gysfname"), JournalGridModel::Format::Plain), customers);
    QCOMPARE(shownColumn(model, QStringLiteral("fqty"), JournalGridModel::Format::Number), quantities);
    // The date goes with the bill number; the warehouse shows on every line.
    const QStringList dates = shownColumn(model, QStringLiteral("fdate"), JournalGridModel::Format::Date);
    // A date appears exactly on the rows that carry a bill number; only the prefix is compared
    // since the two documents fall on consecutive days.
    for (int row = 0; row < dates.size(); ++row) {
        QCOMPARE(dates.at(row).isEmpty(), billNumbers.at(row).isEmpty());
        if (!dates.at(row).isEmpty())
            QVERIFY(dates.at(row).startsWith(QStringLiteral("2026-03-0")));
    }
    // Counting "01" against the number of expected rows proves the warehouse number is repeated on
    // every line, not only the first.
    QCOMPARE(shownColumn(model, QStringLiteral("ckfnumber"), JournalGridModel::Format::Plain).count(QStringLiteral("01")),
             billNumbers.size());
}

void TestJournalList::familiesListTheirKindsWithTheirPartners_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("billNumbers");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("purchase receipts name their supplier")
        << "Tckxsb" << 1 << QStringList{"WIN0000001"} << "gysfname" << QStringList{"宏达五金"};
    // Kind 0 lists every kind of the family: both receipts appear, the one without a partner
    // showing an empty supplier, and no issue appears.
    QTest::newRow("every receipt kind, no issue")
        << "Tckxsb" << 0 << QStringList{"WIN0000001", "CIN0000001"} << "gysfname" << QStringList{"宏达五金", ""};
    QTest::newRow("every issue kind, no receipt")
        << "Tcckxsb" << 0 << QStringList{"XOUT0000001", "SOUT0000001"} << "gysfname" << QStringList{"华联商场", ""};
    // The transfer's two lines share one bill number shown only once, yet the issuing warehouse
    // name is filled on both lines.
    QTest::newRow("transfers name the issuing warehouse on every line")
        << "Tdbxsb" << 21 << QStringList{"CHG0000001", ""} << "yfname" << QStringList{"原料仓", "原料仓"};
    QTest::newRow("transfers name their type on the first line")
        << "Tdbxsb" << 21 << QStringList{"CHG0000001", ""} << "xslxfname" << QStringList{"移库", ""};
}

void TestJournalList::familiesListTheirKindsWithTheirPartners()
{
    QFETCH(QString, family);
    QFETCH(int, kind);
    QFETCH(QStringList, billNumbers);
    QFETCH(QString, column);
    QFETCH(QStringList, values);
    TEST_DATABASE(database);
    Builders make(database.db());
    const auto raw = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
    const auto goods = make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓")});
    const auto supplier = make.supplier(QStringLiteral("G01"), {.name = QStringLiteral("宏达五金")});
    const auto customer = make.customer(QStringLiteral("K01"), {.name = QStringLiteral("华联商场")});
    const auto moving = make.businessType(21, QStringLiteral("01"), QStringLiteral("移库"));
    const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
    make.receipt(Day).warehouse(raw).partner(supplier).line(screw, "10").save();
    make.receipt(2, Day).warehouse(goods).line(screw, "10").save();
    make.issue(30, Day).warehouse(raw).partner(customer).line(screw, "1").save();
    make.issue(31, Day).warehouse(raw).line(screw, "1").save();
    // Two lines on one transfer give the two-row expectation, with a blank bill number on the
    // second row.
    make.transfer(Day).from(raw).to(goods).businessType(moving).line(screw, "1").line(screw, "2").save();

    LazyTableModel model(database.config());
    // Families are picked by list window class name, the same key the main window uses to open
    // them.
    model.reload(JournalStatement(*JournalFamily::forListClass(family), database.db())
                     .list(JournalRequest{kind, QString(), Mode::AllLines, {}}));
    QCOMPARE(::billNumbers(model), billNumbers);
    QCOMPARE(shownColumn(model, column, JournalGridModel::Format::Plain), values);
}

// Each load lays the grid out for its kind alone, whatever the load before showed.
void TestJournalList::kindLayoutDoesNotDependOnTheLoadBefore_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("quantityTitle");
    QTest::addColumn<QString>("wayTitle");
    QTest::addColumn<QString>("lastFrozen");

    // Each row loads before first and then kind in the same window; shown columns must be visible
    // with width, hidden ones hidden, and the fqty and xsfsfname headers must carry the kind's own
    // titles.
    QTest::newRow("sales after a loss")
        << "Tcckxsb" << 39 << 30 << QStringList{"gysfnumber", "gysfname", "xsprice", "xsamount"}
        << QStringList{"FQtyMust", "FQtyActual"} << "数量" << "销售方式" << "fentryid";
    QTest::newRow("loss after sales")
        << "Tcckxsb" << 30 << 39 << QStringList{"FQtyMust", "FQtyActual"}
        << QStringList{"gysfnumber", "gysfname", "xsprice", "xsamount"} << "盘亏数量" << "方式或用途" << "fentryid";
    QTest::newRow("requisitions after every issue")
        << "Tcckxsb" << 0 << 31 << QStringList{"xsfsfname"}
        << QStringList{"gysfnumber", "gysfname", "xsprice", "xsamount", "FQtyMust"} << "数量" << "领料用途" << "fentryid";
    QTest::newRow("every issue after other issues")
        << "Tcckxsb" << 41 << 0 << QStringList{"gysfnumber", "gysfname"} << QStringList{"xsprice", "FQtyMust"} << "数量"
        << "销售方式/领料/出库用途" << "fentryid";
    // An empty wayTitle skips the xsfsfname header check for kinds where that title is not
    // compared.
    QTest::newRow("surplus after purchases")
        << "Tckxsb" << 1 << 9 << QStringList{"FQtyMust", "FQtyActual"} << QStringList{"gysfnumber"} << "盘盈数量" << ""
        << "fentryid";
    // Purchases freeze through gysfname while surplus stops at fentryid, so the frozen extent has
    // to be recomputed when the kind changes.
    QTest::newRow("purchases after surplus")
        << "Tckxsb" << 9 << 1 << QStringList{"gysfnumber", "gysfname"} << QStringList{"FQtyMust", "FQtyActual"} << "数量"
        << "" << "gysfname";
    // Loading the same kind twice checks that reloading keeps the transfer layout unchanged.
    QTest::newRow("transfers keep their design")
        << "Tdbxsb" << 21 << 21 << QStringList{"yfname", "ckfname", "xslxfname"} << QStringList{"gysfnumber", "gysfname"}
        << "数量" << "" << "yfname";
}

void TestJournalList::kindLayoutDoesNotDependOnTheLoadBefore()
{
    QFETCH(QString, family);
    QFETCH(int, before);
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QString, quantityTitle);
    QFETCH(QString, wayTitle);
    QFETCH(QString, lastFrozen);
    JOURNAL_FIXTURE(f);
    const JournalFamily &journals = *JournalFamily::forListClass(family);
    TJournalWindow *window = f.openList(journals, before);
    // The second load reuses the window, which is what exposes any layout left behind by the first
    // load.
    window->lkcxid(JournalRequest{kind, journals.nameOf(kind), Mode::AllLines, {}});

    QCOMPARE(window->kindLabel->text(), journals.nameOf(kind));
    for (const QString &column : shown) {
        QVERIFY2(!window->grid->isColumnHidden(journals.columnIndex(column)), qPrintable(column));
        // A column can be unhidden yet zero wide, so both hidden state and width are checked.
        QVERIFY2(window->grid->columnWidth(journals.columnIndex(column)) > 0, qPrintable(column));
    }
    for (const QString &column : hidden)
        QVERIFY2(window->grid->isColumnHidden(journals.columnIndex(column)), qPrintable(column));
    QCOMPARE(window->gridModel()->headerData(journals.columnIndex(QStringLiteral("fqty")), Qt::Horizontal).toString(),
             quantityTitle);
    if (!wayTitle.isEmpty())
        QCOMPARE(window->gridModel()->headerData(journals.columnIndex(QStringLiteral("xsfsfname")), Qt::Horizontal).toString(),
                 wayTitle);
    // The frozen columns reach as far as the header data.
    QCOMPARE(window->grid->frozenColumns() - 1, journals.columnIndex(lastFrozen));
    QVERIFY(window->grid->frozenView()->isVisible());
    // The overlay must show the last frozen column and hide the one right after it, or the frozen
    // part would overlap the scrolling part.
    QCOMPARE(window->grid->frozenView()->isColumnHidden(journals.columnIndex(lastFrozen)), false);
    QVERIFY(window->grid->frozenView()->isColumnHidden(journals.columnIndex(lastFrozen) + 1));
}

void TestJournalList::deletingADocument_data()
{
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("balanceBefore");
    QTest::addColumn<QString>("balanceAfter");
    QTest::addColumn<QString>("message");

    // The receipt puts 10 of each material in; the issue takes 1 + 3 = 4 screws and 4 nuts,
    // leaving 6, and deleting it brings 10 back.
    QTest::newRow("blue issue: the 4 come back") << false << false << true << "6" << "10" << "";
    // A red issue adds instead, so 10 + 4 = 14 before deletion and 10 again after it.
    QTest::newRow("red issue: the 4 go out again") << true << false << true << "14" << "10" << "";
    // Answering No keeps the document, so the balance stays at 6.
    QTest::newRow("cancelled") << false << false << false << "6" << "6" << "";
    // An approved document is refused without a question, and this text becomes the last message.
    QTest::newRow("approved") << false << true << true << "6" << "6" << "已经审核,不能删除！";
}

void TestJournalList::deletingADocument()
{
    QFETCH(bool, red);
    QFETCH(bool, approved);
    QFETCH(bool, confirmed);
    QFETCH(QString, balanceBefore);
    QFETCH(QString, balanceAfter);
    QFETCH(QString, message);
    JOURNAL_FIXTURE(f);
    // This single grant is what the test relies on to find the delete command enabled.
    f.grant({3043});
    Builders make = f.make();
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto screw = make.material(QStringLiteral("01.001"));
    const auto nut = make.material(QStringLiteral("01.002"));
    make.receipt(Day).warehouse(store).line(screw, "10").line(nut, "10").save();
    // The builder is kept as a value so red and approval can be applied conditionally before
    // saving.
    DocumentBuilder issue = make.issue(30, Day).warehouse(store).line(screw, "1").line(screw, "3").line(nut, "4");
    if (red)
        issue.red();
    if (approved)
        issue.checkedBy(1);
    // The returned id keys the row counts on the header and entry tables below.
    const int documentId = issue.save();
    StockLedger ledger(f.database.db());
    QCOMPARE(NumberText::plain(ledger.balance(screw, store)), balanceBefore);

    TJournalWindow *window = f.openList(JournalFamily::issues(), 30);
    QVERIFY(window->listModel()->waitForCount());
    // Three rows, one for each line of the issue; the receipt belongs to another family and is not
    // listed.
    QCOMPARE(window->listModel()->rowCount(), 3);
    QVERIFY(window->deleteAction->isEnabled());
    // The clerk stands on the document's second line.
    window->setCurrentRow(1);
    // Only an unapproved document asks for confirmation, so the question is queued just in that
    // case.
    if (!approved)
        f.messages.expectQuestion(confirmed ? MessageService::Answer::Yes : MessageService::Answer::No,
                                  QStringLiteral("请确认删除所选单据 ? "));
    window->deleteAction->trigger();

    QCOMPARE(f.messages.lastText(), message.isEmpty() ? QStringLiteral("请确认删除所选单据 ? ") : message);
    QCOMPARE(NumberText::plain(ledger.balance(screw, store)), balanceAfter);
    // Nuts moved by the same 4 as screws, so both balances share one expected value.
    QCOMPARE(NumberText::plain(ledger.balance(nut, store)), balanceAfter);
    const bool gone = confirmed && !approved;
    const QSqlDatabase db = f.database.db();
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBillEntry WHERE FInterID = ?"), {documentId}),
             gone ? 0 : 3);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBill WHERE FInterID = ?"), {documentId}), gone ? 0 : 1);
    // After a deletion the list loads again, and with its only kind 30 document gone it is empty.
    QVERIFY(window->listModel()->waitForCount());
    QCOMPARE(window->listModel()->rowCount(), gone ? 0 : 3);
}

void TestJournalList::commandsFollowThePermissionsOfTheKind_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("grants");
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<bool>("adding");

    QTest::newRow("sales issues, delete only") << "Tcckxsb" << 30 << QList<int>{3043, 3054} << true << false;
    QTest::newRow("requisitions, new only") << "Tcckxsb" << 31 << QList<int>{3043, 3054} << false << true;
    // Kind 0 enables neither command, even with every grant in the row.
    QTest::newRow("every issue kind: nothing") << "Tcckxsb" << 0 << QList<int>{3043, 3044, 3053, 3054} << false << false;
    QTest::newRow("surplus receipts") << "Tckxsb" << 9 << QList<int>{3083, 3084} << true << true;
    // The grants here are those of the surplus row, so kind 1 ends up with no command.
    QTest::newRow("purchase receipts without grants") << "Tckxsb" << 1 << QList<int>{3083, 3084} << false << false;
    QTest::newRow("transfers") << "Tdbxsb" << 21 << QList<int>{3073} << true << false;
}

void TestJournalList::commandsFollowThePermissionsOfTheKind()
{
    QFETCH(QString, family);
    QFETCH(int, kind);
    QFETCH(QList<int>, grants);
    QFETCH(bool, deleting);
    QFETCH(bool, adding);
    JOURNAL_FIXTURE(f);
    QList<int> withPrinting = grants;
    for (const int grant : grants) {
        // Each grant adds the code with last digit 7 in its ten, e.g. 3043 gives 304 * 10 + 7 =
        // 3047 and 3054 gives 3057; 3043 and 3044 both give 3047, which is added once.
        if (!withPrinting.contains(grant / 10 * 10 + 7))
            withPrinting << grant / 10 * 10 + 7;
    }
    f.grant(withPrinting);
    TJournalWindow *window = f.openList(*JournalFamily::forListClass(family), kind);
    QCOMPARE(window->deleteAction->isEnabled(), deleting);
    QCOMPARE(window->addAction->isEnabled(), adding);
    // Even with those extra codes granted, printing follows whether deleting or adding is allowed
    // for the kind.
    QCOMPARE(window->printAllowed(), deleting || adding);
    QCOMPARE(window->printAction->isEnabled(), deleting || adding);
    QCOMPARE(window->previewAction->isEnabled(), deleting || adding);
    QCOMPARE(window->printAllAction->isEnabled(), deleting || adding);
    // Refresh stays available whatever the grants.
    QVERIFY(window->refreshAction->isEnabled());
    // Only the transfer family's window has this second open command at all; for the others the
    // pointer is null.
    QCOMPARE(window->secondOpenAction != nullptr, family == QStringLiteral("Tdbxsb"));
}

void TestJournalList::footerAddsUpTheSignedRows()
{
    JOURNAL_FIXTURE(f);
    Builders make = f.make();
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto screw = make.material(QStringLiteral("01.001"));
    // 4 at 2.5 costs 10 and sells for 12; the red issue of 1 subtracts 2.5 and 3, giving totals of
    // 3, 7.50 and 9.00.
    make.issue(30, Day).warehouse(store).line({.item = screw, .quantity = "4", .price = "2.5", .sellingPrice = "3"}).save();
    make.issue(30, Day).warehouse(store).red().line({.item = screw, .quantity = "1", .price = "2.5", .sellingPrice = "3"}).save();
    // The requisition of 100 is another kind, so a footer that included it would show far larger
    // sums.
    make.issue(31, Day).warehouse(store).line(screw, "100", "1").save();

    TJournalWindow *window = f.openList(JournalFamily::issues(), 30);
    // Totals come from a separate reader, so the footer is only read once they have arrived.
    QVERIFY(window->totalsReader()->waitForTotals());
    // The label sits in the fdate cell padded with spaces, hence the trim before comparing.
    QCOMPARE(window->footerText(QStringLiteral("fdate")).trimmed(), QStringLiteral("合   计"));
    QCOMPARE(window->footerText(QStringLiteral("fqty")), QStringLiteral("3.00"));
    QCOMPARE(window->footerText(QStringLiteral("famount")), QStringLiteral("7.50"));
    QCOMPARE(window->footerText(QStringLiteral("xsamount")), QStringLiteral("9.00"));
    // Prices are not summed, so their footer cell stays empty.
    QCOMPARE(window->footerText(QStringLiteral("fprice")), QString());
}

void TestJournalList::rulesDrawDocumentsAsBlocks_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("every line: a rule under each document") << int(Mode::AllLines);
    QTest::newRow("matching lines: no rules across") << int(Mode::MatchingLines);
}

void TestJournalList::rulesDrawDocumentsAsBlocks()
{
    QFETCH(int, mode);
    JOURNAL_FIXTURE(f);
    Builders make = f.make();
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto screw = make.material(QStringLiteral("01.001"));
    make.issue(30, Day).warehouse(store).line(screw, "1").line(screw, "2").save();
    make.issue(30, Day).warehouse(store).line(screw, "3").line(screw, "4").save();
    TJournalWindow *window = f.openList(JournalFamily::issues(), 30, Mode(mode));
    // A wide window keeps every sampled column inside the viewport, otherwise
    // columnViewportPosition would point off the image.
    window->resize(1900, 400);
    QVERIFY(window->listModel()->waitForCount());
    // Two documents of two lines each give rows 0 to 3, which must be loaded before they are
    // painted.
    QVERIFY(window->listModel()->fetchRowsBlocking(0, 3));
    // The current row is painted over; the rows looked at are others.
    window->setCurrentRow(3);
    // Pending events are processed so the new current row and the layout are painted before the
    // grab.
    QCoreApplication::processEvents();
    FrozenColumnsView *grid = window->grid;
    const QImage shot = grid->viewport()->grab().toImage();
    const JournalFamily &issues = JournalFamily::issues();
    // Samples the last pixel column of a cell, 8 pixels below the row's top, where a vertical rule
    // would be drawn.
    const auto rightEdge = [&](const QString &column, int row) {
        const int at = issues.columnIndex(column);
        return shot.pixelColor(grid->columnViewportPosition(at) + grid->columnWidth(at) - 1,
                               grid->rowViewportPosition(row) + 8);
    };
    // Samples the last pixel row of the fname cell, 10 pixels in from its left edge, where a
    // horizontal rule would be drawn.
    const auto bottomEdge = [&](int row) {
        const int at = issues.columnIndex(QStringLiteral("fname"));
        return shot.pixelColor(grid->columnViewportPosition(at) + 10,
                               grid->rowViewportPosition(row) + grid->rowHeight(row) - 1);
    };
    // The edges after fentryid, fdw and famount carry distinct colours, and ckfname's edge on a
    // second line differs from fbillno's.
    QCOMPARE(rightEdge(QStringLiteral("fentryid"), 0), QColor(Qt::black));
    QCOMPARE(rightEdge(QStringLiteral("fdw"), 0), QColor(143, 188, 143));
    QCOMPARE(rightEdge(QStringLiteral("famount"), 2), QColor(143, 188, 143));
    QCOMPARE(rightEdge(QStringLiteral("ckfname"), 1), QColor(233, 233, 233));
    QVERIFY(rightEdge(QStringLiteral("fbillno"), 1) != QColor(233, 233, 233));
    const bool blocks = mode == int(Mode::AllLines);
    // Row 1 ends the first document, so it carries a rule only in AllLines; row 0 is inside a
    // document and never does.
    QCOMPARE(bottomEdge(1) == QColor(230, 230, 230), blocks);
    QVERIFY(bottomEdge(0) != QColor(230, 230, 230));
}

void TestJournalList::refreshAndComingBackRunTheStatementAgain()
{
    JOURNAL_FIXTURE(f);
    Builders make = f.make();
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto screw = make.material(QStringLiteral("01.001"));
    make.issue(41, Day).warehouse(store).line(screw, "1").line(screw, "2").line(screw, "3").save();
    Tmain main(f.context);
    main.show();
    // The main window creates the list by class name; the cast fails to null if the registry
    // produced something else.
    auto *window = qobject_cast<TJournalWindow *>(main.openchild(QStringLiteral("Tcckxsb")));
    QVERIFY(window);
    window->lkcxid(JournalRequest{41, QStringLiteral("其它出库"), Mode::AllLines, {}});
    QVERIFY(window->listModel()->waitForCount());
    // Row 2 is picked so the test can tell a kept row apart from the reset to row 0 later.
    window->setCurrentRow(2);

    // Another station adds a document; coming back from another window shows it and keeps the row.
    make.issue(41, Day).warehouse(store).line(screw, "4").save();
    main.openchild(QStringLiteral("Tdbxsb"));
    // Opening the transfer list switches away, leaving two children.
    QCOMPARE(main.children().size(), 2);
    // Coming back to the same class activates the existing list, which reruns its statement: 4
    // rows with row 2 still current.
    main.openchild(QStringLiteral("Tcckxsb"));
    QVERIFY(window->listModel()->waitForCount());
    QCOMPARE(window->listModel()->rowCount(), 4);
    // The row may be restored after the load's events, so the comparison retries.
    QTRY_COMPARE(window->currentRow(), 2);

    // 刷新 runs it again from the first row.
    make.issue(41, Day).warehouse(store).line(screw, "5").save();
    // Refresh also reruns the statement, but it resets the current row to the first one.
    window->refreshAction->trigger();
    QVERIFY(window->listModel()->waitForCount());
    QCOMPARE(window->listModel()->rowCount(), 5);
    QTRY_COMPARE(window->currentRow(), 0);
}

void TestJournalList::rowOpensItsDocument_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("saveDisabled");

    QTest::newRow("approved sales issue") << "Tcckxsb" << 30 << true << true;
    QTest::newRow("sales issue not approved") << "Tcckxsb" << 30 << false << false;
    QTest::newRow("approved transfer") << "Tdbxsb" << 21 << true << true;
}

void TestJournalList::rowOpensItsDocument()
{
    QFETCH(QString, family);
    QFETCH(int, kind);
    QFETCH(bool, approved);
    QFETCH(bool, saveDisabled);
    JOURNAL_FIXTURE(f);
    const DocumentKind &documentKind = *DocumentKind::forCode(kind);
    // The kind supplies its own permission codes, so the grants fit each row's kind without
    // listing numbers.
    f.grant({documentKind.permission(1), documentKind.permission(2), documentKind.permission(4)});
    Builders make = f.make();
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto other = make.warehouse(QStringLiteral("02"));
    const auto screw = make.material(QStringLiteral("01.001"));
    // Kind 21 needs two warehouses for a transfer; the other kinds here are issues from one
    // warehouse.
    DocumentBuilder document = kind == 21 ? make.transfer(Day).from(store).to(other) : make.issue(kind, Day).warehouse(store);
    document.line(screw, "1").line(screw, "2");
    if (approved)
        document.checkedBy(1);
    document.save();

    Tmain main(f.context);
    main.show();
    auto *window = qobject_cast<TJournalWindow *>(main.openchild(family));
    QVERIFY(window);
    window->lkcxid(JournalRequest{kind, documentKind.title, Mode::AllLines, {}});
    QVERIFY(window->listModel()->waitForCount());
    // Opening from the second line must still open the document that line belongs to.
    window->setCurrentRow(1);
    window->openAction->trigger();

    // QList::value gives nullptr if no second child was opened, and the cast of nullptr stays
    // null, so QVERIFY fails instead of crashing.
    auto *opened = qobject_cast<TDocumentWindow *>(main.children().value(1));
    QVERIFY(opened);
    QCOMPARE(opened->windowClass(), documentKind.windowClass);
    // As the only document of its kind, it carries the kind's prefix followed by 0000001.
    QCOMPARE(opened->billNoEdit->text(), DocumentBuilder::billPrefix(kind) + QStringLiteral("0000001"));
    // Approved documents open with saving disabled; unapproved ones can be saved.
    QCOMPARE(opened->saveAction->isEnabled(), !saveDisabled);
}

void TestJournalList::findAndAddOpenTheirWindows()
{
    JOURNAL_FIXTURE(f);
    f.grant({3044});
    Tmain main(f.context);
    main.show();
    auto *window = qobject_cast<TJournalWindow *>(main.openchild(QStringLiteral("Tcckxsb")));
    window->lkcxid(JournalRequest{30, QStringLiteral("销售出库"), Mode::AllLines, {}});

    // 查找 shows the family's criteria dialog again, modally.
    QString shown;
    // The find command runs the dialog modally and does not return until it closes, so a timer
    // parented to main polls from inside that modal loop and closes it.
    auto *poll = new QTimer(&main);
    // Capturing shown by reference is valid because the timer only fires while trigger is still
    // running and main is alive.
    connect(poll, &QTimer::timeout, poll, [poll, &shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            shown = modal->objectName();
            modal->close();
        }
    });
    poll->start(20);
    window->findAction->trigger();
    // The dialog is recognised by its object name, the family's criteria dialog class.
    QCOMPARE(shown, QStringLiteral("Tcckcx"));

    // 新增 opens an empty document of the list's kind.
    QVERIFY(window->addAction->isEnabled());
    window->addAction->trigger();
    // The new document window becomes the second child of main, after the list.
    auto *document = qobject_cast<TDocumentWindow *>(main.children().value(1));
    QVERIFY(document);
    QCOMPARE(document->kind().code, 30);
    // It must be a new document of the list's kind 30, not one loaded from a row.
    QVERIFY(document->isNewDocument());
}

QTEST_MAIN(TestJournalList)
#include "tst_journallist.moc"
