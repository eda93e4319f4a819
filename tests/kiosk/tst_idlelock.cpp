/*
 * Tests IdleLock by driving its injected clock by hand, and tests KioskShell on a test database
 * with its settings file in a temporary directory. The lock emits idle once the silence passes
 * IdleLock::Limit. After start(), input on any widget resets that silence. A pause predicate holds
 * the signal back. The shell tests simulate clicks to move through the login, main, look-up and
 * keyboard screens and to lock and exit.
 */
#include "kiosk/idlelock.h"
#include "kiosk/kioskshell.h"
#include "kiosk/postedkeyinjector.h"
#include "tests/support/recordingmessages.h"
#include "kiosk/taparea.h"
#include "tests/support/testdatabase.h"
#include "kiosk/tform1.h"
#include "widgets/timagebutton.h"
#include "kiosk/tkeyboard.h"
#include "kiosk/tlogin.h"
#include "kiosk/twlcx.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kiosk;

class TestIdleLock : public QObject
{
    Q_OBJECT

private slots:
    void idleAfterTheLimitOfSilence();
    void inputAnywhereCountsAsActivity_data();
    void inputAnywhereCountsAsActivity();
    void nothingWhilePaused();

    void shellLocksAnIdleTerminal();
    void shellMovesBetweenScreens();
    void shellKeepsTheCodeAtExit();
};

void TestIdleLock::idleAfterTheLimitOfSilence()
{
    qint64 now = 1000;
    IdleLock lock([&now] { return now; });
    QSignalSpy idle(&lock, &IdleLock::idle);
    // Silence of exactly Limit is not yet idle; one tick more is.
    now += IdleLock::Limit;
    lock.check();
    QCOMPARE(idle.count(), 0);
    now += 1;
    lock.check();
    QCOMPARE(idle.count(), 1);
    // The lock counts as a fresh start.
    now += 1000;
    lock.check();
    QCOMPARE(idle.count(), 1);
}

void TestIdleLock::inputAnywhereCountsAsActivity_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("pointer moved") << int(QEvent::MouseMove);
    QTest::newRow("tap") << int(QEvent::MouseButtonPress);
    QTest::newRow("key") << int(QEvent::KeyPress);
}

void TestIdleLock::inputAnywhereCountsAsActivity()
{
    QFETCH(int, kind);
    qint64 now = 0;
    IdleLock lock([&now] { return now; });
    // Input is sent only after start(), and on a widget the lock was never given.
    lock.start();
    QSignalSpy idle(&lock, &IdleLock::idle);
    QWidget somewhere;
    // Mouse tracking lets the widget receive moves with no button held.
    somewhere.setMouseTracking(true);
    somewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&somewhere));

    now += 60000;
    if (kind == QEvent::KeyPress) {
        QTest::keyClick(&somewhere, Qt::Key_A);
    } else {
        QMouseEvent event(QEvent::Type(kind), QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                          kind == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          kind == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&somewhere, &event);
    }
    // lastActivity equals the clock at the moment of input, so the event was counted.
    QCOMPARE(lock.lastActivity(), 60000);
    // Trace: activity at 60000 and a check at 120000 give 60000 of silence, which is not idle. At
    // 127000 the silence is 67000 and idle fires, so Limit lies in [60000, 67000).
    now += 60000;
    lock.check();
    QCOMPARE(idle.count(), 0);
    now += 7000;
    lock.check();
    QCOMPARE(idle.count(), 1);
}

void TestIdleLock::nothingWhilePaused()
{
    qint64 now = 0;
    bool loginShowing = true;
    IdleLock lock([&now] { return now; });
    lock.setPausedWhile([&loginShowing] { return loginShowing; });
    QSignalSpy idle(&lock, &IdleLock::idle);
    // Ten limits pass while paused. Once the predicate returns false, the next check fires at
    // once, so the pause did not reset the silence.
    now += 10 * IdleLock::Limit;
    lock.check();
    QCOMPARE(idle.count(), 0);
    loginShowing = false;
    lock.check();
    QCOMPARE(idle.count(), 1);
}

namespace {

// The clock reads *now, so each test moves time by changing its own variable. The shell is
// declared last, so it is destroyed first, while the database and the settings directory still
// exist.
struct ShellFixture
{
    explicit ShellFixture(qint64 *now)
        : database(DatabaseKind::Access)
    {
        KioskShell::Options options;
        options.settingsPath = dir.filePath(QStringLiteral("myini.ini"));
        options.clock = [now] { return *now; };
        options.injector = std::make_unique<PostedKeyInjector>();
        shell = std::make_unique<KioskShell>(KioskConnection(database.config(), QStringLiteral("kiosk-shell")),
                                             std::move(options));
    }

    // The password is always "admin". The click at (10, 10) falls inside the enter button.
    void logIn(const QString &code = QStringLiteral("admin"))
    {
        shell->login()->usercode->setText(code);
        shell->login()->password->setText(QStringLiteral("admin"));
        QTest::mouseClick(shell->login()->enterButton, Qt::LeftButton, {}, QPoint(10, 10));
    }

    QTemporaryDir dir;
    TestDatabase database;
    RecordingMessages messages;
    std::unique_ptr<KioskShell> shell;
};

} // namespace

void TestIdleLock::shellLocksAnIdleTerminal()
{
    qint64 now = 0;
    ShellFixture f(&now);
    VERIFY_TEST_DATABASE(f.database);
    f.shell->start();
    QVERIFY(f.shell->login()->isVisible());

    // The login screen may stay up for ever.
    now += 5 * IdleLock::Limit;
    f.shell->idleLock().check();
    QVERIFY(f.shell->login()->isVisible());
    QVERIFY(!f.shell->mainScreen()->isVisible());

    f.logIn();
    QVERIFY(f.messages.messages().isEmpty());
    QVERIFY(f.shell->mainScreen()->isVisible());
    QVERIFY(!f.shell->login()->isVisible());

    // Text typed and left in the password field is cleared by the lock, while the user code is
    // kept.
    f.shell->login()->password->setText(QStringLiteral("left behind"));
    now += IdleLock::Limit + 1;
    f.shell->idleLock().check();
    QVERIFY(f.shell->login()->isVisible());
    QVERIFY(f.shell->login()->password->text().isEmpty());
    QCOMPARE(f.shell->login()->usercode->text(), QStringLiteral("admin"));
}

void TestIdleLock::shellMovesBetweenScreens()
{
    qint64 now = 0;
    ShellFixture f(&now);
    VERIFY_TEST_DATABASE(f.database);
    f.shell->start();
    f.logIn();

    // The five buttons without a function change nothing.
    for (int i = 1; i < f.shell->mainScreen()->buttons.size(); ++i)
        QTest::mouseClick(f.shell->mainScreen()->buttons.at(i), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(f.shell->mainScreen()->isVisible());
    // lookup() stays null until the first button has opened it.
    QVERIFY(!f.shell->lookup());
    QVERIFY(f.messages.messages().isEmpty());

    QTest::mouseClick(f.shell->mainScreen()->buttons.first(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(f.shell->lookup() && f.shell->lookup()->isVisible());
    QTest::mouseClick(f.shell->lookup()->keyboardButton, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(f.shell->keyboard()->isVisible());
    // Going back hides the on-screen keyboard along with the look-up.
    QTest::mouseClick(f.shell->lookup()->backButton, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!f.shell->keyboard()->isVisible());
    QVERIFY(!f.shell->lookup()->isVisible());
    QVERIFY(f.shell->mainScreen()->isVisible());

    // The hidden corner of the main screen locks the terminal.
    QTest::mouseClick(f.shell->mainScreen()->lockArea, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(f.shell->login()->isVisible());
    QTest::mouseClick(f.shell->login()->keyboardButton, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(f.shell->keyboard()->isVisible());
    // Logging in also hides the keyboard opened from the login screen.
    f.logIn();
    QVERIFY(!f.shell->keyboard()->isVisible());
    QVERIFY(f.shell->mainScreen()->isVisible());
}

void TestIdleLock::shellKeepsTheCodeAtExit()
{
    qint64 now = 0;
    QString settings;
    {
        ShellFixture f(&now);
        settings = f.dir.filePath(QStringLiteral("myini.ini"));
        f.shell->start();
        QSignalSpy finished(f.shell.get(), &KioskShell::finished);
        f.shell->login()->usercode->setText(QStringLiteral("li"));
        // Closing finishes the shell and saves the user code at once.
        QTest::mouseClick(f.shell->login()->closeButton, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(AppSettings(settings).lastUserCode(), QStringLiteral("li"));
        f.shell->login()->usercode->setText(QStringLiteral("wang"));
        // Destroying the shell saves the code again, so the later "wang" replaces "li".
        f.shell.reset();
        QCOMPARE(AppSettings(settings).lastUserCode(), QStringLiteral("wang"));
    }
}

// A full application is needed because these tests show widgets and send input to them.
QTEST_MAIN(TestIdleLock)
#include "tst_idlelock.moc"
