/*
 * Tests the business type lists kept in CK_ywlx, both through BusinessTypeStore (add, change,
 * isUsed, types) and through the Tywlx dialog and its Tlxadd editor. Each test opens a
 * TypeFixture, seeds entries with Builders, then calls the store directly or clicks the dialog's
 * buttons. It checks the rows read back through the store and the texts recorded by the fixture's
 * message service. Modal editors are answered by onNextModal, which must be armed before the click
 * that opens them. Picks go from the dialog to a WaitingDocument that is registered in the
 * session's picker table under the current caller key.
 */
#include "data/sqlexec.h"
#include "masterdata/businesstypestore.h"
#include "masterdata/tlxadd.h"
#include "masterdata/tywlx.h"
#include "shell/pickerreceiver.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A document window waiting for a business type under its picker caller key.
class WaitingDocument : public QWidget, public PickerReceiver
{
public:
    // Records every delivered pick so a test can count deliveries and read the target, number and
    // itemId of each.
    void receivePick(const Pick &pick) override { picks << pick; }
    QString callerCaption() const override { return QStringLiteral("调拨单"); }

    // Kept in arrival order; a dialog choice that delivers nothing leaves its size unchanged.
    QList<Pick> picks;
};

// A ShellTestEnvironment for one database kind with CK_ywlx emptied, so only the entries a test
// builds are listed or counted.
struct TypeFixture : ShellTestEnvironment
{
    explicit TypeFixture(DatabaseKind kind) : ShellTestEnvironment(kind)
    {
        // The DELETE runs only when the database reports no error text, so a database that failed
        // to open is left alone.
        if (database.errorText().isEmpty())
            Sql::exec(database.db(), QStringLiteral("DELETE FROM CK_ywlx"));
    }

    // Builds a new store on every call, so nothing carries over between calls except what is in
    // the database.
    BusinessTypeStore store() { return BusinessTypeStore(database.db()); }
    Builders make() { return Builders(database.db()); }

    // The numbers of one list in the order types() returns them; tests compare these with exact
    // lists, so that order is part of what is checked.
    QStringList codes(int list)
    {
        QStringList codes;
        for (const BusinessType &type : store().types(list))
            codes << type.number;
        return codes;
    }
};

#define TYPE_FIXTURE(name) SHELL_FIXTURE(TypeFixture, name)

// The zero-delay timer fires once the event loop turns, which is expected to happen inside the
// modal window opened by the click that follows, so activeModalWidget finds it; arm this before
// that click.
void onNextModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        // QVERIFY only returns from this lambda: a failure is recorded, but the calling test goes
        // on.
        QVERIFY(modal);
        act(modal);
        // Closes the modal if act left it open, so the click that opened it can return and the
        // test does not hang.
        if (modal->isVisible())
            modal->close();
    });
}

// Returns the index in shownTypes of the entry with this code, or -1; tests pass it to
// setCurrentCell, so shownTypes is taken to share the grid's row order.
int rowOf(Tywlx &dialog, const QString &code)
{
    for (int row = 0; row < dialog.shownTypes().size(); ++row)
        if (dialog.shownTypes().at(row).number == code)
            return row;
    return -1;
}

} // namespace

class TestBusinessTypes : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows from the engine list, so QtTest runs every test function once per engine.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void codesRepeatOnlyAcrossLists();
    void checks_data();
    void checks();
    void useIsCheckedWithTheKindOfTheList_data();
    void useIsCheckedWithTheKindOfTheList();
    void deletingThroughTheDialog();
    void choiceGoesToTheCallersField_data();
    void choiceGoesToTheCallersField();
    void addingAndChangingThroughTheDialog();
};

// Codes only need to be unique within one list: "01" is accepted in lists 1, 2 and 21.
void TestBusinessTypes::codesRepeatOnlyAcrossLists()
{
    TYPE_FIXTURE(f);
    QVERIFY(f.store().add(1, QStringLiteral("01"), QStringLiteral("批发")).saved());
    QVERIFY(f.store().add(2, QStringLiteral("01"), QStringLiteral("送货")).saved());
    QVERIFY(f.store().add(21, QStringLiteral("01"), QStringLiteral("调拨")).saved());
    // The padded " 01 " is refused as a duplicate of "01", so codes are compared after trimming,
    // and list 1 still holds one entry.
    QCOMPARE(f.store().add(1, QStringLiteral(" 01 "), QStringLiteral("零售")).message, QStringLiteral("代码重复"));
    QCOMPARE(f.codes(1), QStringList{"01"});
    QCOMPARE(f.codes(2), QStringList{"01"});
}

void TestBusinessTypes::checks_data()
{
    QTest::addColumn<int>("changeOf"); // 0 adds to list 1, otherwise the entry changed: 1 is "01", 2 is "02"
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    // Padded code and name are saved trimmed; checks() compares the stored row with code.trimmed()
    // and name.trimmed().
    QTest::newRow("add") << 0 << " 03 " << " 代销 " << "";
    QTest::newRow("add empty code") << 0 << " " << "代销" << "代码不为空！";
    QTest::newRow("add empty name") << 0 << "03" << "  " << "名称不为空！";
    QTest::newRow("add duplicate code") << 0 << "02" << "代销" << "代码重复";
    QTest::newRow("change keeping its own code") << 1 << "01" << "大宗批发" << "";
    // Changing "01" to "02" clashes with the other entry of list 1, while "09" is accepted because
    // it exists only in list 2.
    QTest::newRow("change to another entry's code") << 1 << "02" << "批发" << "代码重复";
    QTest::newRow("change to a code of another list") << 1 << "09" << "批发" << "";
    // Entry "02" keeps its own code, so the empty name is the only cause of refusal.
    QTest::newRow("change to an empty name") << 2 << "02" << "" << "名称不为空！";
}

void TestBusinessTypes::checks()
{
    QFETCH(int, changeOf);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TYPE_FIXTURE(f);
    Builders make = f.make();
    const int first = make.businessType(1, QStringLiteral("01"), QStringLiteral("批发"));
    const int second = make.businessType(1, QStringLiteral("02"), QStringLiteral("零售"));
    make.businessType(2, QStringLiteral("09"), QStringLiteral("自提"));

    // Any changeOf other than 1 selects the second entry; the id is ignored when changeOf is 0.
    const int id = changeOf == 1 ? first : second;
    // Both add and change target list 1, which is why Flx is expected to be 1 below.
    const BusinessTypeSaveResult result = changeOf == 0 ? f.store().add(1, code, name) : f.store().change(id, 1, code, name);
    QCOMPARE(result.message, message);
    // A refused save has already been checked through its message and writes no row to read back.
    if (!result.saved())
        return;
    // Reads the row back by result.id, which is the new id after an add and the changed entry's id
    // after a change.
    const auto row = Sql::firstRow(f.database.db(), QStringLiteral("SELECT FNumber, FName, Flx FROM CK_ywlx WHERE FItemID = ?"),
                                   {result.id});
    QVERIFY(row);
    QCOMPARE(row->text("FNumber"), code.trimmed());
    QCOMPARE(row->text("FName"), name.trimmed());
    QCOMPARE(row->integer("Flx"), 1);
}

void TestBusinessTypes::useIsCheckedWithTheKindOfTheList_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("documentKind");
    QTest::addColumn<bool>("asWay");
    QTest::addColumn<bool>("used");

    // A list's entry counts as used only through the document field and document kind belonging to
    // that list. For example, a list 2 id stored as the business way of kind 30 is in use, but the
    // same id in the type column, or as the way of kind 41, is not.
    QTest::newRow("sales way used by a sales issue") << 2 << 30 << true << true;
    QTest::newRow("sales type used by a sales issue") << 1 << 30 << false << true;
    QTest::newRow("sales way in the type column") << 2 << 30 << false << false;
    QTest::newRow("sales way id on another kind") << 2 << 41 << true << false;
    QTest::newRow("purpose used by an other issue") << 12 << 41 << true << true;
    QTest::newRow("requisition type used by a requisition") << 3 << 31 << false << true;
    QTest::newRow("transfer type used by a transfer") << 21 << 21 << false << true;
}

void TestBusinessTypes::useIsCheckedWithTheKindOfTheList()
{
    QFETCH(int, list);
    QFETCH(int, documentKind);
    QFETCH(bool, asWay);
    QFETCH(bool, used);
    TYPE_FIXTURE(f);
    Builders make = f.make();
    const int type = make.businessType(list, QStringLiteral("01"), QStringLiteral("类型"));
    const int material = make.material(QStringLiteral("01.001"));
    const int store = make.warehouse(QStringLiteral("01"));
    const int other = make.warehouse(QStringLiteral("02"));
    // Kind 21 builds a transfer between two warehouses; every other kind builds an issue with a
    // single warehouse.
    DocumentBuilder document = documentKind == 21 ? make.transfer(QDate(2026, 12, 1)).from(other).to(store)
                                                  : make.issue(documentKind, QDate(2026, 12, 1)).warehouse(store);
    // asWay decides which document field holds the entry's id.
    if (asWay)
        document.businessWay(type);
    else
        document.businessType(type);
    document.line(material, QStringLiteral("1")).save();

    QCOMPARE(f.store().isUsed(list, type), used);
}

void TestBusinessTypes::deletingThroughTheDialog()
{
    TYPE_FIXTURE(f);
    Builders make = f.make();
    // Three ways in list 2, of which only "01" is named by a kind-30 issue.
    const int usedWay = make.businessType(2, QStringLiteral("01"), QStringLiteral("送货"));
    make.businessType(2, QStringLiteral("02"), QStringLiteral("自提"));
    make.businessType(2, QStringLiteral("03"), QStringLiteral("快递"));
    make.issue(30, QDate(2026, 12, 1)).warehouse(make.warehouse(QStringLiteral("01")))
        .businessWay(usedWay).line(make.material(QStringLiteral("01.001")), QStringLiteral("1")).save();

    Tywlx dialog(f.context);
    dialog.setList(2, QStringLiteral("销售方式"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("销售方式"));
    // After setList, the current row is the last one while Edit1 still shows the first row's code;
    // Edit1 only follows the selection once the cell changes.
    QCOMPARE(dialog.AdvStringGrid1->currentRow(), 2); // the last row
    QCOMPARE(dialog.Edit1->text(), QStringLiteral("01")); // but the first row's code
    dialog.AdvStringGrid1->setCurrentCell(rowOf(dialog, "02"), 1);
    QCOMPARE(dialog.Edit1->text(), QStringLiteral("02"));

    // An entry in use is refused with a message before any question is asked, and the list is left
    // unchanged.
    dialog.AdvStringGrid1->setCurrentCell(rowOf(dialog, "01"), 0);
    dialog.Button5->click();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("业务已发生，不能删除")});
    QCOMPARE(f.codes(2), (QStringList{"01", "02", "03"}));

    f.messages.clear();
    dialog.AdvStringGrid1->setCurrentCell(rowOf(dialog, "03"), 0);
    // expectQuestion supplies the answer to the next confirmation: No keeps "03", and the
    // following Yes deletes it.
    f.messages.expectQuestion(MessageService::Answer::No, QStringLiteral("请确认是否删除 ? "));
    dialog.Button5->click();
    QCOMPARE(f.codes(2), (QStringList{"01", "02", "03"}));
    f.messages.expectQuestion(MessageService::Answer::Yes, QStringLiteral("请确认是否删除 ? "));
    dialog.Button5->click();
    QCOMPARE(f.codes(2), (QStringList{"01", "02"}));
    // The question's caption and its choices (Yes/No with the safe default) are read from the last
    // recorded message.
    QCOMPARE(f.messages.messages().last().caption, QStringLiteral("启衡仓库"));
    QCOMPARE(f.messages.messages().last().choices, MessageService::Choices::YesNoSafeDefault);
    QCOMPARE(dialog.AdvStringGrid1->rowCount(), 2);
    // With 2 rows left, the selection moves from the deleted row 2 to row 1.
    QCOMPARE(dialog.AdvStringGrid1->currentRow(), 1); // the row above the one deleted
}

void TestBusinessTypes::choiceGoesToTheCallersField_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("target");

    // Lists 21 and 3 fill the caller's business type, and lists 2 and 12 fill its business way.
    QTest::newRow("transfer type") << 21 << int(PickerReceiver::Target::BusinessType);
    QTest::newRow("sales way") << 2 << int(PickerReceiver::Target::BusinessWay);
    QTest::newRow("other-issue purpose") << 12 << int(PickerReceiver::Target::BusinessWay);
    QTest::newRow("requisition type") << 3 << int(PickerReceiver::Target::BusinessType);
}

void TestBusinessTypes::choiceGoesToTheCallersField()
{
    QFETCH(int, list);
    QFETCH(int, target);
    TYPE_FIXTURE(f);
    Builders make = f.make();
    make.businessType(list, QStringLiteral("01"), QStringLiteral("甲"));
    const int chosen = make.businessType(list, QStringLiteral("02"), QStringLiteral("乙"));
    WaitingDocument document;
    // Registers the document as the receiver for key "dbk" and makes that key the caller, so
    // Button1 delivers to it.
    f.session().pickers().add(QStringLiteral("dbk"), &document, &document);
    f.session().setPickerCaller(QStringLiteral("dbk"));

    Tywlx dialog(f.context);
    dialog.setList(list, QString());
    dialog.show();
    // Row 1 holds "02", the entry saved as chosen.
    dialog.AdvStringGrid1->setCurrentCell(1, 0);
    dialog.Button1->click();
    QCOMPARE(document.picks.size(), 1);
    QCOMPARE(int(document.picks.first().target), target);
    QCOMPARE(document.picks.first().number, QStringLiteral("02"));
    QCOMPARE(document.picks.first().itemId, chosen);
    // A delivered pick closes the dialog.
    QVERIFY(!dialog.isVisible());

    // A list outside the table writes nothing and stays open.
    dialog.setList(5, QString());
    dialog.show();
    dialog.Button1->click();
    QCOMPARE(document.picks.size(), 1);
    QVERIFY(dialog.isVisible());
}

void TestBusinessTypes::addingAndChangingThroughTheDialog()
{
    TYPE_FIXTURE(f);
    f.make().businessType(1, QStringLiteral("01"), QStringLiteral("批发"));
    Tywlx dialog(f.context);
    dialog.setList(1, QStringLiteral("销售类型"));
    dialog.show();

    // f is captured by reference; this is sound because the lambda runs during the Button3 click,
    // while the test function is still running.
    onNextModal([&f](QWidget *modal) {
        auto *editor = qobject_cast<Tlxadd *>(modal);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("类型增加"));
        QVERIFY(editor->Edit1->text().isEmpty());
        editor->Edit1->setText(QStringLiteral("01"));
        editor->Edit2->setText(QStringLiteral("零售"));
        editor->Button1->click();
        // A duplicate code keeps the editor open with its message, so the same editor can be
        // corrected and saved again.
        QCOMPARE(f.messages.lastText(), QStringLiteral("代码重复"));
        QVERIFY(editor->isVisible());
        editor->Edit1->setText(QStringLiteral("02"));
        editor->Button1->click();
    });
    // The checks after this click read the saved entries, so they rely on the click returning only
    // after the editor has closed.
    dialog.Button3->click();
    QCOMPARE(f.codes(1), (QStringList{"01", "02"}));
    QCOMPARE(dialog.AdvStringGrid1->rowCount(), 2);

    dialog.AdvStringGrid1->setCurrentCell(0, 0);
    onNextModal([](QWidget *modal) {
        auto *editor = qobject_cast<Tlxadd *>(modal);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("类型修改"));
        QCOMPARE(editor->Edit1->text(), QStringLiteral("01"));
        editor->Edit2->setText(QStringLiteral("大宗批发"));
        editor->Button1->click();
    });
    dialog.Button4->click();
    // In code order "01" comes first, so this is the entry just renamed; the selection stays on
    // row 0.
    QCOMPARE(f.store().types(1).first().name, QStringLiteral("大宗批发"));
    QCOMPARE(dialog.AdvStringGrid1->currentRow(), 0);
}

QTEST_MAIN(TestBusinessTypes)
#include "tst_businesstypes.moc"
