#include "data/appsettings.h"
#include "data/inifile.h"
#include "kiosk/kioskconnection.h"
#include "kiosk/kiosklogin.h"
#include "data/passwordhasher.h"
#include "kiosk/poweroffcommand.h"
#include "tests/support/recordingmessages.h"
#include "data/sqlexec.h"
#include "kiosk/taparea.h"
#include "tests/support/testdatabase.h"
#include "widgets/timagebutton.h"
#include "kiosk/tlogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using kiosk::Tlogin;

class TestKioskLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void loginCases_data();
    void loginCases();
    void clearPasswordIsUpgradedByTheKioskToo();
    void showingReadsTheLastCode();
    void passwordShowsStars();
    void sixthTapOnTheHiddenCornerEnds();
    void showingAgainRestartsTheTapCount();
    void powerOffAsksFirst();

private:
    QString settingsPath() const { return m_dir->filePath(QStringLiteral("myini.ini")); }
    void tapExitArea(Tlogin &screen);

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KioskConnection> m_connection;
    std::unique_ptr<KioskLogin> m_login;
    std::unique_ptr<Tlogin> m_screen;
    std::unique_ptr<RecordingMessages> m_messages;
};

void TestKioskLogin::initTestCase_data()
{
    TestDatabase::addEngineRows();
}

void TestKioskLogin::init()
{
    m_database = std::make_unique<TestDatabase>(TestDatabase::engineFromRow());
    QVERIFY2(m_database->errorText().isEmpty(), qPrintable(m_database->errorText()));
    m_dir = std::make_unique<QTemporaryDir>();
    m_connection = std::make_unique<KioskConnection>(m_database->config(), QStringLiteral("kiosk-login"));
    m_login = std::make_unique<KioskLogin>(*m_connection, settingsPath());
    m_screen = std::make_unique<Tlogin>(*m_login);
    m_messages = std::make_unique<RecordingMessages>();
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

void TestKioskLogin::cleanup()
{
    m_messages.reset();
    m_screen.reset();
    m_login.reset();
    m_connection.reset();
    m_dir.reset();
    m_database.reset();
}

void TestKioskLogin::tapExitArea(Tlogin &screen)
{
    QTest::mouseClick(screen.exitArea, Qt::LeftButton, {}, QPoint(50, 25));
}

void TestKioskLogin::loginCases_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: logged in
    QTest::newRow("right") << QStringLiteral("admin") << QStringLiteral("admin") << QString();
    QTest::newRow("letter case ignored") << QStringLiteral("admin") << QStringLiteral("ADmin") << QString();
    QTest::newRow("blanks at the ends") << QStringLiteral(" admin ") << QStringLiteral("  admin\t") << QString();
    QTest::newRow("blank inside") << QStringLiteral("admin") << QStringLiteral("ad min") << QStringLiteral("密码错误！请重新输入");
    QTest::newRow("wrong") << QStringLiteral("admin") << QStringLiteral("admin2") << QStringLiteral("密码错误！请重新输入");
    QTest::newRow("unknown code") << QStringLiteral("nobody") << QStringLiteral("admin") << QStringLiteral("密码错误！请重新输入");
    QTest::newRow("empty code") << QStringLiteral("  ") << QStringLiteral("admin") << QStringLiteral("用户名称不能为空 !");
    QTest::newRow("empty password") << QStringLiteral("admin") << QStringLiteral(" ") << QStringLiteral("密码不能为空 !");
}

void TestKioskLogin::loginCases()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QSignalSpy loggedIn(m_screen.get(), &Tlogin::loggedIn);
    m_screen->usercode->setText(code);
    m_screen->password->setText(password);
    QTest::keyClick(m_screen->password, Qt::Key_Return);

    if (message.isEmpty()) {
        QCOMPARE(loggedIn.count(), 1);
        QVERIFY(m_messages->messages().isEmpty());
        // Written as typed; the settings file, like any INI file, reads back without the end blanks.
        QCOMPARE(AppSettings(settingsPath()).lastUserCode(), code.trimmed());
        return;
    }
    QCOMPARE(loggedIn.count(), 0);
    QCOMPARE(m_messages->texts(), QStringList{message});
    if (message == QStringLiteral("密码错误！请重新输入"))
        QVERIFY(m_screen->password->text().isEmpty());
    else
        QCOMPARE(m_screen->password->text(), password);
    QCOMPARE(AppSettings(settingsPath()).lastUserCode(), QStringLiteral("admin"));
}

void TestKioskLogin::clearPasswordIsUpgradedByTheKioskToo()
{
    Sql::exec(m_database->db(), QStringLiteral("UPDATE tuser SET Fpwd = ? WHERE FID = 1"), {QStringLiteral("Abc")});
    QCOMPARE(m_login->attempt(QStringLiteral("admin"), QStringLiteral(" aBC ")), KioskLogin::Result::Accepted);
    const QString stored = Sql::scalar(m_database->db(), QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = 1")).toString();
    QVERIFY(PasswordHasher::isHash(stored));
    QCOMPARE(m_login->attempt(QStringLiteral("admin"), QStringLiteral("abc")), KioskLogin::Result::Accepted);
    QCOMPARE(m_login->attempt(QStringLiteral("admin"), QStringLiteral("abd")), KioskLogin::Result::WrongPassword);
}

void TestKioskLogin::showingReadsTheLastCode()
{
    QCOMPARE(m_screen->usercode->text(), QStringLiteral("admin"));
    QCOMPARE(m_screen->focusWidget(), m_screen->password);
    m_login->rememberCode(QStringLiteral("zhang"));
    m_screen->hide();
    m_screen->show();
    QCOMPARE(m_screen->usercode->text(), QStringLiteral("zhang"));
}

void TestKioskLogin::passwordShowsStars()
{
    QTest::keyClicks(m_screen->password, QStringLiteral("ab 1"));
    QCOMPARE(m_screen->password->text(), QStringLiteral("ab 1"));
    QCOMPARE(m_screen->password->displayText(), QStringLiteral("****"));
}

void TestKioskLogin::sixthTapOnTheHiddenCornerEnds()
{
    QSignalSpy exit(m_screen.get(), &Tlogin::exitRequested);
    QCOMPARE(m_screen->exitArea->geometry(), QRect(0, 0, 100, 50));
    for (int tap = 1; tap <= 5; ++tap)
        tapExitArea(*m_screen);
    QCOMPARE(exit.count(), 0);
    tapExitArea(*m_screen);
    QCOMPARE(exit.count(), 1);
}

void TestKioskLogin::showingAgainRestartsTheTapCount()
{
    QSignalSpy exit(m_screen.get(), &Tlogin::exitRequested);
    for (int tap = 1; tap <= 5; ++tap)
        tapExitArea(*m_screen);
    m_screen->hide();
    m_screen->show();
    for (int tap = 1; tap <= 5; ++tap)
        tapExitArea(*m_screen);
    QCOMPARE(exit.count(), 0);
    tapExitArea(*m_screen);
    QCOMPARE(exit.count(), 1);
}

void TestKioskLogin::powerOffAsksFirst()
{
    QSignalSpy powerOff(m_screen.get(), &Tlogin::powerOffRequested);
    m_messages->answerNext(MessageService::Answer::No);
    QTest::mouseClick(m_screen->powerOffButton, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(powerOff.count(), 0);
    QCOMPARE(m_messages->lastText(), QStringLiteral("请确认是否关机 ? "));
    QCOMPARE(m_messages->messages().last().caption, QStringLiteral("澄岚仓库查询系统"));
    QCOMPARE(m_messages->messages().last().kind, MessageService::Kind::Question);

    m_messages->answerNext(MessageService::Answer::Yes);
    QTest::mouseClick(m_screen->powerOffButton, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(powerOff.count(), 1);

    // The command is started directly: shell characters stay part of the argument.
    QCOMPARE(PowerOffCommand::fromSettings(settingsPath()), (QStringList{QStringLiteral("systemctl"), QStringLiteral("poweroff")}));
    const QString marker = m_dir->filePath(QStringLiteral("off; echo x > y"));
    IniFile ini(settingsPath());
    ini.setValue(QStringLiteral("kiosk"), QStringLiteral("poweroff"), QStringLiteral("touch \"%1\"").arg(marker));
    QVERIFY(ini.save());
    QVERIFY(PowerOffCommand::start(settingsPath()));
    QTRY_VERIFY(QFile::exists(marker));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("y"))));
}

QTEST_MAIN(TestKioskLogin)
#include "tst_kiosklogin.moc"
