/*
 * Checks PermissionStore::has against grant rows in qxsz. The data-driven test adds grants for
 * users 2 and 3 on top of what the test database already holds, then compares each row's expected
 * answer. The second test revokes a grant through another connection and expects the same store
 * object to notice on its next call.
 */
#include "shell/permissionstore.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"

#include <QTest>

class TestPermissions : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows make Qt run every test function once for each row that addEngineRows adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void grantsAreReadPerUser_data();
    void grantsAreReadPerUser();
    void revokedGrantCountsAtOnce();
};

void TestPermissions::grantsAreReadPerUser_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("permission");
    QTest::addColumn<bool>("granted");
    QTest::newRow("own grant") << 2 << QStringLiteral("3014") << true;
    QTest::newRow("neighbouring number") << 2 << QStringLiteral("3011") << false;
    QTest::newRow("another user's grant") << 3 << QStringLiteral("3014") << false;
    QTest::newRow("other user's own") << 3 << QStringLiteral("351") << true;
    QTest::newRow("user without grants") << 4 << QStringLiteral("810") << false;
    // User 1 holds seeded grants such as 3014 and 850 but none for 99999, so true here would mean
    // has() answered without a grant row.
    QTest::newRow("administrator has no bypass") << 1 << QStringLiteral("99999") << false;
    QTest::newRow("administrator's seeded grant") << 1 << QStringLiteral("3014") << true;
    // Expects the permission text to be trimmed before it is matched.
    QTest::newRow("blanks around the number") << 2 << QStringLiteral(" 810 ") << true;
    QTest::newRow("not a number") << 2 << QStringLiteral("3014 OR 1=1") << false;
    QTest::newRow("empty") << 2 << QString() << false;
}

void TestPermissions::grantsAreReadPerUser()
{
    QFETCH(int, user);
    QFETCH(QString, permission);
    QFETCH(bool, granted);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    for (const auto &[xh, id] : {std::pair{2, 3014}, std::pair{2, 810}, std::pair{3, 351}})
        Sql::exec(db, QStringLiteral("INSERT INTO qxsz (xh, ID) VALUES (?, ?)"), {xh, id});

    QCOMPARE(PermissionStore(db).has(user, permission), granted);
}

void TestPermissions::revokedGrantCountsAtOnce()
{
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    const PermissionStore permissions(db);
    // Holds only on the database's seeded grants, since this test inserts none of its own.
    QVERIFY(permissions.has(1, QStringLiteral("850")));
    // Another station takes the grant away.
    const QSqlDatabase other = database.openSecondConnection(QStringLiteral("-other"));
    Sql::exec(other, QStringLiteral("DELETE FROM qxsz WHERE xh = 1 AND ID = 850"));
    // The store is built once, above, so it must read the grant table again on each call rather
    // than keep an earlier answer.
    QVERIFY(!permissions.has(1, QStringLiteral("850")));
}

QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"
