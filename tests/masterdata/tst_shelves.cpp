/*
 * Qt tests for shelves: saving them per warehouse, the location grid, the shelf management dialog,
 * and opening shelves from the warehouses window and from the main window's work area.
 * initTestCase_data adds a database engine row, and each test builds a ShelfFixture that seeds two
 * warehouses, "01" with Fcwgl set and "02" without it. Dialogs open modally and block, so
 * onNextModal schedules a callback before the action that opens one; the callback inspects or
 * drives the dialog and then closes it. A shelf's caption is its name followed by 货架, which is how
 * most of the assertions identify shelves.
 */
#include "data/lazytablemodel.h"
#include "data/sqlexec.h"
#include "masterdata/masterclass.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/mastergridmodel.h"
#include "masterdata/shelfstore.h"
#include "masterdata/tckhj.h"
#include "masterdata/tckhjadd.h"
#include "masterdata/tckhjhw.h"
#include "masterdata/tmasterrecordwindow.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// logInWith uses this id three times: as the tuser FID, as the qxsz xh key of each permission row,
// and in the session's current user, so the three agree.
constexpr int ClerkId = 7;

struct ShelfFixture : ShellTestEnvironment
{
    explicit ShelfFixture(DatabaseKind kind) : ShellTestEnvironment(kind)
    {
        // When the environment reports a database error, nothing is seeded and managed and plain
        // keep their default values.
        if (!database.errorText().isEmpty())
            return;
        Builders make(database.db());
        // The two warehouses differ only in the Fcwgl flag; the warehouses-window test expects
        // "02", with Fcwgl false, to be refused with 没有启用仓位管理.
        managed = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓"), .more = {{QStringLiteral("Fcwgl"), true}}});
        plain = make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓"), .more = {{QStringLiteral("Fcwgl"), false}}});
    }

    // Each call builds a new ShelfStore on the same connection, so anything a test checks has to
    // come from the database rather than from a store object.
    ShelfStore store() { return ShelfStore(database.db()); }

    // A clerk holding these permissions is the current user.
    void logInWith(const QList<int> &permissions)
    {
        // The clerk row has fadmin FALSE and an empty password; the loop below inserts the given
        // permission ids into qxsz under the clerk's id.
        Sql::exec(database.db(), QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (?, 'li', ?, '', FALSE)"),
                  {ClerkId, QStringLiteral("李四")});
        session().setCurrentUser(UserRecord{ClerkId, QStringLiteral("li"), QStringLiteral("李四")});
        for (const int permission : permissions)
            Sql::exec(database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (?, ?)"), {ClerkId, permission});
    }

    // Captions come back in the order store().shelves returns them, which the tests compare
    // against ordered lists.
    QStringList captions(int warehouseId)
    {
        QStringList captions;
        for (const Shelf &shelf : store().shelves(warehouseId))
            captions << shelf.caption();
        return captions;
    }

    Builders::Record managed;
    Builders::Record plain;
};

#define SHELF_FIXTURE(name) SHELL_FIXTURE(ShelfFixture, name)

// A zero-delay single shot fires once the event loop next runs, and that loop is the one inside
// the modal dialog opened by the following call, so this must be called before the trigger.
// QVERIFY inside the lambda returns only from the lambda. Closing a dialog that is still visible
// lets the blocking call return.
void onNextModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
        if (modal->isVisible())
            modal->close();
    });
}

QStringList listTexts(QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A section with no header item contributes an empty string, so the list length always equals the
// row or column count.
QStringList headerTexts(QTableWidget *grid, Qt::Orientation orientation)
{
    QStringList texts;
    const int count = orientation == Qt::Horizontal ? grid->columnCount() : grid->rowCount();
    for (int section = 0; section < count; ++section) {
        const QTableWidgetItem *item = orientation == Qt::Horizontal ? grid->horizontalHeaderItem(section)
                                                                     : grid->verticalHeaderItem(section);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

} // namespace

class TestShelves : public QObject
{
    Q_OBJECT

private slots:
    // Every test function runs once for each engine row added here.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // Registers the master-data windows before any test opens one by class name, such as Tgsck or
    // Tjcwl.
    void initTestCase() { registerMasterDataWindows(WindowRegistry::instance()); }

    void storeKeepsShelvesPerWarehouse();
    void locationGridOfAThreeByFourShelf();
    void positionCaptions_data();
    void positionCaptions();
    void addingAndDeletingInTheDialog();
    void emptyNameAddsAShelfShownAsShelf();
    void openedFromTheWarehousesWindowOnlyWithLocations();
    void materialsWindowOfTheWorkAreaAndBack();
};

void TestShelves::storeKeepsShelvesPerWarehouse()
{
    SHELF_FIXTURE(f);
    // The name " A " is stored as "A" (checked below), so the store trims it before saving.
    const Shelf first = f.store().add(f.managed, QStringLiteral(" A "), 3, 4);
    const Shelf second = f.store().add(f.managed, QStringLiteral("B"), 1, 10);
    f.store().add(f.plain, QStringLiteral("C"), 2, 2);
    QCOMPARE(f.captions(f.managed), (QStringList{"A货架", "B货架"}));
    // Shelves added one after another get consecutive ids.
    QCOMPARE(second.id, first.id + 1);
    const auto stored = f.store().shelf(first.id);
    QVERIFY(stored);
    QCOMPARE(stored->name, QStringLiteral("A"));
    QCOMPARE(stored->tiers, 3);
    QCOMPARE(stored->positions, 4);
    QCOMPARE(stored->warehouseId, f.managed.id);
    QVERIFY(!stored->inUse());

    // Removing a shelf from the managed warehouse leaves the plain warehouse's shelf in place.
    f.store().remove(first.id);
    QCOMPARE(f.captions(f.managed), QStringList{"B货架"});
    QCOMPARE(f.captions(f.plain), QStringList{"C货架"});
}

void TestShelves::locationGridOfAThreeByFourShelf()
{
    SHELF_FIXTURE(f);
    const Shelf shelf = f.store().add(f.managed, QStringLiteral("A"), 3, 4);
    Tckhjhw dialog(f.context);
    QVERIFY(dialog.showShelf(shelf.id));
    dialog.show();
    QCOMPARE(dialog.cornerText(), QStringLiteral("A货架"));
    // Tiers are listed top down: with 3 tiers, row 0 is 第3层 and row 2 is 第1层. Each column is the
    // name followed by a three-digit position number.
    QCOMPARE(headerTexts(dialog.StringGrid1, Qt::Vertical), (QStringList{"第3层", "第2层", "第1层"}));
    QCOMPARE(headerTexts(dialog.StringGrid1, Qt::Horizontal), (QStringList{"A001", "A002", "A003", "A004"}));
    QCOMPARE(dialog.StringGrid1->columnWidth(0), 80);
    QCOMPARE(dialog.StringGrid1->rowHeight(0), 26);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("A货架--货位信息"));
    QCOMPARE(dialog.Edit1->text(), QStringLiteral("A"));
    // A new shelf is reported as 未使用, which matches inUse() being false in the store test.
    QCOMPARE(dialog.Edit2->text(), QStringLiteral("未使用"));

    // A second shelf replaces the grid, not adds to it.
    const Shelf small = f.store().add(f.managed, QStringLiteral("B"), 1, 2);
    // Going from a 3×4 shelf to a 1×2 shelf must shrink both header lists, so showShelf has to
    // reset the row and column counts.
    QVERIFY(dialog.showShelf(small.id));
    QCOMPARE(headerTexts(dialog.StringGrid1, Qt::Vertical), QStringList{"第1层"});
    QCOMPARE(headerTexts(dialog.StringGrid1, Qt::Horizontal), (QStringList{"B001", "B002"}));
    QCOMPARE(dialog.cornerText(), QStringLiteral("B货架"));
}

void TestShelves::positionCaptions_data()
{
    QTest::addColumn<int>("positions");
    QTest::addColumn<QString>("last");

    // The last caption is the name plus the position padded to three digits: 10 gives A010 and 999
    // gives A999. At 1000 positions the caption is the name alone.
    QTest::newRow("ten") << 10 << "A010";
    QTest::newRow("hundred") << 100 << "A100";
    QTest::newRow("999") << 999 << "A999";
    QTest::newRow("four digits show the name alone") << 1000 << "A";
}

void TestShelves::positionCaptions()
{
    QFETCH(int, positions);
    QFETCH(QString, last);
    const QStringList captions = Tckhjhw::positionCaptions(QStringLiteral("A"), positions);
    // The list always has one caption per position, and the first is always the name followed by
    // 001.
    QCOMPARE(captions.size(), positions);
    QCOMPARE(captions.first(), QStringLiteral("A001"));
    QCOMPARE(captions.last(), last);
}

void TestShelves::addingAndDeletingInTheDialog()
{
    SHELF_FIXTURE(f);
    f.store().add(f.managed, QStringLiteral("A"), 3, 4);
    Tckhj dialog(f.context);
    // The dialog title is built from the display name given here: 原料仓——货架管理.
    dialog.setWarehouse(f.managed, QStringLiteral("原料仓"));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("原料仓——货架管理"));
    QCOMPARE(listTexts(dialog.ListView1), QStringList{"A货架"});

    onNextModal([](QWidget *modal) {
        auto *adding = qobject_cast<Tckhjadd *>(modal);
        QVERIFY(adding);
        // The add dialog opens with an empty name field.
        QVERIFY(adding->Edit1->text().isEmpty());
        adding->Edit1->setText(QStringLiteral("B"));
        adding->SpinEdit1->setValue(2);
        adding->SpinEdit2->setValue(5);
        // After the add is confirmed, the list gains the new shelf, and the detail fields show it
        // selected and not in use.
        adding->Button1->click();
    });
    dialog.addAction->trigger();
    QCOMPARE(listTexts(dialog.ListView1), (QStringList{"A货架", "B货架"}));
    QCOMPARE(dialog.Edit1->text(), QStringLiteral("B货架"));
    QCOMPARE(dialog.Edit2->text(), QStringLiteral("未使用"));
    const Shelf added = f.store().shelves(f.managed).last();
    QCOMPARE(added.tiers, 2);
    QCOMPARE(added.positions, 5);

    dialog.ListView1->setCurrentRow(0);
    // expectQuestion queues the answer for the next question and checks its text. A No leaves both
    // shelves; the following Yes deletes A.
    f.messages.expectQuestion(MessageService::Answer::No, QStringLiteral("请确认删除 \"A货架\" ? "));
    dialog.deleteAction->trigger();
    QCOMPARE(f.captions(f.managed), (QStringList{"A货架", "B货架"}));
    f.messages.expectQuestion(MessageService::Answer::Yes, QStringLiteral("请确认删除 \"A货架\" ? "));
    dialog.deleteAction->trigger();
    // The delete question is asked with YesNoSafeDefault choices.
    QCOMPARE(f.messages.messages().last().choices, MessageService::Choices::YesNoSafeDefault);
    QCOMPARE(f.captions(f.managed), QStringList{"B货架"});
    QCOMPARE(listTexts(dialog.ListView1), QStringList{"B货架"});

    // The location grid of the shelf double-clicked.
    onNextModal([](QWidget *modal) {
        auto *locations = qobject_cast<Tckhjhw *>(modal);
        QVERIFY(locations);
        QCOMPARE(locations->cornerText(), QStringLiteral("B货架"));
        QCOMPARE(locations->StringGrid1->rowCount(), 2);
    });
    emit dialog.ListView1->itemDoubleClicked(dialog.ListView1->item(0));
}

void TestShelves::emptyNameAddsAShelfShownAsShelf()
{
    SHELF_FIXTURE(f);
    Tckhj dialog(f.context);
    dialog.setWarehouse(f.managed, QStringLiteral("原料仓"));
    onNextModal([](QWidget *modal) {
        auto *adding = qobject_cast<Tckhjadd *>(modal);
        QVERIFY(adding);
        // A name of spaces is trimmed to empty, and the shelf is still saved, listed as plain 货架,
        // with no warning shown.
        adding->Edit1->setText(QStringLiteral("   "));
        adding->Button1->click();
    });
    dialog.addAction->trigger();
    QCOMPARE(listTexts(dialog.ListView1), QStringList{"货架"});
    QCOMPARE(f.store().shelves(f.managed).first().name, QString());
    QVERIFY(f.messages.messages().isEmpty());
}

void TestShelves::openedFromTheWarehousesWindowOnlyWithLocations()
{
    SHELF_FIXTURE(f);
    f.logInWith({141}); // 仓库查看
    f.store().add(f.managed, QStringLiteral("A"), 3, 4);

    const QPointer<TMasterRecordWindow> window = new TMasterRecordWindow(f.context, *MasterClass::forWindow(QStringLiteral("Tgsck")));
    window->show();
    // Lets the window start loading its list before the blocking count and fetch calls.
    QCoreApplication::processEvents();
    LazyTableModel *list = window->listModel();
    QVERIFY(list->waitForCount());
    // The || skips fetching when the list is empty, because rowCount() - 1 would then be -1.
    QVERIFY(list->rowCount() == 0 || list->fetchRowsBlocking(0, list->rowCount() - 1));
    // Returns -1 when no row has the code, which yields an invalid model index.
    const auto rowOf = [&](const QString &code) {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->value(row, QStringLiteral("FNumber")).toString() == code)
                return row;
        return -1;
    };

    // Selecting warehouse 02, which has Fcwgl false, makes the action show a message instead of
    // opening the dialog.
    window->grid->setCurrentIndex(window->gridModel()->index(rowOf(QStringLiteral("02")), 2));
    window->shelfManagementAction->trigger();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有启用仓位管理")});

    QString title;
    QStringList shelves;
    // The callback captures title and shelves by reference, so the assertions below can read them
    // after the modal dialog closes.
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<Tckhj *>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        shelves = listTexts(dialog->ListView1);
    });
    window->grid->setCurrentIndex(window->gridModel()->index(rowOf(QStringLiteral("01")), 2));
    window->shelfManagementAction->trigger();
    QCOMPARE(title, QStringLiteral("原料仓——货架管理"));
    QCOMPARE(shelves, QStringList{"A货架"});
    // Opening the dialog for warehouse 01 adds no message to the one already shown for 02.
    QCOMPARE(f.messages.texts().size(), 1);
    delete window;
}

void TestShelves::materialsWindowOfTheWorkAreaAndBack()
{
    SHELF_FIXTURE(f);
    f.logInWith({141, 101}); // 仓库查看, 物料查看
    const Shelf shelf = f.store().add(f.managed, QStringLiteral("A"), 3, 4);
    Builders(f.database.db()).material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝")});
    Tmain main(f.context);
    main.show();
    // Collects the work-area children whose class is Tjcwl; the test uses it to check that only
    // one materials window ever exists.
    const auto openMaterials = [&main] {
        QList<TMasterRecordWindow *> found;
        for (TMIDbase *child : main.children()) {
            if (child->windowClass() == QStringLiteral("Tjcwl"))
                found << qobject_cast<TMasterRecordWindow *>(child);
        }
        return found;
    };

    // 货架管理 → a shelf → a location cell.
    QPointer<TMasterRecordWindow> warehouses = qobject_cast<TMasterRecordWindow *>(main.openchild(QStringLiteral("Tgsck")));
    QVERIFY(warehouses);
    LazyTableModel *list = warehouses->listModel();
    QVERIFY(list->waitForCount());
    QVERIFY(list->fetchRowsBlocking(0, list->rowCount() - 1));
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->value(row, QStringLiteral("FNumber")).toString() == QStringLiteral("01"))
            warehouses->grid->setCurrentIndex(warehouses->gridModel()->index(row, 2));
    }
    // The nested onNextModal is scheduled before the double-click that opens the locations dialog.
    // Because tiers are listed top down, cell (1, 2) is tier 第2层, position A003.
    onNextModal([](QWidget *modal) {
        auto *shelves = qobject_cast<Tckhj *>(modal);
        QVERIFY(shelves);
        onNextModal([](QWidget *locations) {
            QVERIFY(qobject_cast<Tckhjhw *>(locations));
            emit qobject_cast<Tckhjhw *>(locations)->StringGrid1->cellClicked(1, 2);
        });
        emit shelves->ListView1->itemDoubleClicked(shelves->ListView1->item(0));
    });
    warehouses->shelfManagementAction->trigger();

    // The dialogs have stepped aside for the one materials window, in the work area and in front.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(openMaterials().size(), 1);
    QPointer<TMasterRecordWindow> materials = openMaterials().first();
    QVERIFY(materials->parentWidget() && qobject_cast<QMdiSubWindow *>(materials->parentWidget()));
    QCOMPARE(main.PageC->tabText(main.PageC->currentIndex()), QStringLiteral("商品物料"));
    // The session records ckhj as the caller waiting for a pick.
    QCOMPARE(f.session().pickerCaller(), QStringLiteral("ckhj"));
    // The menu finds the same window; closing the warehouses window leaves it.
    QCOMPARE(main.openchild(QStringLiteral("Tjcwl")), materials.data());
    QCOMPARE(openMaterials().size(), 1);
    warehouses->close();
    QTRY_VERIFY(warehouses.isNull());
    QVERIFY(materials);

    // A pick closes the materials window and brings back the shelf and its locations.
    QString shelvesTitle;
    QString locationsTitle;
    // After the pick, the locations and shelves dialogs come back modally and block, so a 20 ms
    // poll closes them. It closes locations first and records its title, then closes shelves only
    // once that title is set, and finally deletes itself.
    auto *poll = new QTimer(&main);
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *locations = qobject_cast<Tckhjhw *>(modal)) {
            locationsTitle = locations->windowTitle();
            locations->close();
        } else if (auto *shelves = qobject_cast<Tckhj *>(modal); shelves && !locationsTitle.isEmpty()) {
            shelvesTitle = shelves->windowTitle();
            shelves->close();
            poll->deleteLater();
        }
    });
    poll->start(20);
    // Waits until the materials list has loaded at least one row, so the fetch below has rows to
    // read.
    QTRY_VERIFY(materials->listModel()->waitForCount() && materials->listModel()->rowCount() > 0);
    int detailRow = -1;
    materials->listModel()->fetchRowsBlocking(0, materials->listModel()->rowCount() - 1);
    for (int row = 0; row < materials->listModel()->rowCount(); ++row) {
        if (materials->listModel()->value(row, QStringLiteral("FNumber")).toString() == QStringLiteral("01.001"))
            detailRow = row;
    }
    // Picks the row whose FNumber is 01.001, the material seeded above; detailRow stays -1 if no
    // row matches.
    materials->pickRow(detailRow);
    QTRY_VERIFY(!shelvesTitle.isEmpty());
    // A completed pick closes the materials window, and the QPointer becomes null once the window
    // is deleted.
    QTRY_VERIFY(materials.isNull());
    // The locations dialog title is the shelf caption followed by --货位信息.
    QCOMPARE(locationsTitle, shelf.caption() + QStringLiteral("--货位信息"));
    QCOMPARE(shelvesTitle, QStringLiteral("原料仓——货架管理"));
    QVERIFY(f.messages.messages().isEmpty());
}

QTEST_MAIN(TestShelves)
#include "tst_shelves.moc"
