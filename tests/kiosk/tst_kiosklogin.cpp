/*
 * Tests the kiosk login screen Tlogin and its KioskLogin logic on each test database engine, along
 * with the power-off command and what a screen reader gets from the kiosk screens. Before each
 * test function and data row, init builds a fresh chain: test database, temporary folder holding
 * the settings file, KioskConnection, KioskLogin, then Tlogin, and it shows the screen. cleanup
 * takes the chain down in the reverse order, because each object is built over the one before it.
 * RecordingMessages catches message boxes, so tests can read their texts and script the answers.
 * ReadOnlyAccess gives a connection that can only read, to check that login still works when a
 * password upgrade cannot be written.
 */
#include "data/appsettings.h"
#include "data/databaseerror.h"
#include "data/inifile.h"
#include "data/passwordhasher.h"
#include "data/sqlexec.h"
#include "kiosk/kioskconnection.h"
#include "kiosk/kiosklogin.h"
#include "kiosk/kioskshell.h"
#include "kiosk/postedkeyinjector.h"
#include "kiosk/poweroffcommand.h"
#include "kiosk/taparea.h"
#include "kiosk/tform1.h"
#include "kiosk/tkeyboard.h"
#include "kiosk/tlogin.h"
#include "kiosk/twlcx.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testdatabase.h"
#include "widgets/timagebutton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using kiosk::KioskShell;
using kiosk::Tlogin;

namespace {

// The kiosk's connection to a test database that it may only read: the
// SQLite file opened read-only, or a PostgreSQL role granted SELECT alone.
class ReadOnlyAccess
{
public:
    // The static counter gives every instance a distinct connection name and role across the whole
    // run: the first is "kiosk-read-only-1" with role kiosk_reader_1.
    explicit ReadOnlyAccess(TestDatabase &database)
        : m_database(database)
    {
        static int made = 0;
        const QString name = QStringLiteral("kiosk-read-only-%1").arg(++made);
        DatabaseConfig config = database.config();
        // On a server, a new login role is granted only SELECT, and the config's user is switched
        // to it, so KioskConnection connects as that role.
        if (database.kind() == DatabaseKind::Sql) {
            m_role = QStringLiteral("kiosk_reader_%1").arg(made);
            Sql::exec(database.db(), QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_role));
            Sql::exec(database.db(), QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(m_role));
            config.user = m_role;
        } else {
            // The kiosk's connection goes on with the one of its name that is already open.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(config.businessFile);
            // The read-only option is set before open; because the kiosk's connection reuses this
            // open connection of the same name, writes through it fail.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            db.open();
        }
        m_connection = std::make_unique<KioskConnection>(config, name);
    }

    // The kiosk's connection is released first. DROP OWNED then removes the role's grants, which
    // DROP ROLE requires.
    ~ReadOnlyAccess()
    {
        m_connection.reset();
        if (!m_role.isEmpty()) {
            Sql::exec(m_database.db(), QStringLiteral("DROP OWNED BY %1").arg(m_role));
            Sql::exec(m_database.db(), QStringLiteral("DROP ROLE %1").arg(m_role));
        }
    }

    KioskConnection &connection() { return *m_connection; }

private:
    TestDatabase &m_database;
    QString m_role;
    std::unique_ptr<KioskConnection> m_connection;
};

QString accessibleName(QWidget *widget)
{
    // Returns the Name text that Qt's accessibility layer reports for the widget.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The controls of a screen a clerk can reach that a screen reader would read without a name.
QStringList unnamedControls(QWidget *screen)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = screen->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // A grid's header is read through its sections, as the grid's column captions.
        const bool control = qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractButton *>(widget)
            || qobject_cast<Timagebutton *>(widget)
            || (qobject_cast<QAbstractItemView *>(widget) && !qobject_cast<QHeaderView *>(widget));
        // Counts as a control: line edits, buttons, picture buttons and item views other than
        // headers. isVisibleTo keeps only controls that show with the screen, and trimming makes a
        // name of blanks count as unnamed. Each entry reads "ClassName objectName".
        if (control && widget->isVisibleTo(screen) && accessibleName(widget).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
    }
    return unnamed;
}

} // namespace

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
    void readOnlyDatabaseStillLogsIn_data();
    void readOnlyDatabaseStillLogsIn();
    void showingReadsTheLastCode();
    void passwordShowsStars();
    void sixthTapOnTheHiddenCornerEnds();
    void showingAgainRestartsTheTapCount();
    void powerOffAsksFirst();
    void failedPowerOffIsReported_data();
    void failedPowerOffIsReported();
    void screensAsAScreenReaderReadsThem();

private:
    // The settings file lives in the per-test temporary folder, so each test starts without a
    // stored last code or power-off command.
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
    // Every test function runs once for each engine row added here.
    TestDatabase::addEngineRows();
}

void TestKioskLogin::init()
{
    m_database = std::make_unique<TestDatabase>(TestDatabase::engineFromRow());
    VERIFY_TEST_DATABASE(*m_database);
    m_dir = std::make_unique<QTemporaryDir>();
    m_connection = std::make_unique<KioskConnection>(m_database->config(), QStringLiteral("kiosk-login"));
    m_login = std::make_unique<KioskLogin>(*m_connection, settingsPath());
    m_screen = std::make_unique<Tlogin>(*m_login);
    m_messages = std::make_unique<RecordingMessages>();
    m_screen->show();
    // The test waits until the window is exposed, so the key presses, clicks and focus checks that
    // follow reach a live window.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

// Objects are destroyed in the reverse order of init, because the screen uses the login, the login
// uses the connection, and the connection uses the database.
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
    // Clicks at (50, 25), the middle of the 100×50 exit area in the top-left corner whose geometry
    // sixthTapOnTheHiddenCornerEnds checks.
    QTest::mouseClick(screen.exitArea, Qt::LeftButton, {}, QPoint(50, 25));
}

void TestKioskLogin::loginCases_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: logged in
    // Rows: the password is compared without case and with outer blanks trimmed, the code is
    // trimmed too, but a blank inside the password is kept and makes it wrong.
    QTest::newRow("right") << QStringLiteral("admin") << QStringLiteral("admin") << QString();
    QTest::newRow("letter case ignored") << QStringLiteral("admin") << QStringLiteral("ADmin") << QString();
    QTest::newRow("blanks at the ends") << QStringLiteral(" admin ") << QStringLiteral("  admin\t") << QString();
    QTest::newRow("blank inside") << QStringLiteral("admin") << QStringLiteral("ad min") << QStringLiteral("密码错误！请重新输入");
    QTest::newRow("wrong") << QStringLiteral("admin") << QStringLiteral("admin2") << QStringLiteral("密码错误！请重新输入");
    QTest::newRow("unknown code") << QStringLiteral("nobody") << QStringLiteral("admin") << QStringLiteral("密码错误！请重新输入");
    // A code of blanks only counts as empty and is refused before any database check.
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
    // Return in the password box submits the form, as the enter button would.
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
    // Only a wrong password clears the password box; when a field is empty, the typed password
    // stays.
    if (message == QStringLiteral("密码错误！请重新输入"))
        QVERIFY(m_screen->password->text().isEmpty());
    else
        QCOMPARE(m_screen->password->text(), password);
    // The stored last code is still "admin", the one the screen showed at start, so a refused
    // attempt such as "nobody" is never remembered.
    QCOMPARE(AppSettings(settingsPath()).lastUserCode(), QStringLiteral("admin"));
}

void TestKioskLogin::clearPasswordIsUpgradedByTheKioskToo()
{
    // Stored clear text "Abc" accepts " aBC " after trimming and case folding. That login rewrites
    // the column as a hash, and the hash still matches "abc" without case but refuses "abd".
    Sql::exec(m_database->db(), QStringLiteral("UPDATE tuser SET Fpwd = ? WHERE FID = 1"), {QStringLiteral("Abc")});
    QCOMPARE(m_login->attempt(QStringLiteral("admin"), QStringLiteral(" aBC ")), KioskLogin::Result::Accepted);
    const QString stored = Sql::scalar(m_database->db(), QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = 1")).toString();
    QVERIFY(PasswordHasher::isHash(stored));
    QCOMPARE(m_login->attempt(QStringLiteral("admin"), QStringLiteral("abc")), KioskLogin::Result::Accepted);
    QCOMPARE(m_login->attempt(QStringLiteral("admin"), QStringLiteral("abd")), KioskLogin::Result::WrongPassword);
}

void TestKioskLogin::readOnlyDatabaseStillLogsIn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("logged"); // the refused rewrite goes to the log
    // Rows: a right clear password is accepted, but the hash rewrite is refused and logged. A
    // wrong one is refused before any rewrite, so nothing is logged. A stored hash needs no
    // rewrite.
    QTest::newRow("clear password, right") << QStringLiteral("Abc") << QStringLiteral(" aBC ") << true << true;
    QTest::newRow("clear password, wrong") << QStringLiteral("Abc") << QStringLiteral("abd") << false << false;
    QTest::newRow("hashed password") << PasswordHasher::hash(QStringLiteral("abc")) << QStringLiteral("ABC") << true
                                     << false;
}

void TestKioskLogin::readOnlyDatabaseStillLogsIn()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(bool, logged);
    Sql::exec(m_database->db(), QStringLiteral("UPDATE tuser SET Fpwd = ? WHERE FID = 1"), {stored});
    ReadOnlyAccess readOnly(*m_database);
    // Shows that the connection really cannot write, before the login is tried through it.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Sql::exec(readOnly.connection().database(),
                                                      QStringLiteral("UPDATE tuser SET Fname = Fname")));
    KioskLogin login(readOnly.connection(), settingsPath());
    Tlogin screen(login);
    QSignalSpy loggedIn(&screen, &Tlogin::loggedIn);

    // ignoreMessage fails the test unless the matching warning appears; failOnWarning fails it if
    // any kiosk-login warning appears.
    if (logged)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Kiosk login: .* admin .*not rewritten")));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Kiosk login")));
    screen.usercode->setText(QStringLiteral("admin"));
    screen.password->setText(typed);
    QTest::keyClick(screen.password, Qt::Key_Return);

    QCOMPARE(loggedIn.count(), accepted ? 1 : 0);
    QCOMPARE(m_messages->texts(), accepted ? QStringList() : QStringList{QStringLiteral("密码错误！请重新输入")});
    // Left for the next login at a desk.
    QCOMPARE(Sql::scalar(m_database->db(), QStringLiteral("SELECT Fpwd FROM tuser WHERE FID = 1")).toString(), stored);
}

void TestKioskLogin::showingReadsTheLastCode()
{
    // At start the code box holds "admin" and focus is on the password. rememberCode only takes
    // effect when the screen is shown again, which is why it is hidden and reshown.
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
    // The text keeps the typed blank, while the display shows one star for each of the four
    // characters.
    QCOMPARE(m_screen->password->displayText(), QStringLiteral("****"));
}

void TestKioskLogin::sixthTapOnTheHiddenCornerEnds()
{
    // Exactly six taps are needed: five leave no exit request, and the sixth sends one.
    QSignalSpy exit(m_screen.get(), &Tlogin::exitRequested);
    QCOMPARE(m_screen->exitArea->geometry(), QRect(0, 0, 100, 50));
    for (int tap = 1; tap <= 5; ++tap)
        tapExitArea(*m_screen);
    QCOMPARE(exit.count(), 0);
    tapExitArea(*m_screen);
    QCOMPARE(exit.count(), 1);
}

// Five taps, then a hide and show, then five more still give no exit, so reshowing resets the
// count to zero.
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
    // The next question is answered No, so the confirmation shows but no power-off request
    // follows.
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
    // The quotes split the setting into "touch" and the whole path. Success means a file with
    // exactly that name exists, and no "y" in the folder.
    const QString marker = m_dir->filePath(QStringLiteral("off; echo x > y"));
    IniFile ini(settingsPath());
    ini.setValue(QStringLiteral("kiosk"), QStringLiteral("poweroff"), QStringLiteral("touch \"%1\"").arg(marker));
    QVERIFY(ini.save());
    PowerOffCommand command;
    QSignalSpy ended(&command, &PowerOffCommand::ended);
    command.start(settingsPath());
    QTRY_COMPARE(ended.count(), 1);
    // The first argument of ended is the success flag; true here because touch exits with zero.
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QVERIFY(QFile::exists(marker));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("y"))));
}

void TestKioskLogin::failedPowerOffIsReported_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("reported");
    // Rows: "true" exits with 0 and is not reported. A non-zero exit, death by signal, a missing
    // program and an empty setting are all reported.
    QTest::newRow("switched off") << QStringLiteral("true") << false;
    QTest::newRow("refused by the system") << QStringLiteral("sh -c \"echo Access denied >&2; exit 1\"") << true;
    QTest::newRow("killed") << QStringLiteral("sh -c \"kill -KILL $$\"") << true;
    QTest::newRow("cannot start") << QStringLiteral("/nonexistent/poweroff -h now") << true;
    QTest::newRow("no command set") << QString() << true;
}

void TestKioskLogin::failedPowerOffIsReported()
{
    QFETCH(QString, command);
    QFETCH(bool, reported);
    IniFile ini(settingsPath());
    ini.setValue(QStringLiteral("kiosk"), QStringLiteral("poweroff"), command);
    QVERIFY(ini.save());
    KioskShell::Options options;
    options.settingsPath = settingsPath();
    options.injector = std::make_unique<PostedKeyInjector>();
    // The shell builds its own screens and PowerOffCommand from the settings path; the spy watches
    // that command.
    KioskShell shell(KioskConnection(m_database->config(), QStringLiteral("kiosk-shell")), std::move(options));
    QSignalSpy ended(&shell.powerOffCommand(), &PowerOffCommand::ended);
    // When a failure is expected, its warning is required to appear and is kept out of the output.
    if (reported)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Power-off failed")));

    m_messages->answerNext(MessageService::Answer::Yes);
    QTest::mouseClick(shell.login()->powerOffButton, Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), !reported);
    // The confirmation always comes first; a failure adds one error message with the application
    // caption.
    QStringList said{QStringLiteral("请确认是否关机 ? ")};
    if (reported)
        said << QStringLiteral("无法执行关机命令。");
    QCOMPARE(m_messages->texts(), said);
    if (reported) {
        QCOMPARE(m_messages->messages().last().kind, MessageService::Kind::Error);
        QCOMPARE(m_messages->messages().last().caption, QStringLiteral("澄岚仓库查询系统"));
    }
}

void TestKioskLogin::screensAsAScreenReaderReadsThem()
{
    KioskShell::Options options;
    options.settingsPath = settingsPath();
    options.injector = std::make_unique<PostedKeyInjector>();
    KioskShell shell(KioskConnection(m_database->config(), QStringLiteral("kiosk-shell")), std::move(options));
    // Pressing the first main-screen button opens the look-up screen, which is checked to exist
    // before the screen scan.
    QTest::mouseClick(shell.mainScreen()->buttons.first(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(shell.lookup());
    for (QWidget *screen : std::initializer_list<QWidget *>{shell.login(), shell.mainScreen(), shell.lookup(),
                                                            shell.keyboard()})
        QVERIFY2(unnamedControls(screen).isEmpty(), qPrintable(unnamedControls(screen).join(QStringLiteral(", "))));

    // The boxes carry the labels drawn beside them; the look-up's box says what it searches in.
    QCOMPARE(accessibleName(shell.login()->usercode), QStringLiteral("用    名："));
    QCOMPARE(accessibleName(shell.login()->password), QStringLiteral("密    码："));
    // The search box's name follows the search mode: it changes when the model button is pressed.
    QCOMPARE(accessibleName(shell.lookup()->searchBox), QStringLiteral("按物料代码"));
    QTest::mouseClick(shell.lookup()->byModelButton, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(accessibleName(shell.lookup()->searchBox), QStringLiteral("按规格型号"));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(shell.lookup()->grid);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("查询结果"));
    QVERIFY(grid->tableInterface());
    // Column descriptions come from the grid's header captions, here columns 1 and 4.
    QCOMPARE(grid->tableInterface()->columnDescription(1), QStringLiteral("代码"));
    QCOMPARE(grid->tableInterface()->columnDescription(4), QStringLiteral("销售价格"));

    // Picture buttons read as buttons with their captions, and can be pressed.
    const QList<QPair<Timagebutton *, QString>> buttons{
        {shell.login()->enterButton, QStringLiteral("进入")},
        {shell.login()->closeButton, QStringLiteral("关闭")},
        {shell.mainScreen()->buttons.first(), QStringLiteral("物料查询")},
        {shell.mainScreen()->buttons.last(), QStringLiteral("联系我们")},
        {shell.lookup()->nextButton, QStringLiteral("下一页")},
        {shell.keyboard()->key(QStringLiteral("Enter 回车")), QStringLiteral("Enter 回车")},
    };
    // Each picture button must report the Button role, with its caption as its name.
    for (const auto &[button, caption] : buttons) {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(read->text(QAccessible::Name), caption);
        QCOMPARE(read->role(), QAccessible::Button);
    }
    QSignalSpy exit(shell.login(), &Tlogin::exitRequested);
    // Pressing the close button through the accessibility action interface emits exitRequested
    // once, as a click would.
    QAccessible::queryAccessibleInterface(shell.login()->closeButton)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(exit.count(), 1);
}

QTEST_MAIN(TestKioskLogin)
#include "tst_kiosklogin.moc"
