/*
 * Drives Tuseqx, the user and permission window, and its Tuseradd user dialog through their
 * widgets against a test database, once per engine row. UsersFixture adds two clerks through
 * UserAdminStore and opens the window on them; the administrator is user 1. The window lists users
 * under a single root and, for the chosen user, shows a permission tree whose ticks are saved to
 * qxsz together with their group ancestors. Switching users or closing with unsaved ticks asks
 * first, and the super administrator's grants are never written. Adding and changing users go
 * through the modal Tuseradd, which the tests fill from a zero-delay timer so the modal click can
 * return.
 */
#include "admin/grantstore.h"
#include "admin/tuseqx.h"
#include "admin/tuseradd.h"
#include "admin/useradminstore.h"
#include "data/sqlexec.h"
#include "data/userstore.h"
#include "tests/admin/adminfixture.h"
#include "tests/shell/shelltestenvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

using Answer = MessageService::Answer;
// Lets Answer be used as a QTest data column.
Q_DECLARE_METATYPE(MessageService::Answer)

namespace {

// Two clerks beside the administrator, and the window open on them.
struct UsersFixture : ShellTestEnvironment
{
    // Skipped when the database failed to open. The window is created after the users so its tree
    // already lists them.
    explicit UsersFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        if (!database.errorText().isEmpty())
            return;
        const UserAdminStore users(database.db());
        li = users.addUser({QStringLiteral("li"), QStringLiteral("李四"), QStringLiteral("old")});
        wang = users.addUser({QStringLiteral("wang"), QStringLiteral("王五"), QStringLiteral("pw")});
        window = new Tuseqx(context);
    }
    // The window deletes itself when it closes, so the QPointer becomes null then, and deleting a
    // null pointer here does nothing.
    ~UsersFixture() { delete window.data(); }

    // Making a user's item current is what the window treats as choosing that user, with the
    // asking and loading that follow.
    void choose(int userId) { window->userTree->setCurrentItem(window->userItem(userId)); }
    // Changes the check state in column 0 as a user click would, which marks the window as
    // changed.
    void tick(int permission, Qt::CheckState state = Qt::Checked)
    {
        window->permissionItem(permission)->setCheckState(0, state);
    }
    Qt::CheckState shown(int permission) const { return window->permissionItem(permission)->checkState(0); }
    QSet<int> stored(int userId) const { return GrantStore(database.db()).grantedIds(userId); }
    // Returns true if any recorded message was a question, whatever its answer.
    bool asked() const
    {
        for (const RecordingMessages::Message &message : messages.messages()) {
            if (message.kind == MessageService::Kind::Question)
                return true;
        }
        return false;
    }
    // Clicks `button`, which shows the user dialog modally, and lets `fill` work in the dialog.
    void withUserDialog(QToolButton *button, const std::function<void(Tuseradd *)> &fill)
    {
        // The timer's context is the dialog, so the callback is dropped if the dialog is destroyed
        // first.
        Tuseradd *dialog = window->userDialog();
        // The button shows the dialog modally, so this callback runs inside the dialog's event
        // loop. If fill's OK was refused and the dialog is still open, Cancel ends the loop so
        // that button->click() returns.
        QTimer::singleShot(0, dialog, [dialog, fill] {
            fill(dialog);
            if (dialog->isVisible())
                dialog->cancelButton->click();
        });
        button->click();
    }

    int li = 0;
    int wang = 0;
    QPointer<Tuseqx> window;
};

#define USERS_FIXTURE(name) SHELL_FIXTURE(UsersFixture, name)

// Fills the four boxes in order and presses OK, which checks them and then either writes the user
// or shows one refusal.
void fillUser(Tuseradd *dialog, const QString &code, const QString &name, const QString &password,
              const QString &again)
{
    dialog->codeEdit->setText(code);
    dialog->nameEdit->setText(name);
    dialog->passwordEdit->setText(password);
    dialog->repeatEdit->setText(again);
    dialog->okButton->click();
}

} // namespace

class TestTuseqx : public QObject
{
    Q_OBJECT

private slots:
    // Each test runs once per database engine row.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void usersAreListedUnderTheirRoot();
    void tickedEntriesAreStoredWithTheirGroups_data();
    void tickedEntriesAreStoredWithTheirGroups();
    void groupGrantIsIgnoredOnLoading();
    void superAdministratorIsProtected();
    void leavingChangedGrantsAsks_data();
    void leavingChangedGrantsAsks();
    void closingChangedGrantsAsks_data();
    void closingChangedGrantsAsks();
    void buttonsNeedAChosenUser_data();
    void buttonsNeedAChosenUser();
    void deletingAUser_data();
    void deletingAUser();
    void addingAUserChecksEverything_data();
    void addingAUserChecksEverything();
    void changingAUserKeepsOrReplacesThePassword_data();
    void changingAUserKeepsOrReplacesThePassword();
    void enterMovesThroughTheBoxes();
};

void TestTuseqx::usersAreListedUnderTheirRoot()
{
    USERS_FIXTURE(f);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("用户及权限管理"));
    QTreeWidget *tree = f.window->userTree;
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("用户"));
    // The root starts out current, so no user is chosen and the permission tree stays disabled.
    QCOMPARE(tree->currentItem(), root);
    QStringList captions;
    for (int i = 0; i < root->childCount(); ++i)
        captions << root->child(i)->text(0);
    // Captions take the form code ( name ), with the administrator first.
    QCOMPARE(captions, (QStringList{"admin ( 系统管理员 )", "li ( 李四 )", "wang ( 王五 )"}));
    QCOMPARE(f.window->currentUserId(), 0);
    QVERIFY(!f.window->permissionTree->isEnabled());
}

void TestTuseqx::tickedEntriesAreStoredWithTheirGroups_data()
{
    QTest::addColumn<int>("ticked");
    QTest::addColumn<QList<int>>("stored");
    // Ticking entry 3014 also stores its group 301 and that group's parent 2.
    QTest::newRow("one entry") << 3014 << QList<int>{2, 301, 3014};
    // Ticking group 301 stores every entry under it, plus the group and its parent.
    QTest::newRow("a whole group") << 301 << QList<int>{2, 301, 3011, 3012, 3013, 3014, 3016, 3017};
}

void TestTuseqx::tickedEntriesAreStoredWithTheirGroups()
{
    QFETCH(int, ticked);
    QFETCH(QList<int>, stored);
    USERS_FIXTURE(f);
    f.choose(f.li);
    QCOMPARE(f.window->currentUserId(), f.li);
    // Loading a user's grants does not count as a change.
    QVERIFY(!f.window->isChanged());
    f.tick(ticked);
    QVERIFY(f.window->isChanged());

    f.window->saveButton->click();

    // A successful save reports success and clears the changed flag.
    QCOMPARE(f.messages.lastText(), QStringLiteral("保存成功！"));
    QVERIFY(!f.window->isChanged());
    QCOMPARE(f.stored(f.li), QSet<int>(stored.cbegin(), stored.cend()));
    // Each grant row also carries the permission's caption and the user's code.
    const Sql::Row row = *Sql::firstRow(f.database.db(), QStringLiteral("SELECT FQXMC, FBH FROM qxsz WHERE xh = ? AND ID = 301"), {f.li});
    QCOMPARE(row.text(QStringLiteral("FQXMC")), QStringLiteral("采购入库"));
    QCOMPARE(row.text(QStringLiteral("FBH")), QStringLiteral("li"));

    // Shown again in a new window: the entries ticked, their groups following them.
    Tuseqx again(f.context);
    again.userTree->setCurrentItem(again.userItem(f.li));
    QCOMPARE(again.permissionItem(3014)->checkState(0), Qt::Checked);
    QCOMPARE(again.permissionItem(3011)->checkState(0), ticked == 301 ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(again.permissionItem(301)->checkState(0), ticked == 301 ? Qt::Checked : Qt::PartiallyChecked);
    QCOMPARE(again.permissionItem(2)->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(again.permissionItem(351)->checkState(0), Qt::Unchecked);
    QVERIFY(!again.isChanged());
}

void TestTuseqx::groupGrantIsIgnoredOnLoading()
{
    USERS_FIXTURE(f);
    // A group granted without any entry under it, and one entry without its groups.
    for (const int id : {301, 351})
        Sql::exec(f.database.db(), QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (?, ?)"), {f.li, id});

    f.choose(f.li);
    // On loading, a group's state comes from its entries, so the lone group grant shows unchecked.
    QCOMPARE(f.shown(301), Qt::Unchecked);
    QCOMPARE(f.shown(3014), Qt::Unchecked);
    QCOMPARE(f.shown(351), Qt::Checked);
    QCOMPARE(f.shown(35), Qt::PartiallyChecked);
    QCOMPARE(f.shown(4), Qt::PartiallyChecked);

    f.window->saveButton->click();
    // Saving writes what is shown: 301 is dropped and the ancestors of 351 are added.
    QCOMPARE(f.stored(f.li), (QSet<int>{4, 35, 351}));
}

void TestTuseqx::superAdministratorIsProtected()
{
    USERS_FIXTURE(f);
    // These are the administrator's delivered grants, which every check below compares against.
    const QSet<int> delivered = f.stored(1);
    f.choose(1);
    QCOMPARE(f.shown(810), Qt::Checked);

    f.tick(810, Qt::Unchecked);
    f.window->saveButton->click();
    // The save is refused with a message, and the unsaved tick is thrown away.
    QCOMPARE(f.messages.lastText(), QStringLiteral("超级管理员用户权限不能修改"));
    QVERIFY(!f.window->isChanged());
    QCOMPARE(f.stored(1), delivered);

    // An unsaved change to the administrator is dropped on leaving, with a message instead of a
    // question, and the switch still goes ahead.
    f.tick(820, Qt::Unchecked);
    f.choose(f.li);
    QCOMPARE(f.messages.lastText(), QStringLiteral("admin权限不能修改"));
    QVERIFY(!f.asked());
    QCOMPARE(f.stored(1), delivered);
    QCOMPARE(f.window->currentUserId(), f.li);
    QCOMPARE(f.shown(810), Qt::Unchecked);
}

void TestTuseqx::leavingChangedGrantsAsks_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QList<int>>("stored");
    // A Yes saves 351 together with its groups 35 and 4; a No stores nothing.
    QTest::newRow("saved") << Answer::Yes << QList<int>{4, 35, 351};
    QTest::newRow("dropped") << Answer::No << QList<int>{};
}

void TestTuseqx::leavingChangedGrantsAsks()
{
    QFETCH(Answer, answer);
    QFETCH(QList<int>, stored);
    USERS_FIXTURE(f);
    f.choose(f.li);
    f.tick(351);
    f.messages.answerNext(answer);

    // Leaving a user with unsaved ticks asks the question. The queued answer decides whether the
    // ticks are saved, and the switch happens either way.
    f.choose(f.wang);

    QVERIFY(f.messages.texts().contains(QStringLiteral("权限已改变，是否保存修改？")));
    QCOMPARE(f.stored(f.li), QSet<int>(stored.cbegin(), stored.cend()));
    QCOMPARE(f.window->currentUserId(), f.wang);
    QCOMPARE(f.shown(351), Qt::Unchecked);
    QVERIFY(!f.window->isChanged());

    // Choosing the root shows nobody new and asks nothing.
    f.messages.clear();
    f.tick(351);
    // The root stands for no user, so the unsaved tick is not asked about.
    f.window->userTree->setCurrentItem(f.window->userTree->topLevelItem(0));
    QVERIFY(f.messages.texts().isEmpty());
}

void TestTuseqx::closingChangedGrantsAsks_data()
{
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("saved");
    // A Yes saves and closes; a No closes without saving, leaving the question as the last
    // message.
    QTest::newRow("saved") << false << Answer::Yes << true << QStringLiteral("保存成功！") << true;
    QTest::newRow("dropped") << false << Answer::No << true << QStringLiteral("权限已改变，是否保存修改？") << false;
    // For the administrator, the close is refused with a message and no question.
    QTest::newRow("administrator") << true << Answer::No << false << QStringLiteral("admin权限不能修改") << false;
}

void TestTuseqx::closingChangedGrantsAsks()
{
    QFETCH(bool, administrator);
    QFETCH(Answer, answer);
    QFETCH(bool, closed);
    QFETCH(QString, said);
    QFETCH(bool, saved);
    USERS_FIXTURE(f);
    const int user = administrator ? 1 : f.li;
    const QSet<int> before = f.stored(user);
    f.choose(user);
    // The administrator already has 351, so it is unticked; a clerk has none, so it is ticked.
    f.tick(351, administrator ? Qt::Unchecked : Qt::Checked);
    if (!administrator)
        f.messages.answerNext(answer);

    f.window->closeButton->click();
    // The window deletes itself later, so deferred deletes are run here for the QPointer to show
    // whether it closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(f.messages.lastText(), said);
    QCOMPARE(f.stored(user) != before, saved);
    QCOMPARE(f.window.isNull(), closed);
    if (!closed) {
        // Shown as stored again, and the next close goes through.
        QCOMPARE(f.shown(351), Qt::Checked);
        f.window->closeButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.window.isNull());
    }
}

void TestTuseqx::buttonsNeedAChosenUser_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("保存") << QStringLiteral("saveButton");
    QTest::newRow("修改") << QStringLiteral("changeButton");
    QTest::newRow("删除") << QStringLiteral("deleteButton");
}

void TestTuseqx::buttonsNeedAChosenUser()
{
    QFETCH(QString, button);
    USERS_FIXTURE(f);
    const int users = AdminFixture::count(f.database.db(), QStringLiteral("tuser"));
    const int grants = AdminFixture::count(f.database.db(), QStringLiteral("qxsz"));

    // The buttons are found by object name, so each must carry the name given in the data row.
    f.window->findChild<QToolButton *>(button)->click();

    // With only the root current, each button shows this one message and writes nothing.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请先在左边选择用户")});
    QCOMPARE(AdminFixture::count(f.database.db(), QStringLiteral("tuser")), users);
    QCOMPARE(AdminFixture::count(f.database.db(), QStringLiteral("qxsz")), grants);
}

void TestTuseqx::deletingAUser_data()
{
    QTest::addColumn<bool>("madeADocument");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("made a document") << true << Answer::No << false;
    QTest::newRow("not confirmed") << false << Answer::No << false;
    QTest::newRow("confirmed") << false << Answer::Yes << true;
}

void TestTuseqx::deletingAUser()
{
    QFETCH(bool, madeADocument);
    QFETCH(Answer, answer);
    QFETCH(bool, deleted);
    USERS_FIXTURE(f);
    const QSqlDatabase db = f.database.db();
    // A grant is stored first so that a successful delete can be seen to remove the user's grants
    // too.
    GrantStore(db).replaceGrants(f.li, QStringLiteral("li"), {{351, 35, QStringLiteral("查看")}});
    if (madeADocument) {
        // A receipt by this clerk makes the user one with documents.
        AdminFixture::receipt(db, f.li, 0, AdminFixture::masterRecord(db, AdminFixture::Material, QStringLiteral("01")),
                              AdminFixture::masterRecord(db, AdminFixture::Warehouse, QStringLiteral("A")),
                              QStringLiteral("1"));
    }
    f.choose(f.li);
    if (!madeADocument)
        f.messages.answerNext(answer);

    f.window->deleteButton->click();

    // With documents, the delete is refused with a message and no question; otherwise the last
    // message is the confirmation question.
    QCOMPARE(f.messages.lastText(), madeADocument ? QStringLiteral("业务已发生") : QStringLiteral("请确认用户? "));
    QCOMPARE(UserAdminStore(db).user(f.li).has_value(), !deleted);
    QCOMPARE(f.stored(f.li).isEmpty(), deleted);
    QCOMPARE(f.window->userItem(f.li) == nullptr, deleted);
    // After a delete no user is chosen, and the root has two children left.
    QCOMPARE(f.window->currentUserId(), deleted ? 0 : f.li);
    QCOMPARE(f.window->userTree->topLevelItem(0)->childCount(), deleted ? 2 : 3);
}

void TestTuseqx::addingAUserChecksEverything_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("refusal");
    // The code is trimmed before it is stored, so the padded code is stored and shown without its
    // spaces.
    QTest::newRow("added") << QStringLiteral(" zhao ") << QStringLiteral("赵六") << QStringLiteral("Pw1") << QStringLiteral("Pw1") << QString();
    QTest::newRow("no code") << QStringLiteral("  ") << QStringLiteral("赵六") << QStringLiteral("pw") << QStringLiteral("pw") << QStringLiteral("代码不能为空！");
    QTest::newRow("no name") << QStringLiteral("zhao") << QString() << QStringLiteral("pw") << QStringLiteral("pw") << QStringLiteral("姓名不能为空！");
    QTest::newRow("no password") << QStringLiteral("zhao") << QStringLiteral("赵六") << QString() << QString() << QStringLiteral("密码不能为空！");
    // A password made only of spaces counts as empty.
    QTest::newRow("blank password") << QStringLiteral("zhao") << QStringLiteral("赵六") << QStringLiteral("  ") << QStringLiteral("  ") << QStringLiteral("密码不能为空！");
    QTest::newRow("different passwords") << QStringLiteral("zhao") << QStringLiteral("赵六") << QStringLiteral("pw") << QStringLiteral("pw2") << QStringLiteral("两次输入密码不一致！");
    // A trailing space makes the repeat differ, because the passwords are not trimmed before they
    // are compared.
    QTest::newRow("passwords compared as typed") << QStringLiteral("zhao") << QStringLiteral("赵六") << QStringLiteral("pw") << QStringLiteral("pw ") << QStringLiteral("两次输入密码不一致！");
    // Codes are compared without regard to letter case.
    QTest::newRow("code in another letter case") << QStringLiteral("LI") << QStringLiteral("赵六") << QStringLiteral("pw") << QStringLiteral("pw") << QStringLiteral("代码重复");
}

void TestTuseqx::addingAUserChecksEverything()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, refusal);
    USERS_FIXTURE(f);
    const QSqlDatabase db = f.database.db();
    const int users = AdminFixture::count(db, QStringLiteral("tuser"));
    QString caption;
    f.withUserDialog(f.window->addButton, [&](Tuseradd *dialog) {
        caption = dialog->windowTitle();
        QVERIFY(dialog->codeEdit->text().isEmpty());
        fillUser(dialog, code, name, password, again);
    });

    QCOMPARE(caption, QStringLiteral("添加用户"));
    if (!refusal.isEmpty()) {
        // Each refusal is the only message, and no user row is written.
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        QCOMPARE(AdminFixture::count(db, QStringLiteral("tuser")), users);
        return;
    }
    QVERIFY(f.messages.texts().isEmpty());
    // Logging in succeeds with the code and password typed in other letter cases.
    const std::optional<UserRecord> user = UserStore(db).authenticate(QStringLiteral("ZHAO"), QStringLiteral("pw1"));
    QVERIFY(user);
    QCOMPARE(user->name, QStringLiteral("赵六"));
    QVERIFY(f.window->userItem(user->id));
    QCOMPARE(f.window->userItem(user->id)->text(0), QStringLiteral("zhao ( 赵六 )"));
    // After adding, the root is current again rather than the new user.
    QCOMPARE(f.window->userTree->currentItem(), f.window->userTree->topLevelItem(0));
}

void TestTuseqx::changingAUserKeepsOrReplacesThePassword_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("logsInWith");
    // Empty password boxes keep the old password.
    QTest::newRow("password kept") << QStringLiteral("lisi") << QString() << QString() << QString() << QStringLiteral("old");
    QTest::newRow("password replaced") << QStringLiteral("lisi") << QStringLiteral("new") << QStringLiteral("new") << QString() << QStringLiteral("new");
    QTest::newRow("only the first box") << QStringLiteral("lisi") << QStringLiteral("new") << QString() << QStringLiteral("两次输入密码不一致！") << QStringLiteral("old");
    // A user's own code in another letter case is not a duplicate, and it is stored as typed.
    QTest::newRow("own code in upper case") << QStringLiteral("LI") << QString() << QString() << QString() << QStringLiteral("old");
    QTest::newRow("another user's code") << QStringLiteral("Wang") << QString() << QString() << QStringLiteral("代码重复") << QStringLiteral("old");
}

void TestTuseqx::changingAUserKeepsOrReplacesThePassword()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, refusal);
    QFETCH(QString, logsInWith);
    USERS_FIXTURE(f);
    const QSqlDatabase db = f.database.db();
    f.choose(f.li);
    QStringList shownOnOpening;
    f.withUserDialog(f.window->changeButton, [&](Tuseradd *dialog) {
        shownOnOpening << dialog->windowTitle() << dialog->codeEdit->text() << dialog->nameEdit->text()
                       << dialog->passwordEdit->text() << dialog->repeatEdit->text();
        fillUser(dialog, code, QStringLiteral("李四四"), password, again);
    });

    // The dialog opens filled with the user's code and name, and with empty password boxes.
    QCOMPARE(shownOnOpening, (QStringList{"修改用户", "li", "李四", "", ""}));
    // On a refusal, the code stays as it was.
    const QString storedCode = refusal.isEmpty() ? code : QStringLiteral("li");
    QCOMPARE(f.messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(UserAdminStore(db).user(f.li)->code, storedCode);
    QVERIFY(UserStore(db).authenticate(storedCode, logsInWith));
    QCOMPARE(f.window->userItem(f.li)->text(0),
             refusal.isEmpty() ? storedCode + QStringLiteral(" ( 李四四 )") : QStringLiteral("li ( 李四 )"));
}

void TestTuseqx::enterMovesThroughTheBoxes()
{
    USERS_FIXTURE(f);
    Tuseradd *dialog = f.window->userDialog();
    // The dialog is prepared as for adding and shown without the modal loop, so keys can be sent
    // to it directly.
    dialog->prepareAdd();
    dialog->show();
    // Focus changes only land on an active window.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QList<QWidget *> order{dialog->codeEdit, dialog->nameEdit, dialog->passwordEdit, dialog->repeatEdit,
                                 dialog->okButton};
    dialog->codeEdit->setFocus();
    dialog->nameEdit->setText(QStringLiteral("李四"));
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(order[i], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
        // Return moves focus along the boxes to OK, and moving into a box that holds text selects
        // all of it.
        if (order[i + 1] == dialog->nameEdit)
            QCOMPARE(dialog->nameEdit->selectedText(), QStringLiteral("李四"));
    }
    // Reaching 确定 does not press it; nothing was checked or written.
    QVERIFY(dialog->isVisible());
    QVERIFY(f.messages.texts().isEmpty());
    // Rejected here because no timer or modal loop closes it.
    dialog->reject();
}

QTEST_MAIN(TestTuseqx)
#include "tst_tuseqx.moc"
