/*
 * Exercises the login dialog against each database engine that TestDatabase lists. LoginFixture
 * builds a fresh Tlogin on each show(), and press() types a user code and password and clicks 确定
 * (BitBtn1). Messages go to the environment's recorder, and outcomes are read from the dialog's
 * result code and the session. The tests pin down several rules: input is normalised (trimmed
 * code, case-insensitive password), and blank fields are refused without counting as attempts. The
 * third failed attempt rejects the dialog, a cancelled code is kept in the settings file, a clear
 * stored password is replaced by a hash, and connection problems leave the dialog open.
 */
#include "data/appsettings.h"
#include "data/inifile.h"
#include "data/passwordhasher.h"
#include "tests/support/recordingmessages.h"
#include "shell/session.h"
#include "tests/shell/shelltestenvironment.h"
#include "data/sqlexec.h"
#include "data/tdata.h"
#include "tests/support/testdatabase.h"
#include "shell/tlogin.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {

// These texts are compared exactly, including the trailing blanks and the full-width comma.
const QString WrongPassword = QStringLiteral("当前密码错误 , 请输入正确的用户名 ! ");
const QString NotAllowed = QStringLiteral("您不是合法用户 ， 请立即退出 !  ");

// The login dialog shown as at start-up.
struct LoginFixture : ShellTestEnvironment
{
    using ShellTestEnvironment::ShellTestEnvironment;

    // Each call replaces any earlier dialog, so a show() after login.reset() builds a new one from
    // the current settings. It returns the dialog so checks can be chained.
    Tlogin &show()
    {
        login = std::make_unique<Tlogin>(context);
        login->show();
        return *login;
    }
    // Needs show() to have run first, since it writes into login's fields.
    void press(const QString &code, const QString &password)
    {
        login->usercode->setText(code);
        login->password->setText(password);
        QTest::mouseClick(login->BitBtn1, Qt::LeftButton);
    }

    std::unique_ptr<Tlogin> login;
};

#define LOGIN_FIXTURE(name) SHELL_FIXTURE(LoginFixture, name)

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void emptyFieldIsRefusedBeforeLookup_data();
    void emptyFieldIsRefusedBeforeLookup();
    void acceptedLogin_data();
    void acceptedLogin();
    void threeFailuresEndTheLogin();
    void twoFailuresThenRightPasswordLogsIn();
    void cancelKeepsTypedUserCode();
    void clearPasswordIsUpgraded();
    void unreachableDatabaseKeepsDialog();
    void dataModuleComesFromTheSettingsFile();
    void fieldsAsAScreenReaderReadsThem();
};

void TestLogin::emptyFieldIsRefusedBeforeLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no user") << QString() << QStringLiteral("admin") << QStringLiteral("用户名称不能为空 !");
    QTest::newRow("blank user") << QStringLiteral(" \t ") << QStringLiteral("admin") << QStringLiteral("用户名称不能为空 !");
    // With both fields empty only the user message appears, because the user code is checked
    // before the password.
    QTest::newRow("both empty") << QString() << QString() << QStringLiteral("用户名称不能为空 !");
    QTest::newRow("no password") << QStringLiteral("admin") << QString() << QStringLiteral("密码不能为空 !");
    QTest::newRow("blank password") << QStringLiteral("admin") << QStringLiteral("   ") << QStringLiteral("密码不能为空 !");
}

void TestLogin::emptyFieldIsRefusedBeforeLookup()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, message);
    LOGIN_FIXTURE(f);
    f.show();
    // Four refusals in a row: none of them counts as a failed attempt.
    for (int i = 0; i < 4; ++i)
        f.press(code, password);
    // Three counted failures reject the dialog. Four identical warnings with the dialog still
    // visible therefore show that blank input is refused without adding to the attempt count.
    QCOMPARE(f.messages.texts(), QStringList(4, message));
    QCOMPARE(f.messages.messages().constFirst().kind, MessageService::Kind::Warning);
    QVERIFY(f.login->isVisible());
    QVERIFY(!f.session().hasUser());
}

void TestLogin::acceptedLogin_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::newRow("as stored") << QStringLiteral("admin") << QStringLiteral("admin");
    QTest::newRow("letter case") << QStringLiteral("admin") << QStringLiteral("AdMiN");
    // The code and password are trimmed and the password is compared without regard to case, so
    // all three rows log in as user 1.
    QTest::newRow("blanks around") << QStringLiteral("  admin ") << QStringLiteral("  admin\t");
}

void TestLogin::acceptedLogin()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    LOGIN_FIXTURE(f);
    f.show();
    f.press(code, password);
    QVERIFY(f.messages.messages().isEmpty());
    QCOMPARE(f.login->result(), int(QDialog::Accepted));
    QVERIFY(!f.login->isVisible());
    QVERIFY(f.session().hasUser());
    // These are the stored values of the administrator that the test database starts with.
    QCOMPARE(f.session().currentUser().id, 1);
    QCOMPARE(f.session().currentUser().code, QStringLiteral("admin"));
    QCOMPARE(f.session().currentUser().name, QStringLiteral("系统管理员"));
}

void TestLogin::threeFailuresEndTheLogin()
{
    LOGIN_FIXTURE(f);
    f.show();
    f.press(QStringLiteral("admin"), QStringLiteral("wrong"));
    QCOMPARE(f.messages.texts(), QStringList{WrongPassword});
    QCOMPARE(f.messages.messages().constLast().kind, MessageService::Kind::Error);
    // A failed attempt empties the password field but keeps the dialog open.
    QVERIFY(f.login->password->text().isEmpty());
    QVERIFY(f.login->isVisible());

    // An unknown user fails the same way; Enter in the password field presses 确定.
    f.login->usercode->setText(QStringLiteral("nobody"));
    f.login->password->setText(QStringLiteral("admin"));
    QTest::keyClick(f.login->password, Qt::Key_Return);
    // An unknown code gets the same text as a wrong password, so the message does not tell the two
    // cases apart.
    QCOMPARE(f.messages.texts(), (QStringList{WrongPassword, WrongPassword}));
    QVERIFY(f.login->isVisible());

    f.press(QStringLiteral("admin"), QStringLiteral("admin1"));
    // The third failure adds NotAllowed after its own WrongPassword, so three failures give four
    // messages. The dialog is then rejected and no user is set.
    QCOMPARE(f.messages.texts(), (QStringList{WrongPassword, WrongPassword, WrongPassword, NotAllowed}));
    QCOMPARE(f.login->result(), int(QDialog::Rejected));
    QVERIFY(!f.login->isVisible());
    QVERIFY(!f.session().hasUser());
}

// Failures before the third do not end the dialog, and the success adds no message, so only two
// texts remain.
void TestLogin::twoFailuresThenRightPasswordLogsIn()
{
    LOGIN_FIXTURE(f);
    f.show();
    f.press(QStringLiteral("admin"), QStringLiteral("x"));
    f.press(QStringLiteral("admin"), QStringLiteral("y"));
    f.press(QStringLiteral("admin"), QStringLiteral("admin"));
    QCOMPARE(f.messages.texts(), (QStringList{WrongPassword, WrongPassword}));
    QCOMPARE(f.login->result(), int(QDialog::Accepted));
    QCOMPARE(f.session().currentUser().id, 1);
}

void TestLogin::cancelKeepsTypedUserCode()
{
    LOGIN_FIXTURE(f);
    // The first show offers admin as the user code.
    QCOMPARE(f.show().usercode->text(), QStringLiteral("admin"));
    f.login->usercode->setText(QStringLiteral("张三"));
    QTest::mouseClick(f.login->BitBtn2, Qt::LeftButton);
    QCOMPARE(f.login->result(), int(QDialog::Rejected));
    QVERIFY(f.messages.messages().isEmpty());
    // Cancelling stores the typed code, not the one offered, as the last user code in the settings
    // file.
    QCOMPARE(AppSettings(f.settings.path()).lastUserCode(), QStringLiteral("张三"));

    // The next start offers the code typed last.
    f.login.reset();
    QCOMPARE(f.show().usercode->text(), QStringLiteral("张三"));
}

void TestLogin::clearPasswordIsUpgraded()
{
    LOGIN_FIXTURE(f);
    const QSqlDatabase db = f.database.db();
    // User 2 gets a clear-text password with surrounding blanks and mixed case, stored exactly as
    // written.
    Sql::exec(db, QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (2, 'li', ?, ?, FALSE)"),
              {QStringLiteral("李四"), QStringLiteral(" Kc88 ")});
    f.show();
    // The typed kc88 matches the stored " Kc88 " after trimming and case folding. After the
    // accepted login, Fpwd holds a hash that PasswordHasher accepts for KC88, the upper-case form.
    f.press(QStringLiteral("li"), QStringLiteral("kc88"));
    QCOMPARE(f.login->result(), int(QDialog::Accepted));
    QCOMPARE(f.session().currentUser().name, QStringLiteral("李四"));
    const QString stored = Sql::scalar(db, QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = 2")).toString();
    QVERIFY(PasswordHasher::isHash(stored));
    QVERIFY(PasswordHasher::matches(stored, QStringLiteral("KC88")));
}

void TestLogin::unreachableDatabaseKeepsDialog()
{
    // Builds its own context instead of using the fixture, so the dialog can only reach a database
    // that is not there.
    const DatabaseKind kind = TestDatabase::engineFromRow();
    QTemporaryDir folder;
    DatabaseConfig config;
    config.kind = kind;
    QString expected;
    if (kind == DatabaseKind::Sql) {
        // A port on which nothing listens.
        QTcpServer probe;
        // Listening on a free local port and closing it again gives a port number with nothing
        // behind it.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        config.port = probe.serverPort();
        probe.close();
        expected = QStringLiteral("qhck数据库不存在或是SQL SERVER 没有启动 ! ");
    } else {
        // For file engines, the business file points into an empty temporary folder, so it does
        // not exist.
        config.businessFile = folder.filePath(QStringLiteral("ddd1.mdb"));
    }
    AppContext context(AppSettings(folder.filePath(QStringLiteral("myini.ini"))), config);
    RecordingMessages messages;
    Tlogin login(context);
    login.show();
    // Three presses: if connection errors counted as failed attempts, the third would reject the
    // dialog and add the NotAllowed text, and the count and visibility checks below would fail.
    for (int attempt = 0; attempt < 3; ++attempt) {
        login.password->setText(QStringLiteral("admin"));
        QTest::mouseClick(login.BitBtn1, Qt::LeftButton);
    }
    QCOMPARE(messages.messages().size(), 3);
    for (const RecordingMessages::Message &message : messages.messages()) {
        QCOMPARE(message.kind, MessageService::Kind::Error);
        if (kind == DatabaseKind::Sql)
            QCOMPARE(message.text, expected);
        else
            QVERIFY2(message.text.contains(QStringLiteral("ddd1.mdb")), qPrintable(message.text));
    }
    // The dialog waits for the user to put things right; the file is never made by a login.
    QVERIFY(login.isVisible());
    // For file engines the missing business file must still be absent; for SQL this check does not
    // apply.
    QVERIFY(!QFile::exists(config.businessFile) || kind == DatabaseKind::Sql);
}

void TestLogin::dataModuleComesFromTheSettingsFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("myini.ini"));
    IniFile ini(path);
    DatabaseConfig config;
    config.kind = TestDatabase::engineFromRow();
    config.writeTo(ini);
    QVERIFY(ini.save());

    {
        // The context gets only the settings path, so the engine kind must come from the file
        // written above.
        AppContext context{AppSettings(path)};
        QCOMPARE(context.data().databaseKind(), config.kind);
        Tlogin login(context);
        login.show();
        // The connection waits for the first statement.
        QVERIFY(!QSqlDatabase::contains(TData::businessConnectionName()));
    }
    // No business connection is left registered after the dialog and context are destroyed at the
    // end of the block.
    QVERIFY(!QSqlDatabase::contains(TData::businessConnectionName()));
}

void TestLogin::fieldsAsAScreenReaderReadsThem()
{
    LOGIN_FIXTURE(f);
    Tlogin &login = f.show();
    // Reads a widget's accessible name the way a screen reader would.
    const auto name = [](QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    QCOMPARE(name(login.usercode), QStringLiteral("用    名："));
    QCOMPARE(name(login.password), QStringLiteral("密    码："));
    QCOMPARE(name(login.BitBtn1), QStringLiteral("确定"));
    QCOMPARE(name(login.BitBtn2), QStringLiteral("取消"));
    // The password is masked with "*", on the screen and to a screen reader.
    QTest::keyClicks(login.password, QStringLiteral("ab1"));
    QCOMPARE(login.password->displayText(), QStringLiteral("***"));
    QCOMPARE(QAccessible::queryAccessibleInterface(login.password)->text(QAccessible::Value), QStringLiteral("***"));
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
