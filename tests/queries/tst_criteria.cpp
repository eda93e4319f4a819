/*
 * Tests the journal query criteria once per database engine. ConditionBuilder turns rows of field,
 * comparison, value and logic into a condition. JournalStatement builds the list from it, and a
 * LazyTableModel reads that list back as document names D1 to D4. The dialog tests run a main
 * window as a clerk and fetch each TJournalCriteria through its dispatcher. They check grid
 * editing, the kind box, per-field editors and menu commands that open a dialog and then its list.
 * onNextModal inspects dialogs that block in exec.
 */
#include "data/lazytablemodel.h"
#include "data/sqlexec.h"
#include "queries/conditionbuilder.h"
#include "queries/conditionlists.h"
#include "queries/criteriacelldelegate.h"
#include "queries/journalfamily.h"
#include "queries/journalstatement.h"
#include "queries/querieswindows.h"
#include "queries/tjournalcriteria.h"
#include "queries/tjournalwindow.h"
#include "shell/commanddispatcher.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QValidator>
#include <memory>

namespace {

using Row = ConditionBuilder::Row;
using Mode = JournalRequest::Mode;

// "日期|>=|2026-03-05|并且;日期|<=|2026-03-10|": rows of field, comparison, value and logic.
QList<Row> rowsOf(const QString &text)
{
    QList<Row> rows;
    // Rows split on ';' with empty parts skipped, then cells on '|'. A missing cell becomes an
    // empty string through value(), so "数量|||" yields the field 数量 with an empty comparison, value
    // and logic word.
    for (const QString &row : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(QLatin1Char('|'));
        rows << Row{cells.value(0), cells.value(1), cells.value(2), cells.value(3)};
    }
    return rows;
}

QString shippedLists()
{
    // QFINDTESTDATA resolves the shipped condition lists relative to the test, so the dialogs and
    // ConditionLists read the real resources.
    return QFINDTESTDATA("../../resources/sysfile");
}

// Four sales issues (and a requisition the sales issue list leaves out),
// named D1 to D4 by the tests.
struct Documents
{
    explicit Documents(const QSqlDatabase &db)
    {
        // The five materials are chosen for name tests: 螺丝, 螺母, 螺丝钉 and 螺栓 share the character 螺,
        // while 垫片 does not. Only 螺丝 and 螺丝钉 contain 螺丝.
        Builders make(db);
        const auto store = make.warehouse(QStringLiteral("01"));
        const auto sales = make.department(QStringLiteral("01"), {.name = QStringLiteral("销售部")});
        const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
        const auto nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母")});
        const auto washer = make.material(QStringLiteral("01.003"), {.name = QStringLiteral("垫片")});
        const auto longScrew = make.material(QStringLiteral("01.004"), {.name = QStringLiteral("螺丝钉")});
        const auto bolt = make.material(QStringLiteral("01.005"), {.name = QStringLiteral("螺栓")});
        // D1 is the only issue with a department, an approver and the note 普通, and its only line
        // has quantity 9.
        names.insert(make.issue(30, QDate(2026, 3, 1)).warehouse(store).department(sales).checkedBy(1)
                         .note(QStringLiteral("普通")).line(screw, "9").save(),
                     QStringLiteral("D1"));
        // D2 has two lines, nut 10 and washer 100: the only document with two lines and with
        // quantities above 9.
        names.insert(make.issue(30, QDate(2026, 3, 5)).warehouse(store).line(nut, "10").line(washer, "100").save(),
                     QStringLiteral("D2"));
        // D3 is the only red document; its note holds a percent sign and quotes, to test escaping.
        names.insert(make.issue(30, QDate(2026, 3, 10)).warehouse(store).red()
                         .note(QStringLiteral("退货 50% 'off'")).line(longScrew, "2").save(),
                     QStringLiteral("D3"));
        // D4's note differs from D3's only where D3 has '%', so a percent treated as a wildcard
        // would wrongly find D4 too.
        names.insert(make.issue(30, QDate(2026, 3, 20)).warehouse(store).note(QStringLiteral("50x 'off'"))
                         .line(bolt, "1").save(),
                     QStringLiteral("D4"));
        // An issue of kind 31 with a screw line, left without a name; lists of kind 30 must leave
        // it out.
        make.issue(31, QDate(2026, 3, 5)).warehouse(store).line(screw, "1").save();
    }

    // The documents a list shows, each once, in list order.
    QStringList listed(const DatabaseConfig &config, const KeysetQuery &query) const
    {
        LazyTableModel model(config);
        model.reload(query);
        // Failures come back as a single marker entry, so a QCOMPARE against the expected names
        // shows what went wrong.
        if (!model.waitForCount() || model.hasFailed())
            return {QStringLiteral("<failed>")};
        // Fetches every row before reading, since the model loads lazily.
        if (model.rowCount() > 0 && !model.fetchRowsBlocking(0, model.rowCount() - 1))
            return {QStringLiteral("<rows missing>")};
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            // The list can hold one row per line, so a document with several lines is named only
            // once. An id that is not a named document shows as "?".
            const QString name = names.value(model.value(row, QStringLiteral("finterid")).toInt(), QStringLiteral("?"));
            if (!shown.contains(name))
                shown << name;
        }
        return shown;
    }

    QHash<int, QString> names;
};

// A clerk in front of the main window, with the grants a test gives.
struct CriteriaFixture : ShellTestEnvironment
{
    explicit CriteriaFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        if (!database.errorText().isEmpty())
            return;
        // The clerk starts with no grants; tests that run menu commands grant what they need.
        clerk = Builders(database.db()).user(QStringLiteral("li"), QStringLiteral("李四"), QString());
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
        // The main window owns the dispatcher and the child list windows that the helpers below
        // search.
        main = std::make_unique<Tmain>(context);
        main->show();
    }

    void grant(const QList<int> &permissions) { Builders(database.db()).grant(clerk.id, permissions); }

    // The family's dialog as the menu keeps it, reading the shipped lists.
    TJournalCriteria *criteria(const QString &className)
    {
        // The dispatcher keeps one dialog per class, so later calls return the same instance. The
        // shipped lists folder is set again on each call.
        auto *dialog = qobject_cast<TJournalCriteria *>(main->dispatcher().dialog(className));
        if (dialog)
            dialog->setConditionFolder(shippedLists());
        return dialog;
    }

    TJournalWindow *list(const QString &className) const
    {
        // The first child of the main window with that window class, or null when no such list is
        // open.
        for (TMIDbase *child : main->children()) {
            if (child->windowClass() == className)
                return qobject_cast<TJournalWindow *>(child);
        }
        return nullptr;
    }

    Builders::Record clerk;
    std::unique_ptr<Tmain> main;
};

#define CRITERIA_FIXTURE(name) SHELL_FIXTURE(CriteriaFixture, name)

// Runs `inspect` on the next modal dialog once it is up.
void onNextModal(std::function<void(QWidget *)> inspect)
{
    // The timer is parented to the application and polls every 20 ms, because the call that opens
    // the modal dialog blocks in exec until the dialog closes.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The timer is released once a modal is found, so only the first modal dialog is
            // inspected.
            poll->deleteLater();
            inspect(modal);
            // If inspect left the dialog open, closing it lets the blocked call return.
            if (modal->isVisible())
                modal->close();
        }
    });
    poll->start(20);
}

QStringList comboItems(QWidget *editor)
{
    QStringList items;
    // Only a combo box has items; any other editor gives an empty list, which the tests compare
    // against.
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        for (int at = 0; at < box->count(); ++at)
            items << box->itemText(at);
    }
    return items;
}

} // namespace

class TestCriteria : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // Registers the query windows once, so the dispatcher and main window can create them by class
    // name.
    void initTestCase() { registerQueriesWindows(WindowRegistry::instance()); }

    void conditionsChooseTheirDocuments_data();
    void conditionsChooseTheirDocuments();
    void conditionProblemsAreToldByRow_data();
    void conditionProblemsAreToldByRow();
    void everyShippedConditionRuns_data();
    void everyShippedConditionRuns();
    void confirmingHandsTheConditionToTheList();
    void incompleteRowStopsBeforeTheList();
    void gridRowsFollowTheClerk();
    void kindBoxAndItsCheckBox_data();
    void kindBoxAndItsCheckBox();
    void editorsSuitTheField_data();
    void editorsSuitTheField();
    void menuCommandsOpenTheirDialogWithTheirKind_data();
    void menuCommandsOpenTheirDialogWithTheirKind();
};

void TestCriteria::conditionsChooseTheirDocuments_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("audit");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");

    // The mode is carried as an int, so the data table can hold it.
    const int all = int(Mode::AllLines);
    const int matching = int(Mode::MatchingLines);
    // Without a condition the list shows all four sales issues but not the requisition of kind 31.
    QTest::newRow("no condition") << "" << "全部" << "全部" << all << QStringList{"D1", "D2", "D3", "D4"};
    // Both bounds are inclusive: 2026-03-05 and 2026-03-10 bring in D2 and D3.
    QTest::newRow("a date range") << "日期|>=|2026-03-05|并且;日期|<=|2026-03-10|" << "全部" << "全部" << all
                                  << QStringList{"D2", "D3"};
    // A date written with slashes and no leading zeros still finds D2.
    QTest::newRow("a date typed with slashes") << "日期|=|2026/3/5|" << "全部" << "全部" << all << QStringList{"D2"};
    // 包含 finds D1 (螺丝) and D3 (螺丝钉), but not D4, whose 螺栓 lacks 丝.
    QTest::newRow("包含 螺丝") << "物料名称|包含|螺丝|" << "全部" << "全部" << all << QStringList{"D1", "D3"};
    QTest::newRow("包含 螺丝, matching lines") << "物料名称|包含|螺丝|" << "全部" << "全部" << matching
                                              << QStringList{"D1", "D3"};
    // Every line except D2's washer contains 螺, so with matching lines only D2 is listed.
    QTest::newRow("不包含 螺, matching lines") << "物料名称|不包含|螺|" << "全部" << "全部" << matching << QStringList{"D2"};
    // Only D1 has a department, so 为空 gives the other three.
    QTest::newRow("为空") << "部门名称|为空||" << "全部" << "全部" << all << QStringList{"D2", "D3", "D4"};
    QTest::newRow("不为空") << "部门名称|不为空||" << "全部" << "全部" << all << QStringList{"D1"};
    QTest::newRow("an or chain") << "物料名称|=|螺母|或者;物料名称|=|螺栓|" << "全部" << "全部" << all
                                 << QStringList{"D2", "D4"};
    // Read as 螺栓 or (螺丝 and 普通), this gives D4 and D1. Left-to-right reading, (螺栓 or 螺丝) and 普通,
    // would give D1 alone.
    QTest::newRow("and binds tighter than or")
        << "物料名称|=|螺栓|或者;物料名称|=|螺丝|并且;摘要|=|普通|" << "全部" << "全部" << all << QStringList{"D1", "D4"};
    // Only D1 was approved, through checkedBy.
    QTest::newRow("approved") << "" << "审核" << "全部" << all << QStringList{"D1"};
    QTest::newRow("not approved") << "" << "未审核" << "全部" << all << QStringList{"D2", "D3", "D4"};
    QTest::newRow("red") << "" << "全部" << "红字" << all << QStringList{"D3"};
    QTest::newRow("blue and not approved") << "" << "未审核" << "蓝字" << all << QStringList{"D2", "D4"};
    // Without the red filter the chain would give D1, D2 and D3; the filter applies to the whole
    // chain, leaving only D3.
    QTest::newRow("a filter holds for the whole or chain")
        << "物料名称|包含|螺丝|或者;物料名称|=|螺母|" << "全部" << "红字" << all << QStringList{"D3"};
    QTest::newRow("a filter holds for every row of the chain")
        << "物料名称|包含|螺丝|或者;物料名称|=|螺母|" << "审核" << "全部" << all << QStringList{"D1"};
    // D2's quantities of 10 and 100 exceed 9 as numbers, though as text both "10" and "100" sort
    // before "9".
    QTest::newRow("a number compared as a number") << "数量|>|9|" << "全部" << "全部" << matching << QStringList{"D2"};
    // 9.0 equals D1's quantity 9, so D1 is included along with D2.
    QTest::newRow("a number with decimals") << "数量|>=|9.0|" << "全部" << "全部" << all << QStringList{"D1", "D2"};
    // D2 is the only issue with two lines.
    QTest::newRow("a whole number") << "分录数量|=|2|" << "全部" << "全部" << all << QStringList{"D2"};
    // D3 is found, but D4's "50x 'off'" is not, so the percent sign is matched literally.
    QTest::newRow("quotes and percent find themselves") << "摘要|包含|50% 'off'|" << "全部" << "全部" << all
                                                        << QStringList{"D3"};
    QTest::newRow("quotes compared whole") << "摘要|=|退货 50% 'off'|" << "全部" << "全部" << all << QStringList{"D3"};
    // An unescaped underscore would match "50%" in D3 and "50x" in D4; here it matches nothing.
    QTest::newRow("an underscore is no wildcard") << "摘要|包含|50_|" << "全部" << "全部" << all << QStringList{};
    // The number is typed in lower case and still finds D2.
    QTest::newRow("codes ignore letter case") << "单据编号|=|xout0000002|" << "全部" << "全部" << all
                                              << QStringList{"D2"};
    // Only D2's nut 01.002 and washer 01.003 fall inside the range.
    QTest::newRow("a code range") << "物料代码|>=|01.002|并且;物料代码|<=|01.003|" << "全部" << "全部" << matching
                                  << QStringList{"D2"};
    // Only D1 was approved, by user 1, and that user is matched under the name admin.
    QTest::newRow("the approver") << "审核人|=|admin|" << "全部" << "全部" << all << QStringList{"D1"};
}

void TestCriteria::conditionsChooseTheirDocuments()
{
    QFETCH(QString, rows);
    QFETCH(QString, audit);
    QFETCH(QString, colour);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    TEST_DATABASE(database);
    const Documents documents(database.db());
    const JournalFamily &issues = JournalFamily::issues();

    using Audit = ConditionBuilder::AuditFilter;
    using Colour = ConditionBuilder::ColourFilter;
    // Any word other than the two given falls back to All, so the data rows use 全部 for no filter.
    const Audit auditFilter = audit == QStringLiteral("审核") ? Audit::Audited
                              : audit == QStringLiteral("未审核") ? Audit::NotAudited
                                                                : Audit::All;
    const Colour colourFilter = colour == QStringLiteral("蓝字") ? Colour::Blue
                                : colour == QStringLiteral("红字") ? Colour::Red
                                                                   : Colour::All;
    const ConditionBuilder::Result built =
        ConditionBuilder(database.db(), issues).build(rowsOf(rows), auditFilter, colourFilter);
    QVERIFY2(built.ok(), qPrintable(built.problem));
    // The list is built for kind 30 under its kind name, so the requisition of kind 31 never
    // appears.
    const KeysetQuery list = JournalStatement(issues, database.db())
                                 .list(JournalRequest{30, QStringLiteral("销售出库"), Mode(mode), built.condition});
    QCOMPARE(documents.listed(database.config(), list), expected);
}

void TestCriteria::conditionProblemsAreToldByRow_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("problem");

    // Each problem names its 1-based row and, in 《》, the part of that row that failed.
    QTest::newRow("a field without a column") << "Tcckcx" << "颜色|=|红|" << "第1行的字段《颜色》不能用于查询。";
    QTest::newRow("a field of another family") << "Tckcx" << "销售单价|>|1|" << "第1行的字段《销售单价》不能用于查询。";
    QTest::newRow("an unknown comparison") << "Tcckcx" << "数量|约等于|1|" << "第1行的比较《约等于》不能用于查询。";
    // The last row has a field but nothing else, so its empty comparison is reported on row 2.
    QTest::newRow("a last row with only a field") << "Tcckcx" << "日期|>|2026-03-01|并且;数量|||"
                                                  << "第2行的比较《》不能用于查询。";
    QTest::newRow("not a number") << "Tcckcx" << "数量|>|十|" << "第1行的比较值《十》不是数字。";
    // February 30 does not exist, so the value is refused as a date.
    QTest::newRow("not a day") << "Tdbkcx" << "日期|=|2026-02-30|" << "第1行的比较值《2026-02-30》不是日期。";
    QTest::newRow("not a whole number") << "Tckcx" << "分录数量|=|1.5|" << "第1行的比较值《1.5》不是整数。";
    // An unknown logic word is reported on the row that holds it, not on the row after it.
    QTest::newRow("an unknown logic word") << "Tckcx" << "数量|>|1|而且;数量|<|5|" << "第1行的逻辑《而且》不能用于查询。";
}

void TestCriteria::conditionProblemsAreToldByRow()
{
    QFETCH(QString, family);
    QFETCH(QString, rows);
    QFETCH(QString, problem);
    TEST_DATABASE(database);
    // forCriteriaClass gives a pointer; every class named in the data rows must exist, since it is
    // dereferenced unchecked.
    const ConditionBuilder::Result built =
        ConditionBuilder(database.db(), *JournalFamily::forCriteriaClass(family))
            .build(rowsOf(rows), ConditionBuilder::AuditFilter::All, ConditionBuilder::ColourFilter::All);
    QCOMPARE(built.problem, problem);
}

// Every field caption a family offers, with every comparison word offered
// for it, gives a statement the engine runs in both display modes.
void TestCriteria::everyShippedConditionRuns_data()
{
    QTest::addColumn<QString>("family");
    // One row per family, named by its criteria caption.
    for (const JournalFamily &family : JournalFamily::all())
        QTest::newRow(qPrintable(family.criteriaCaption)) << family.criteriaClass;
}

void TestCriteria::everyShippedConditionRuns()
{
    QFETCH(QString, family);
    TEST_DATABASE(database);
    const Documents documents(database.db());
    const JournalFamily &journals = *JournalFamily::forCriteriaClass(family);
    const ConditionLists lists(shippedLists());
    const QStringList fields = lists.fields(journals.fieldFile);
    // More than ten fields shows that the shipped field file was found and read.
    QVERIFY(fields.size() > 10);
    const ConditionBuilder builder(database.db(), journals);
    const JournalStatement statement(journals, database.db());
    for (const QString &field : fields) {
        const QStringList comparisons = lists.comparisons(field);
        QVERIFY2(!comparisons.isEmpty(), qPrintable(field));
        // The field's column label comes from CK_Vlbl; its value type then picks a value the
        // comparison will accept.
        const JournalStatement::ValueType type = statement.typeOf(
            Sql::scalar(database.db(), QStringLiteral("SELECT lbl FROM CK_Vlbl WHERE lbname = ?"), {field}).toString());
        const QString value = type == JournalStatement::ValueType::Date ? QStringLiteral("2026-03-05")
                              : type == JournalStatement::ValueType::Text ? QStringLiteral("螺")
                                                                          : QStringLiteral("1");
        for (const QString &comparison : comparisons) {
            const QString what = field + QLatin1Char(' ') + comparison;
            // NotAudited and Blue are always applied, so each field is also tried alongside both
            // filters.
            const ConditionBuilder::Result built = builder.build({Row{field, comparison, value, QString()}},
                                                                 ConditionBuilder::AuditFilter::NotAudited,
                                                                 ConditionBuilder::ColourFilter::Blue);
            QVERIFY2(built.ok(), qPrintable(what + QStringLiteral(": ") + built.problem));
            for (const Mode mode : {Mode::AllLines, Mode::MatchingLines}) {
                // The statement is built for the family's first kind, in each display mode.
                const KeysetQuery::Statement count =
                    statement.list(JournalRequest{journals.kinds.constFirst().code, QString(), mode, built.condition})
                        .countStatement();
                // The count result is discarded; only running the statement matters here.
                Sql::scalar(database.db(), count.text, count.values);
            }
        }
    }
    // Every logic word the shipped lists offer must be one of the two words the builder knows.
    for (const QString &word : lists.logicWords())
        QVERIFY(word == QStringLiteral("并且") || word == QStringLiteral("或者"));
}

void TestCriteria::confirmingHandsTheConditionToTheList()
{
    CRITERIA_FIXTURE(f);
    const Documents documents(f.database.db());
    TJournalCriteria *dialog = f.criteria(QStringLiteral("Tcckcx"));
    QVERIFY(dialog);
    // The kind name selects the sales issue kind, so the list opens for that kind only.
    dialog->setKindName(QStringLiteral("销售出库"));
    dialog->setConditionRow(0, Row{QStringLiteral("物料名称"), QStringLiteral("包含"), QStringLiteral("螺丝"), QString()});
    dialog->matchingLinesButton->setChecked(true);
    // Confirming builds the condition and opens the family's list window, Tcckxsb, with it.
    dialog->confirm();

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    TJournalWindow *list = f.list(QStringLiteral("Tcckxsb"));
    QVERIFY(list);
    QCOMPARE(list->kindLabel->text(), QStringLiteral("销售出库"));
    QCOMPARE(list->request().mode, Mode::MatchingLines);
    QCOMPARE(documents.listed(f.database.config(), list->currentList()), (QStringList{"D1", "D3"}));
    QVERIFY(list->listModel()->waitForCount());
    // Matching lines shows one row per matching line: D1's screw and D3's long screw.
    QCOMPARE(list->listModel()->rowCount(), 2);
    QVERIFY(f.messages.messages().isEmpty());

    // The dialog keeps its entries for the next time; 全部出库 lists every issue kind.
    TJournalCriteria *again = f.criteria(QStringLiteral("Tcckcx"));
    // The dispatcher hands back the same dialog, with the entries from the last time still in
    // place.
    QCOMPARE(again, dialog);
    QCOMPARE(again->conditionRows().value(0).value, QStringLiteral("螺丝"));
    again->allKindsBox->setChecked(true);
    again->confirm();
    QCOMPARE(list->kindLabel->text(), QStringLiteral("全部出库"));
    QVERIFY(list->listModel()->waitForCount());
    // All issue kinds with matching lines add the kind-31 requisition's screw line: three rows.
    QCOMPARE(list->listModel()->rowCount(), 3);
}

void TestCriteria::incompleteRowStopsBeforeTheList()
{
    CRITERIA_FIXTURE(f);
    TJournalCriteria *dialog = f.criteria(QStringLiteral("Tckcx"));
    // The second row has no logic word although a third row follows it, and the third row holds
    // only a field.
    dialog->setConditionRow(0, Row{QStringLiteral("数量"), QStringLiteral(">"), QStringLiteral("1"), QStringLiteral("并且")});
    dialog->setConditionRow(1, Row{QStringLiteral("单位"), QStringLiteral("="), QStringLiteral("个"), QString()});
    dialog->setConditionRow(2, Row{QStringLiteral("日期"), QString(), QString(), QString()});
    QCOMPARE(dialog->conditionRowCount(), 3);
    dialog->confirm();

    // The warning names row 2, and the dialog is not accepted.
    QCOMPARE(f.messages.lastText(), QStringLiteral("第2行有空值"));
    QCOMPARE(f.messages.messages().last().kind, MessageService::Kind::Warning);
    QVERIFY(dialog->result() != QDialog::Accepted);
    // The list is open already, and has nothing to show.
    TJournalWindow *list = f.list(QStringLiteral("Tckxsb"));
    QVERIFY(list);
    QVERIFY(!list->hasList());
}

void TestCriteria::gridRowsFollowTheClerk()
{
    CRITERIA_FIXTURE(f);
    TJournalCriteria *dialog = f.criteria(QStringLiteral("Tcckcx"));
    QTableWidget *grid = dialog->grid;
    // The header starts with the spaced title; after clearing it changes to the short titles.
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("字     段"));
    QCOMPARE(grid->rowCount(), 1);

    // Picking a field empties the value and sets the comparison to "=".
    dialog->setConditionRow(0, Row{QStringLiteral("数量"), QStringLiteral(">"), QStringLiteral("5"), QString()});
    // Editing the field cell resets the comparison to "=" and empties the value.
    grid->item(0, CriteriaCellDelegate::FieldColumn)->setText(QStringLiteral("单价"));
    QCOMPARE(dialog->conditionRows().value(0).comparison, QStringLiteral("="));
    QCOMPARE(dialog->conditionRows().value(0).value, QString());

    // A logic word on the last complete row adds a row; on another row it does not.
    grid->item(0, CriteriaCellDelegate::LogicColumn)->setText(QStringLiteral("并且"));
    QCOMPARE(grid->rowCount(), 2);
    grid->item(0, CriteriaCellDelegate::LogicColumn)->setText(QStringLiteral("或者"));
    QCOMPARE(grid->rowCount(), 2);
    grid->item(1, CriteriaCellDelegate::LogicColumn)->setText(QStringLiteral("并且"));
    QCOMPARE(grid->rowCount(), 2);

    // 插行行 at the current row, 删除行 of it, and of the only row its cells.
    grid->setCurrentCell(1, 0);
    dialog->insertRowAction->trigger();
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(dialog->conditionRows().value(1).field, QString());
    QCOMPARE(dialog->conditionRows().value(0).field, QStringLiteral("单价"));
    grid->setCurrentCell(0, 0);
    // Two deletions at row 0 bring three rows down to one.
    dialog->deleteRowAction->trigger();
    dialog->deleteRowAction->trigger();
    QCOMPARE(grid->rowCount(), 1);
    dialog->setConditionRow(0, Row{QStringLiteral("数量"), QStringLiteral(">"), QStringLiteral("5"), QString()});
    grid->setCurrentCell(0, 0);
    // Deleting the only row empties its cells and keeps the row, still numbered 1.
    dialog->deleteRowAction->trigger();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(dialog->conditionRows().value(0).field, QString());
    QCOMPARE(dialog->conditionRows().value(0).comparison, QString());
    // The vertical header item may be null, so the number is read from the model's header data
    // instead.
    QCOMPARE(grid->verticalHeaderItem(0) ? grid->verticalHeaderItem(0)->text() : grid->model()->headerData(0, Qt::Vertical).toString(),
             QStringLiteral("1"));

    // 全部清除 leaves one empty row under the short titles.
    dialog->setConditionRow(1, Row{QStringLiteral("数量"), QStringLiteral(">"), QStringLiteral("5"), QString()});
    dialog->clearAction->trigger();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(dialog->conditionRows().value(0).field, QString());
    QStringList titles;
    for (int column = 0; column < grid->columnCount(); ++column)
        titles << grid->horizontalHeaderItem(column)->text();
    QCOMPARE(titles, (QStringList{"字段", "比较", "比较值", "逻辑"}));
    // The same commands from the 确定 button's menu.
    QVERIFY(dialog->okButton->actions().contains(dialog->clearAction));
    QCOMPARE(dialog->okButton->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void TestCriteria::kindBoxAndItsCheckBox_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("checkBox");

    // Four receipt kinds, then the all-kinds entry, which is listed last.
    QTest::newRow("receipts") << "Tckcx" << QStringList{"采购入库", "产品入库", "其它入库", "盘盈入库", "全部入库"}
                              << "全部入库单据";
    QTest::newRow("issues") << "Tcckcx" << QStringList{"销售出库", "生产领料", "其它出库", "盘亏毁损", "全部出库"}
                            << "全部出库单据";
    // Transfers have a single kind and no all-kinds check box.
    QTest::newRow("transfers") << "Tdbkcx" << QStringList{"调拨单"} << "";
}

void TestCriteria::kindBoxAndItsCheckBox()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, kinds);
    QFETCH(QString, checkBox);
    CRITERIA_FIXTURE(f);
    TJournalCriteria *criteria = f.criteria(dialog);
    criteria->show();
    QStringList offered;
    for (int at = 0; at < criteria->kindBox->count(); ++at)
        offered << criteria->kindBox->itemText(at);
    QCOMPARE(offered, kinds);
    QVERIFY(!criteria->kindBox->isEditable());
    // The check box is shown only for families that have one.
    QCOMPARE(criteria->allKindsBox->isVisible(), !checkBox.isEmpty());
    if (checkBox.isEmpty())
        return;
    QCOMPARE(criteria->allKindsBox->text(), checkBox);
    criteria->setKindName(kinds.at(1));
    criteria->allKindsBox->setChecked(true);
    // Ticking the box turns the kind into the last entry, the all-kinds one, and disables the kind
    // box until it is unticked.
    QCOMPARE(criteria->kindName(), kinds.last());
    QVERIFY(!criteria->kindBox->isEnabled());
    criteria->allKindsBox->setChecked(false);
    QVERIFY(criteria->kindBox->isEnabled());
    // A preset of one kind takes the tick away.
    criteria->allKindsBox->setChecked(true);
    CommandPreset preset;
    preset.kindName = kinds.at(2);
    // A preset naming one kind sets that kind, removes the tick and re-enables the box.
    TJournalCriteria::applyPreset(criteria, preset);
    QCOMPARE(criteria->kindName(), kinds.at(2));
    QVERIFY(!criteria->allKindsBox->isChecked());
    QVERIFY(criteria->kindBox->isEnabled());
}

void TestCriteria::editorsSuitTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("refused");

    const int value = CriteriaCellDelegate::ValueColumn;
    // refused is text the editor's validator must reject; an empty string means nothing is tried.
    QTest::newRow("日期: a date picker") << "日期" << value << "QDateEdit" << QStringList{} << "";
    QTest::newRow("制单人: the users") << "制单人" << value << "QComboBox" << QStringList{"admin", "li"} << "";
    QTest::newRow("审核人: the users") << "审核人" << value << "QComboBox" << QStringList{"admin", "li"} << "";
    QTest::newRow("单价: a number") << "单价" << value << "QLineEdit" << QStringList{} << "1.2.3";
    QTest::newRow("分录数量: a whole number") << "分录数量" << value << "QLineEdit" << QStringList{} << "1.5";
    // The codes come in this order although they are added as G10, G01 and g02, and the lower-case
    // g02 sits between the other two.
    QTest::newRow("供应商代码: the codes") << "供应商代码" << value << "QComboBox" << QStringList{"G01", "g02", "G10"} << "";
    // Names come in the order of their codes, not of the names themselves.
    QTest::newRow("供应商名称: the names by code")
        << "供应商名称" << value << "QComboBox" << QStringList{"宏达五金", "新安螺丝", "永固标准件"} << "";
    QTest::newRow("物料名称: plain text") << "物料名称" << value << "QLineEdit" << QStringList{} << "";
    // Only the first three fields are compared; the family offers more after them.
    QTest::newRow("the family's fields") << "" << int(CriteriaCellDelegate::FieldColumn) << "QComboBox"
                                         << QStringList{"日期", "单据编号", "客户代码"} << "";
    QTest::newRow("the field's comparisons") << "日期" << int(CriteriaCellDelegate::ComparisonColumn) << "QComboBox"
                                             << QStringList{"=", "<>", ">", ">=", "<", "<="} << "";
    QTest::newRow("the logic words") << "日期" << int(CriteriaCellDelegate::LogicColumn) << "QComboBox"
                                     << QStringList{"并且", "或者"} << "";
    // With no field chosen, the logic column gives no editor at all.
    QTest::newRow("no logic without a field") << "" << int(CriteriaCellDelegate::LogicColumn) << "" << QStringList{} << "";
}

void TestCriteria::editorsSuitTheField()
{
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(QString, editor);
    QFETCH(QStringList, items);
    QFETCH(QString, refused);
    CRITERIA_FIXTURE(f);
    Builders make(f.database.db());
    // Suppliers are added out of order, so the expected item order shows that the editor sorts
    // them.
    make.supplier(QStringLiteral("G10"), {.name = QStringLiteral("永固标准件")});
    make.supplier(QStringLiteral("G01"), {.name = QStringLiteral("宏达五金")});
    make.supplier(QStringLiteral("g02"), {.name = QStringLiteral("新安螺丝")});
    TJournalCriteria *dialog = f.criteria(QStringLiteral("Tcckcx"));
    // Only the field is set; the editor depends on it, not on the other cells.
    dialog->setConditionRow(0, Row{field, QString(), QString(), QString()});

    const QModelIndex index = dialog->grid->model()->index(0, column);
    // The editor is made straight from the delegate, outside any view editing, so the test owns it
    // and frees it.
    QWidget *made = dialog->grid->itemDelegate()->createEditor(dialog->grid->viewport(), QStyleOptionViewItem(), index);
    const std::unique_ptr<QWidget> owned(made);
    if (editor.isEmpty()) {
        QVERIFY(!made);
        return;
    }
    QVERIFY(made);
    QCOMPARE(QString::fromLatin1(made->metaObject()->className()), editor);
    // Every editor must carry an accessible name.
    QVERIFY(!made->accessibleName().isEmpty());
    const QStringList offered = comboItems(made);
    if (column == CriteriaCellDelegate::FieldColumn) {
        // The field editor is not editable, so only the family's own fields can be picked.
        QCOMPARE(offered.mid(0, items.size()), items);
        QVERIFY(!qobject_cast<QComboBox *>(made)->isEditable());
    } else {
        QCOMPARE(offered, items);
    }
    if (!refused.isEmpty()) {
        const QValidator *validator = qobject_cast<QLineEdit *>(made)->validator();
        QVERIFY(validator);
        QString text = refused;
        int position = 0;
        // The refused text is checked at the validator itself, not only on typing.
        QCOMPARE(validator->validate(text, position), QValidator::Invalid);
    }
    if (auto *date = qobject_cast<QDateEdit *>(made)) {
        QVERIFY(date->calendarPopup());
        date->setDate(QDate(2026, 3, 5));
        // A date picked in the editor is written to the row as ISO text.
        dialog->grid->itemDelegate()->setModelData(date, dialog->grid->model(), index);
        QCOMPARE(dialog->conditionRows().value(0).value, QStringLiteral("2026-03-05"));
    }
}

void TestCriteria::menuCommandsOpenTheirDialogWithTheirKind_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("permission");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("list");

    // Several commands share the Tckcx dialog, and each opens it preset to a different kind.
    QTest::newRow("入库查询 after 采购入库") << "N9" << 3011 << "Tckcx" << "入库查询" << "采购入库" << "Tckxsb";
    QTest::newRow("入库查询 after 产品入库") << "N22" << 3021 << "Tckcx" << "入库查询" << "产品入库" << "Tckxsb";
    QTest::newRow("入库查询 after 其它入库") << "N18" << 3031 << "Tckcx" << "入库查询" << "其它入库" << "Tckxsb";
    QTest::newRow("盘盈查询") << "N85" << 3081 << "Tckcx" << "入库查询" << "盘盈入库" << "Tckxsb";
    QTest::newRow("出库查询 after 销售出库") << "N11" << 3041 << "Tcckcx" << "出库查询" << "销售出库" << "Tcckxsb";
    QTest::newRow("用料查询") << "N31" << 3051 << "Tcckcx" << "出库查询" << "生产领料" << "Tcckxsb";
    QTest::newRow("出库查询 after 其它出库") << "N34" << 3061 << "Tcckcx" << "出库查询" << "其它出库" << "Tcckxsb";
    QTest::newRow("盘亏查询") << "N88" << 3091 << "Tcckcx" << "出库查询" << "盘亏毁损" << "Tcckxsb";
    QTest::newRow("调拨查询") << "N38" << 3071 << "Tdbkcx" << "调拨单查询" << "调拨单" << "Tdbxsb";
}

void TestCriteria::menuCommandsOpenTheirDialogWithTheirKind()
{
    QFETCH(QString, command);
    QFETCH(int, permission);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QString, kind);
    QFETCH(QString, list);
    CRITERIA_FIXTURE(f);
    // Only the command's own permission is granted, so an enabled action shows that this grant
    // enables it.
    f.grant({permission});
    QVERIFY(f.main->commandAction(command)->isEnabled());
    QString seenClass;
    QString seenCaption;
    QString seenKind;
    // runcommand blocks while the dialog is modal, so the checks and the OK click run from the
    // polling timer.
    onNextModal([&](QWidget *modal) {
        auto *criteria = qobject_cast<TJournalCriteria *>(modal);
        QVERIFY(criteria);
        seenClass = criteria->objectName();
        seenCaption = criteria->windowTitle();
        seenKind = criteria->kindName();
        // OK accepts the dialog and opens the family's list window for the preset kind.
        criteria->okButton->click();
    });
    f.main->runcommand(command);

    QCOMPARE(seenClass, dialog);
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenKind, kind);
    TJournalWindow *opened = f.list(list);
    QVERIFY(opened);
    // The list shows the kind the dialog was preset to, and no message was raised.
    QCOMPARE(opened->kindLabel->text(), kind);
    QVERIFY(f.messages.messages().isEmpty());
}

QTEST_MAIN(TestCriteria)
#include "tst_criteria.moc"
