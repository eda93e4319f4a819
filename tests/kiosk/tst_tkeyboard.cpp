/*
 * Tests Tkeyboard with a PostedKeyInjector handed to it, so the test can ask which modifiers are
 * held. init activates the text window and focuses the box before showing the keyboard, then
 * checks the text window is still active. Each test therefore starts with the keyboard visible but
 * not holding focus. Keys are tapped as Timagebutton children looked up by label. Results are read
 * from the box text, the injector's held keys and the keyboard's showsOn flags.
 */
#include "kiosk/keyboardkeys.h"
#include "kiosk/postedkeyinjector.h"
#include "widgets/timagebutton.h"
#include "kiosk/tkeyboard.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using kiosk::Tkeyboard;

// A text box in a window of its own and the keyboard above it, typing
// through posted key events as on a machine without an X server.
class TestTkeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowStaysOutOfTheFocus();
    void keysInTheirRows();
    void typing_data();
    void typing();
    void shiftLatchesUntilTappedAgain();
    void statePicturesFollowTheRealState();
    void enterActsAndHides();
    void switchInputCaption();

private:
    void tap(const QString &label);

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    std::unique_ptr<Tkeyboard> m_keyboard;
    PostedKeyInjector *m_injector = nullptr;
};

void TestTkeyboard::init()
{
    m_window = std::make_unique<QWidget>();
    m_box = new QLineEdit(m_window.get());
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus();
    auto injector = std::make_unique<PostedKeyInjector>();
    // The raw pointer is taken before ownership moves into the keyboard, so m_injector is valid
    // only while m_keyboard lives.
    m_injector = injector.get();
    m_keyboard = std::make_unique<Tkeyboard>(std::move(injector));
    m_keyboard->showKeyboard();
    QVERIFY(QTest::qWaitForWindowExposed(m_keyboard.get()));
    // QTRY_COMPARE polls because activation can settle after the keyboard appears; the keyboard
    // must not become the active window.
    QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
}

void TestTkeyboard::cleanup()
{
    // The keyboard, and with it the injector, is destroyed before the text window.
    m_keyboard.reset();
    m_window.reset();
}

// Fails with the label as the message when no key has it. processEvents delivers the posted key
// events before the caller reads the box.
void TestTkeyboard::tap(const QString &label)
{
    Timagebutton *key = m_keyboard->key(label);
    QVERIFY2(key, qPrintable(label));
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
}

void TestTkeyboard::windowStaysOutOfTheFocus()
{
    // Beyond the window flags, tapping Q must leave focus on the box and type a lowercase letter.
    QVERIFY(m_keyboard->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(m_keyboard->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(m_keyboard->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(m_keyboard->size(), QSize(984, 259));
    QCOMPARE(m_keyboard->pos(), QPoint(19, 462));
    QCOMPARE(m_keyboard->windowTitle(), QStringLiteral("软键盘"));
    tap(QStringLiteral("Q"));
    QCOMPARE(QApplication::focusWidget(), m_box);
    QCOMPARE(m_box->text(), QStringLiteral("q"));
}

void TestTkeyboard::keysInTheirRows()
{
    // The row counts 15+14+15+11 add up to the 55 keys.
    QCOMPARE(KeyboardKeys::KeyCount, 55);
    int perRow[4] = {};
    for (const KeyboardKeys::Key &key : KeyboardKeys::keys)
        ++perRow[key.row];
    QCOMPARE(perRow[0], 15);
    QCOMPARE(perRow[1], 14);
    QCOMPARE(perRow[2], 15);
    QCOMPARE(perRow[3], 11);
    // Every key lies inside the window and no two overlap.
    const QList<Timagebutton *> keys = m_keyboard->findChildren<Timagebutton *>();
    QCOMPARE(keys.size(), 55);
    QList<QRect> taken;
    // Each key's geometry is compared with every earlier one, so any overlapping pair fails.
    for (const Timagebutton *key : keys) {
        const QRect geometry = key->geometry();
        QVERIFY2(QRect(0, 0, 984, 259).contains(geometry), qPrintable(key->objectName()));
        for (const QRect &other : std::as_const(taken))
            QVERIFY2(!other.intersects(geometry), qPrintable(key->objectName()));
        taken << geometry;
    }
}

void TestTkeyboard::typing_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << QStringList{"A", "B"} << QStringLiteral("ab");
    // The first Caps Lock makes A uppercase; tapping it again turns it off before B.
    QTest::newRow("caps lock") << QStringList{"Caps Lock", "A", "Caps Lock", "B"} << QStringLiteral("Ab");
    // Shift on top of Caps Lock gives lowercase, and both are switched off at the end, so only "a"
    // is typed.
    QTest::newRow("shift with caps lock") << QStringList{"Caps Lock", "Shift", "A", "Shift", "Caps Lock"} << QStringLiteral("a");
    QTest::newRow("keypad and space") << QStringList{"7", "Space", "0", "."} << QStringLiteral("7 0.");
    QTest::newRow("punctuation") << QStringList{"[", "]", ",", ";", "\\", "/", "-"} << QStringLiteral("[],;\\/-");
    // A latched Shift turns - and ; into _ and :.
    QTest::newRow("shifted punctuation") << QStringList{"Shift", "-", ";"} << QStringLiteral("_:");
    QTest::newRow("backspace") << QStringList{"A", "B", "Backspace", "C"} << QStringLiteral("ac");
}

void TestTkeyboard::typing()
{
    QFETCH(QStringList, taps);
    QFETCH(QString, text);
    for (const QString &label : taps)
        tap(label);
    QCOMPARE(m_box->text(), text);
}

void TestTkeyboard::shiftLatchesUntilTappedAgain()
{
    // Shift latches: one tap holds it in the injector across several letters, and a second tap
    // releases it.
    QVERIFY(!m_keyboard->showsOn(QStringLiteral("Shift")));
    tap(QStringLiteral("Shift"));
    QVERIFY(m_injector->isHeld(Qt::Key_Shift));
    QVERIFY(m_keyboard->showsOn(QStringLiteral("Shift")));
    tap(QStringLiteral("A"));
    tap(QStringLiteral("B"));
    QCOMPARE(m_box->text(), QStringLiteral("AB"));
    tap(QStringLiteral("Shift"));
    QVERIFY(!m_injector->isHeld(Qt::Key_Shift));
    QVERIFY(!m_keyboard->showsOn(QStringLiteral("Shift")));
    tap(QStringLiteral("A"));
    QCOMPARE(m_box->text(), QStringLiteral("ABa"));
}

void TestTkeyboard::statePicturesFollowTheRealState()
{
    // Held elsewhere (a physical keyboard) while the on-screen one was hidden.
    m_keyboard->hide();
    m_injector->press(Qt::Key_Control, false);
    m_injector->press(Qt::Key_Alt, false);
    m_injector->tap(Qt::Key_CapsLock, false);
    // showKeyboard must pick up the state already held in the injector, so Ctrl, Alt and Caps Lock
    // show as on without any on-screen tap.
    m_keyboard->showKeyboard();
    QVERIFY(m_keyboard->showsOn(QStringLiteral("Ctrl")));
    QVERIFY(m_keyboard->showsOn(QStringLiteral("Alt")));
    QVERIFY(m_keyboard->showsOn(QStringLiteral("Caps Lock")));
    QVERIFY(!m_keyboard->showsOn(QStringLiteral("Shift")));
    // The Ctrl picture is captured in its on state; after the tap releases Ctrl, the picture must
    // differ.
    const QImage on = m_keyboard->key(QStringLiteral("Ctrl"))->picture().toImage();
    tap(QStringLiteral("Ctrl"));
    QVERIFY(!m_injector->isHeld(Qt::Key_Control));
    QVERIFY(m_keyboard->key(QStringLiteral("Ctrl"))->picture().toImage() != on);
}

void TestTkeyboard::enterActsAndHides()
{
    QSignalSpy entered(m_box, &QLineEdit::returnPressed);
    // The Enter key both triggers returnPressed on the box and hides the keyboard. The close key
    // also hides it.
    tap(QStringLiteral("Enter 回车"));
    QCOMPARE(entered.count(), 1);
    QVERIFY(!m_keyboard->isVisible());
    m_keyboard->showKeyboard();
    tap(QStringLiteral("关闭"));
    QVERIFY(!m_keyboard->isVisible());
}

void TestTkeyboard::switchInputCaption()
{
    // The module name is set before hovering, so the title shown on hover ends in "--fcitx".
    qputenv("QT_IM_MODULE", "fcitx");
    Timagebutton *key = m_keyboard->key(QStringLiteral("切换输入法"));
    QTest::mouseMove(key, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(21, 21), QPointF(21, 21), QPointF(21, 21), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // A move event is sent straight to the key after mouseMove, so the key is sure to see pointer
    // movement.
    QApplication::sendEvent(key, &move);
    QCOMPARE(m_keyboard->windowTitle(), QStringLiteral("软键盘--fcitx"));
    tap(QStringLiteral("切换输入法"));
    // Switching the input method leaves neither Shift nor Ctrl held and types nothing.
    QVERIFY(!m_injector->isHeld(Qt::Key_Shift) && !m_injector->isHeld(Qt::Key_Control));
    QCOMPARE(m_box->text(), QString());
}

QTEST_MAIN(TestTkeyboard)
#include "tst_tkeyboard.moc"
