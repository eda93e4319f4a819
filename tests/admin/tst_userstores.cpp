/*
 * Qt Test cases for the user administration stores, each run once per database engine row. They
 * cover GrantStore replacing a user's grants, UserAdminStore adding, changing and deleting users,
 * and UserStore logging users in. Every test opens its own TestDatabase, stops with the error text
 * if it failed to open, and builds the stores it needs on that connection. Results are checked
 * both through the stores and by reading the tables directly with the Sql helpers. One test opens
 * a second connection to show that grants written through one connection are seen through the
 * other at once.
 */
#include "admin/grantstore.h"
#include "admin/useradminstore.h"
#include "data/databaseerror.h"
#include "data/passwordhasher.h"
#include "data/sqlexec.h"
#include "data/userstore.h"
#include "shell/permissionstore.h"
#include "tests/admin/adminfixture.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using namespace AdminFixture;

class TestUserStores : public QObject
{
    Q_OBJECT

private slots:
    // Rows added here make Qt run every test below once per row, and TestDatabase::engineFromRow
    // picks the engine of the current row.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void grantsAreReplacedAndCountAtOnceElsewhere();
    void superAdministratorsGrantsAreNeverRewritten();
    void newUserKeepsOnlyAHashAndLogsIn();
    void codeTakenInAnyLetterCase_data();
    void codeTakenInAnyLetterCase();
    void changeKeepsOrReplacesThePassword();
    void userNamedByADocumentIsNotDeleted_data();
    void userNamedByADocumentIsNotDeleted();
};

// The second grant set shares no id with the first, so the checks on the other connection show
// that old grants are removed and not only that new ones are added.
void TestUserStores::grantsAreReplacedAndCountAtOnceElsewhere()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const int clerk = UserAdminStore(db).addUser({QStringLiteral("li"), QStringLiteral("李四"), QStringLiteral("pw")});
    // A separate connection stands for another station; its PermissionStore is built once and must
    // see each replacement without being rebuilt.
    const QSqlDatabase otherStation = database.openSecondConnection(QStringLiteral("-other"));
    const PermissionStore otherPermissions(otherStation);
    const GrantStore grants(db);

    // Each triple pairs an id with the id above it (0 at the top) and a name, here the chain 2 →
    // 301 → 3014; the blanks around the last name test trimming.
    grants.replaceGrants(clerk, QStringLiteral("li"), {{2, 0, QStringLiteral("入库管理")}, {301, 2, QStringLiteral("采购入库")},
                                                       {3014, 301, QStringLiteral(" 新增 ")}});
    QCOMPARE(grants.grantedIds(clerk), (QSet<int>{2, 301, 3014}));
    // PermissionStore::has takes the grant id as text.
    QVERIFY(otherPermissions.has(clerk, QStringLiteral("3014")));
    // Binding clerk to xh and fixing ID = 3014 selects the clerk's own row, which must carry the
    // trimmed name and the user code passed to replaceGrants.
    const Sql::Row row = *Sql::firstRow(db, QStringLiteral("SELECT FQXMC, FBH FROM qxsz WHERE xh = ? AND ID = 3014"), {clerk});
    QCOMPARE(row.text(QStringLiteral("FQXMC")), QStringLiteral("新增"));
    QCOMPARE(row.text(QStringLiteral("FBH")), QStringLiteral("li"));

    grants.replaceGrants(clerk, QStringLiteral("li"), {{4, 0, QStringLiteral("仓库系统")}, {35, 4, QStringLiteral("库存查询")},
                                                       {351, 35, QStringLiteral("查看")}});
    QCOMPARE(grants.grantedIds(clerk), (QSet<int>{4, 35, 351}));
    QVERIFY(!otherPermissions.has(clerk, QStringLiteral("3014")));
    QVERIFY(otherPermissions.has(clerk, QStringLiteral("351")));
}

// The super administrator's delivered grants (810 among them) must survive a replacement attempt,
// which throws DatabaseError.
void TestUserStores::superAdministratorsGrantsAreNeverRewritten()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const GrantStore grants(db);
    // The whole set is read before the attempt so the later comparison covers every grant, not
    // just 810.
    const QSet<int> delivered = grants.grantedIds(GrantStore::SuperAdministratorId);
    QVERIFY(delivered.contains(810));

    QVERIFY_THROWS_EXCEPTION(DatabaseError, grants.replaceGrants(GrantStore::SuperAdministratorId, QStringLiteral("admin"),
                                                                 {{351, 35, QStringLiteral("查看")}}));
    QCOMPARE(grants.grantedIds(GrantStore::SuperAdministratorId), delivered);
}

// The code, name and password are all given with blanks around them. The test expects the first
// user added to a fresh database to get FID 2.
void TestUserStores::newUserKeepsOnlyAHashAndLogsIn()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const int id = UserAdminStore(db).addUser({QStringLiteral(" wang "), QStringLiteral(" 王五 "), QStringLiteral("Secret1 ")});

    QCOMPARE(id, 2);
    const Sql::Row row = *Sql::firstRow(db, QStringLiteral("SELECT Fcode, Fname, Fpwd, fadmin FROM tuser WHERE FID = ?"), {id});
    QCOMPARE(row.text(QStringLiteral("Fcode")), QStringLiteral("wang"));
    QCOMPARE(row.text(QStringLiteral("Fname")), QStringLiteral("王五"));
    QVERIFY(!row.boolean(QStringLiteral("fadmin")));
    const QString stored = row.text(QStringLiteral("Fpwd"));
    QVERIFY(PasswordHasher::isHash(stored));
    // The hash must not hold the password in any letter case.
    QVERIFY(!stored.contains(QLatin1String("Secret1"), Qt::CaseInsensitive));

    // Login must match the code "WANG" to the stored "wang" and the password "secret1" to "Secret1
    // ", so both letter case and the trailing blank are ignored here.
    const std::optional<UserRecord> user = UserStore(db).authenticate(QStringLiteral("WANG"), QStringLiteral("secret1"));
    QVERIFY(user);
    QCOMPARE(user->id, id);
    QVERIFY(!UserStore(db).authenticate(QStringLiteral("wang"), QStringLiteral("secret2")));
}

// Every row is checked against an existing user "Zhang"; letter case and surrounding blanks do not
// make a code new, while "zhang2" is free.
void TestUserStores::codeTakenInAnyLetterCase_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("taken");
    QTest::newRow("same") << QStringLiteral("Zhang") << true;
    QTest::newRow("upper case") << QStringLiteral("ZHANG") << true;
    QTest::newRow("lower case with blanks") << QStringLiteral(" zhang ") << true;
    QTest::newRow("another code") << QStringLiteral("zhang2") << false;
}

// isCodeTaken's second argument leaves one user out. Leaving out zhang, the only holder, never
// reports the code taken; leaving out li gives the same answer as leaving out no one.
void TestUserStores::codeTakenInAnyLetterCase()
{
    QFETCH(QString, code);
    QFETCH(bool, taken);
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const UserAdminStore store(db);
    const int zhang = store.addUser({QStringLiteral("Zhang"), QStringLiteral("张三"), QStringLiteral("pw")});
    const int li = store.addUser({QStringLiteral("li"), QStringLiteral("李四"), QStringLiteral("pw")});

    QCOMPARE(store.isCodeTaken(code), taken);
    QVERIFY(!store.isCodeTaken(code, zhang)); // the user's own code
    QCOMPARE(store.isCodeTaken(code, li), taken);

    // A free code is accepted by updateUser; std::nullopt leaves the password as it is, and the
    // stored code is trimmed.
    if (!taken) {
        store.updateUser(li, {code, QStringLiteral("李四"), std::nullopt});
        QCOMPARE(store.user(li)->code, code.trimmed());
        return;
    }
    // Past the check (another station wrote it meanwhile), the database refuses the code itself.
    const int before = count(db, QStringLiteral("tuser"));
    // QFAIL sits after the call inside the try, so it runs only if addUser returns without
    // throwing.
    try {
        store.addUser({code, QStringLiteral("新用户"), QStringLiteral("pw")});
        QFAIL("a code taken in another letter case was added");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), UserAdminStore::duplicateCodeMessage());
    }
    // The refused insert leaves the row count unchanged.
    QCOMPARE(count(db, QStringLiteral("tuser")), before);
    try {
        store.updateUser(li, {code, QStringLiteral("李四"), std::nullopt});
        QFAIL("a user was given a code taken in another letter case");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), UserAdminStore::duplicateCodeMessage());
    }
    // The refused update leaves li's own code in place.
    QCOMPARE(store.user(li)->code, QStringLiteral("li"));
}

// Passing std::nullopt as the password keeps the old one across a code and name change; passing a
// text replaces it. The new password is matched without regard to letter case and is still stored
// as a hash.
void TestUserStores::changeKeepsOrReplacesThePassword()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const UserAdminStore store(db);
    const UserStore logins(db);
    const int id = store.addUser({QStringLiteral("li"), QStringLiteral("李四"), QStringLiteral("old")});

    store.updateUser(id, {QStringLiteral("lisi"), QStringLiteral("李四二"), std::nullopt});
    QCOMPARE(store.user(id)->code, QStringLiteral("lisi"));
    QCOMPARE(store.user(id)->name, QStringLiteral("李四二"));
    QVERIFY(logins.authenticate(QStringLiteral("lisi"), QStringLiteral("old")));

    store.updateUser(id, {QStringLiteral("lisi"), QStringLiteral("李四二"), QStringLiteral("new")});
    QVERIFY(!logins.authenticate(QStringLiteral("lisi"), QStringLiteral("old")));
    QVERIFY(logins.authenticate(QStringLiteral("lisi"), QStringLiteral("NEW")));
    QVERIFY(PasswordHasher::isHash(Sql::scalar(db, QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = ?"), {id}).toString()));
}

// The user is named as maker, as checker, or on no document at all; every row still creates a
// receipt.
void TestUserStores::userNamedByADocumentIsNotDeleted_data()
{
    QTest::addColumn<bool>("maker");
    QTest::addColumn<bool>("checker");
    QTest::newRow("made a document") << true << false;
    QTest::newRow("checked a document") << false << true;
    QTest::newRow("no document") << false << false;
}

void TestUserStores::userNamedByADocumentIsNotDeleted()
{
    QFETCH(bool, maker);
    QFETCH(bool, checker);
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    const UserAdminStore store(db);
    const int id = store.addUser({QStringLiteral("li"), QStringLiteral("李四"), QStringLiteral("pw")});
    GrantStore(db).replaceGrants(id, QStringLiteral("li"), {{351, 35, QStringLiteral("查看")}});
    const int material = masterRecord(db, Material, QStringLiteral("01"));
    const int warehouse = masterRecord(db, Warehouse, QStringLiteral("A"));
    // When the user is not the maker, user 1 is named in its place; when not the checker, 0 is
    // passed.
    receipt(db, maker ? id : 1, checker ? id : 0, material, warehouse, QStringLiteral("2"));
    const bool inUse = maker || checker;

    // isInUse must be true exactly when the receipt names the user in either role.
    QCOMPARE(store.isInUse(id), inUse);
    if (inUse) {
        try {
            store.deleteUser(id);
            QFAIL("a user named by a document was deleted");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), UserAdminStore::inUseMessage());
        }
        QVERIFY(store.user(id));
        // A refused delete keeps the user's grants as well as the user.
        QCOMPARE(GrantStore(db).grantedIds(id), QSet<int>{351});
    } else {
        store.deleteUser(id);
        QVERIFY(!store.user(id));
        // A completed delete removes the user's grants too.
        QVERIFY(GrantStore(db).grantedIds(id).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestUserStores)
#include "tst_userstores.moc"
