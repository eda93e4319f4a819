/*
 * Tests password handling in two layers: the normalizer and hasher on their own, then UserStore
 * login against test databases. Normalization must trim blanks and control characters at the ends
 * and upper-case ASCII letters only, leaving Chinese and accented letters as typed. A stored hash
 * must accept any input that normalizes to the same text. Login rows are generated once per
 * engine. The last test inserts a clear-text password and checks that it is replaced by a hash
 * only after a successful login, and then left alone.
 */
#include "data/passwordhasher.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"
#include "data/userstore.h"

#include <QTest>

class TestPasswords : public QObject
{
    Q_OBJECT

private slots:
    void normalizeTrimsAndUpperCasesLatinOnly_data();
    void normalizeTrimsAndUpperCasesLatinOnly();
    void hashVerifiesNormalizedPassword();
    void loginChecks_data();
    void loginChecks();
    void clearPasswordIsUpgradedOnce();
};

void TestPasswords::normalizeTrimsAndUpperCasesLatinOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("letters") << QStringLiteral("abcXyz") << QStringLiteral("ABCXYZ");
    QTest::newRow("blanks at the ends") << QStringLiteral("  pass word \t") << QStringLiteral("PASS WORD");
    QTest::newRow("control characters") << QStringLiteral("\r\nkey\x01") << QStringLiteral("KEY");
    QTest::newRow("chinese kept") << QStringLiteral("密码abc") << QStringLiteral("密码ABC");
    QTest::newRow("accented letters kept") << QStringLiteral("été") << QStringLiteral("éTé");
    // A string of blanks only must normalize to an empty result, so nothing is left for a hash to
    // match.
    QTest::newRow("empty") << QStringLiteral("   ") << QString();
}

void TestPasswords::normalizeTrimsAndUpperCasesLatinOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalized);
    QCOMPARE(PasswordHasher::normalize(typed), normalized);
}

void TestPasswords::hashVerifiesNormalizedPassword()
{
    // The hash is made from mixed case with outer blanks, so the lower-case and padded checks
    // below pass only if matches normalizes the candidate before comparing.
    const QString stored = PasswordHasher::hash(QStringLiteral(" Secret1 "));
    QVERIFY(PasswordHasher::isHash(stored));
    // The normalized text must not appear in the stored value in any letter case.
    QVERIFY(!stored.contains(QStringLiteral("SECRET1"), Qt::CaseInsensitive));
    QVERIFY(PasswordHasher::matches(stored, QStringLiteral("secret1")));
    QVERIFY(PasswordHasher::matches(stored, QStringLiteral("SECRET1  ")));
    QVERIFY(!PasswordHasher::matches(stored, QStringLiteral("secret2")));
    // Hashing the same input twice must give different strings, so tests may not compare hashes
    // directly; matches is the only check.
    QVERIFY(PasswordHasher::hash(QStringLiteral("x")) != PasswordHasher::hash(QStringLiteral("x")));
}

void TestPasswords::loginChecks_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
        // Prefixes each tag with the engine name and fills the engine column first, so the same
        // five cases run once on each engine.
        const auto row = [&](const char *tag) -> QTestData & { return QTest::addRow("%s %s", qPrintable(engine), tag) << engine; };
        row("right") << QStringLiteral("admin") << QStringLiteral("admin") << true;
        // The login code is also matched regardless of case and outer blanks.
        row("case and blanks") << QStringLiteral(" ADMIN ") << QStringLiteral("  AdMiN ") << true;
        row("wrong") << QStringLiteral("admin") << QStringLiteral("admin1") << false;
        row("unknown user") << QStringLiteral("nobody") << QStringLiteral("admin") << false;
        // Blanks normalize to nothing, and that must be refused even for a known user.
        row("empty password") << QStringLiteral("admin") << QStringLiteral("  ") << false;
    }
}

void TestPasswords::loginChecks()
{
    QFETCH(QString, engine);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    TEST_DATABASE_ON(database, TestDatabase::engineNamed(engine));
    const std::optional<UserRecord> user = UserStore(database.db()).authenticate(code, password);
    QCOMPARE(user.has_value(), accepted);
    if (accepted) {
        // Only the seeded administrator is expected to match, and its FID is 1.
        QCOMPARE(user->id, 1);
        QCOMPARE(user->code, QStringLiteral("admin"));
    }
}

void TestPasswords::clearPasswordIsUpgradedOnce()
{
    for (const DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::Sql}) {
        TEST_DATABASE_ON(database, kind);
        const QSqlDatabase db = database.db();
        // FID 2 stores its password in clear text, with outer blanks and mixed case as typed.
        Sql::exec(db, QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (2, 'li', '李四', ' Kc88 ', FALSE)"));
        const UserStore users(db);

        // A failed login must leave the clear text exactly as stored.
        QVERIFY(!users.authenticate(QStringLiteral("li"), QStringLiteral("kc89")));
        QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = 2")).toString(), QStringLiteral(" Kc88 "));

        // This password normalizes to the same text as the stored value, so login succeeds and the
        // row must now hold a hash.
        QVERIFY(users.authenticate(QStringLiteral("li"), QStringLiteral("KC88")));
        const QString stored = Sql::scalar(db, QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = 2")).toString();
        QVERIFY(PasswordHasher::isHash(stored));
        QVERIFY(users.authenticate(QStringLiteral("li"), QStringLiteral("kc88")));
        // A second successful login must not rehash, because the stored string is unchanged.
        QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = 2")).toString(), stored);
    }
}

QTEST_GUILESS_MAIN(TestPasswords)
#include "tst_passwords.moc"
