#include "kiosk/keyboardkeys.h"
#include "kiosk/tkeyboard.h"
#include "kiosk/xtestkeyinjector.h"
#include "widgets/timagebutton.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

using kiosk::Tkeyboard;

namespace {

// Set for the copy of this program that runs the tests on the virtual display.
const char *const UnderXvfb = "STOCK_TEST_UNDER_XVFB";
const char *const NoXvfb = "STOCK_TEST_NO_XVFB";

Display *display()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

unsigned int numLockMask()
{
    return XkbKeysymToModifiers(display(), XK_Num_Lock);
}

unsigned int lockedModifiers()
{
    XkbStateRec state{};
    XkbGetState(display(), XkbUseCoreKbd, &state);
    return state.locked_mods;
}

// As if the physical keyboard's lock key had been pressed.
void setLocked(unsigned int mask, bool on)
{
    XkbLockModifiers(display(), XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(display(), False);
}

} // namespace

// The on-screen keyboard typing through the X server's input queue, as on
// the kiosk: XTest events on a virtual display of the test's own, read back
// by the focused text box. Posted events (tst_tkeyboard) never see the
// server's Num Lock, Caps Lock or Shift.
class TestXTestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typing_data();
    void typing();

private:
    Timagebutton *key(const QString &label) const;

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    std::unique_ptr<Tkeyboard> m_keyboard;
};

void TestXTestKeyboard::initTestCase()
{
    if (qEnvironmentVariableIsSet(NoXvfb))
        QSKIP("Xvfb is not installed: the XTest path needs a virtual display");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(display());
    QVERIFY2(numLockMask() != 0, "the server's keymap has no Num Lock modifier");
}

void TestXTestKeyboard::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 100);
    m_box = new QLineEdit(m_window.get());
    m_box->resize(380, 40);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus();
    auto injector = XTestKeyInjector::create();
    QVERIFY(injector);
    m_keyboard = std::make_unique<Tkeyboard>(std::move(injector));
    m_keyboard->showKeyboard();
    QVERIFY(QTest::qWaitForWindowExposed(m_keyboard.get()));
    QTRY_COMPARE(QApplication::focusWidget(), m_box);
}

void TestXTestKeyboard::cleanup()
{
    m_keyboard.reset();
    m_window.reset();
    setLocked(LockMask, false);
}

Timagebutton *TestXTestKeyboard::key(const QString &label) const
{
    // "keypad ." is the keypad's point; the main row has a "." of its own.
    const bool keypad = label.startsWith(QLatin1String("keypad "));
    const QString caption = keypad ? label.mid(7) : label;
    const QList<Timagebutton *> keys = m_keyboard->findChildren<Timagebutton *>(caption);
    for (Timagebutton *button : keys) {
        if ((button->x() >= KeyboardKeys::KeypadLeft) == keypad || keys.size() == 1)
            return button;
    }
    return nullptr;
}

void TestXTestKeyboard::typing_data()
{
    QTest::addColumn<bool>("numLock");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("text");
    const QStringList keypad{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "keypad ."};
    QTest::newRow("keypad, Num Lock off") << false << keypad << QStringLiteral("1234567890.");
    QTest::newRow("keypad, Num Lock on") << true << keypad << QStringLiteral("1234567890.");
    QTest::newRow("a code mixing rows") << false << QStringList{"A", "0", "1", ".", "keypad .", "-", "9", "Backspace", "2"}
                                        << QStringLiteral("a01..-2");
    QTest::newRow("caps lock kept by the server") << false << QStringList{"Caps Lock", "A", "Caps Lock", "B"}
                                                  << QStringLiteral("Ab");
    QTest::newRow("shift latched") << true << QStringList{"Shift", "A", "B", "Shift", "C"} << QStringLiteral("ABc");
}

void TestXTestKeyboard::typing()
{
    QFETCH(bool, numLock);
    QFETCH(QStringList, taps);
    QFETCH(QString, text);
    setLocked(numLockMask(), numLock);
    for (const QString &label : taps) {
        Timagebutton *button = key(label);
        QVERIFY2(button, qPrintable(label));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        // The server has handled each key before the keyboard reads its state for the next.
        XSync(display(), False);
        QTest::qWait(20);
    }
    QTRY_COMPARE(m_box->text(), text);
    QCOMPARE(QApplication::focusWidget(), m_box);
    // The clerk's own Num Lock is as it was.
    QCOMPARE(bool(lockedModifiers() & numLockMask()), numLock);
}

namespace {

// Starts a virtual display of the test's own (Xvfb picks a free display
// number and says which) and runs this program's tests on it.
int runOnOwnDisplay(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(UnderXvfb), QStringLiteral("1"));
    QProcess server;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        environment.insert(QString::fromLatin1(NoXvfb), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(30000))
            number += server.readAllStandardOutput();
        if (!number.contains('\n')) {
            qCritical("Xvfb did not start: %s", server.readAllStandardError().constData());
            return 1;
        }
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::ForwardedChannels);
    tests.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    tests.waitForFinished(-1);
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
    return tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet(UnderXvfb))
        return runOnOwnDisplay(argc, argv);
    QApplication app(argc, argv);
    TestXTestKeyboard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xtestkeyboard.moc"
