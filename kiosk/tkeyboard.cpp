/*
 * Builds the soft keyboard from the KeyboardKeys table, one picture button per entry, and sends
 * each tap to the KeyInjector as an injected key event. Shift, Ctrl and Alt latch down until
 * tapped again, and Caps Lock toggles. m_on mirrors the on/off picture of each key, and showkey()
 * resyncs the pictures with the injector's real modifier state. The window never takes focus; if
 * it is activated anyway, changeEvent() hands activation back to the window remembered in
 * showKeyboard().
 */
#include "kiosk/tkeyboard.h"

#include "kiosk/keyboardkeys.h"
#include "kiosk/kioskgeometry.h"
#include "widgets/picturefolder.h"
#include "widgets/timagebutton.h"

#include <QApplication>
#include <QPainter>

namespace kiosk {

namespace {

using KeyboardKeys::Role;

// Roles with no on/off pictures return null, and setOn() then changes only m_on.
const KeyboardKeys::StatePictures *statePictures(Role role)
{
    for (const auto &pictures : KeyboardKeys::statePictures) {
        if (pictures.role == role)
            return &pictures;
    }
    return nullptr;
}

// A return of 0 means "not a latching modifier", which showkey() treats as false and skips.
int modifierFor(Role role)
{
    switch (role) {
    case Role::Shift:
        return Qt::Key_Shift;
    case Role::Ctrl:
        return Qt::Key_Control;
    case Role::Alt:
        return Qt::Key_Alt;
    default:
        return 0;
    }
}

} // namespace

Tkeyboard::Tkeyboard(std::unique_ptr<KeyInjector> injector, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_injector(injector ? std::move(injector) : KeyInjector::forPlatform())
{
    setObjectName(QStringLiteral("Tkeyboard"));
    setWindowTitle(QStringLiteral("软键盘"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(KeyboardKeys::WindowWidth, KeyboardKeys::WindowHeight);
    move(KioskGeometry::Keyboard::Position);

    int x = KeyboardKeys::Gap;
    int row = 0;
    for (int i = 0; i < KeyboardKeys::KeyCount; ++i) {
        const KeyboardKeys::Key &spec = KeyboardKeys::keys[i];
        // Keys must be listed row by row: x restarts at the left gap whenever the row number
        // changes.
        if (spec.row != row) {
            row = spec.row;
            x = KeyboardKeys::Gap;
        }
        auto *button = new Timagebutton(this);
        button->setObjectName(QString::fromUtf8(spec.label));
        button->setAccessibleName(button->objectName());
        int left = x;
        if (spec.keypad) {
            // The keypad block keeps its own columns at the right edge.
            int column = 0;
            // Counts the keypad keys just before this one in the same row. For example, the third
            // keypad key of a row finds two, so it sits at KeypadLeft + 2 * (KeyWidth + Gap).
            for (int j = i - 1; j >= 0 && KeyboardKeys::keys[j].row == row && KeyboardKeys::keys[j].keypad; --j)
                ++column;
            left = KeyboardKeys::KeypadLeft + column * (KeyboardKeys::KeyWidth + KeyboardKeys::Gap);
        } else {
            // Keypad keys don't advance x, so the main block of the row keeps its own spacing.
            x += spec.width + KeyboardKeys::Gap;
        }
        button->setGeometry(left, KeyboardKeys::rowTop(row), spec.width, KeyboardKeys::KeyHeight);
        button->setPicture(PictureFolder::load(QString::fromUtf8(spec.picture)));
        // The index is captured by value; keyTapped() uses it to read the same KeyboardKeys entry
        // and m_keys slot.
        connect(button, &Timagebutton::onclick, this, [this, i] { keyTapped(i); });
        if (spec.role == Role::SwitchInput) {
            connect(button, &Timagebutton::onmousemove, this, [this] {
                // Hovering over the switch key shows the current input method in the title.
                setWindowTitle(QStringLiteral("软键盘--") + m_injector->inputMethodName());
            });
        }
        m_keys.append(button);
        // m_on stays parallel to m_keys; setOn() and showsOn() index both with the same number.
        m_on.append(false);
    }
    showkey();
}

Tkeyboard::~Tkeyboard()
{
    // A Shift left latched would otherwise stay down for the whole session.
    for (int key : std::as_const(m_latched)) {
        // Releases only modifiers still held, since one may already have been released outside the
        // keyboard.
        if (m_injector->isHeld(key))
            m_injector->release(key, false);
    }
}

void Tkeyboard::showkey()
{
    for (int i = 0; i < m_keys.size(); ++i) {
        const Role role = KeyboardKeys::keys[i].role;
        // Caps Lock shows the injector's lock state, modifier keys show whether that key is held,
        // and other keys are left alone.
        if (role == Role::CapsLock)
            setOn(i, m_injector->capsLockOn());
        else if (const int modifier = modifierFor(role))
            setOn(i, m_injector->isHeld(modifier));
    }
}

void Tkeyboard::showKeyboard()
{
    QWidget *active = QApplication::activeWindow();
    // Remembers the window being typed into, never the keyboard itself, so changeEvent() can give
    // activation back.
    if (active && active != this)
        m_typedInto = active;
    move(KioskGeometry::Keyboard::Position);
    showkey();
    show();
    raise();
}

Timagebutton *Tkeyboard::key(const QString &label) const
{
    for (Timagebutton *button : m_keys) {
        if (button->objectName() == label)
            return button;
    }
    return nullptr;
}

bool Tkeyboard::showsOn(const QString &label) const
{
    // An unknown label gives a null key and index -1, so the result is false.
    const int index = m_keys.indexOf(key(label));
    return index >= 0 && m_on.at(index);
}

void Tkeyboard::showEvent(QShowEvent *event)
{
    showkey();
    QWidget::showEvent(event);
}

void Tkeyboard::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0x2b, 0x34, 0x40));
}

void Tkeyboard::changeEvent(QEvent *event)
{
    // Activation that reaches the keyboard is passed straight back to the remembered window, so
    // typed keys keep going to its text box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_typedInto)
        m_typedInto->activateWindow();
    QWidget::changeEvent(event);
}

void Tkeyboard::setOn(int index, bool on)
{
    m_on[index] = on;
    // The picture is swapped only for roles that have state pictures; m_on is updated either way.
    if (const auto *pictures = statePictures(KeyboardKeys::keys[index].role))
        m_keys[index]->setPicture(PictureFolder::load(QString::fromUtf8(on ? pictures->on : pictures->off)));
}

void Tkeyboard::latch(int index, int modifierKey)
{
    // Chooses by what the injector reports as held, not by m_on, so a modifier changed elsewhere
    // is still toggled correctly. m_latched records what the destructor must release.
    if (m_injector->isHeld(modifierKey)) {
        m_injector->release(modifierKey, false);
        m_latched.remove(modifierKey);
        setOn(index, false);
    } else {
        m_injector->press(modifierKey, false);
        m_latched.insert(modifierKey);
        setOn(index, true);
    }
}

void Tkeyboard::keyTapped(int index)
{
    const KeyboardKeys::Key &spec = KeyboardKeys::keys[index];
    switch (spec.role) {
    case Role::Tap:
    case Role::Space:
        // Press and release: an injected press left alone would repeat on X.
        m_injector->tap(spec.qtKey, spec.keypad);
        break;
    case Role::Enter:
        // Enter taps its key and also closes the keyboard.
        m_injector->tap(spec.qtKey, false);
        hide();
        break;
    case Role::CapsLock: {
        // The state is read before the tap, and the picture shows the inverse of it.
        const bool wasOn = m_injector->capsLockOn();
        m_injector->tap(Qt::Key_CapsLock, false);
        setOn(index, !wasOn);
        break;
    }
    case Role::Shift:
    case Role::Ctrl:
    case Role::Alt:
        latch(index, modifierFor(spec.role));
        break;
    case Role::SwitchInput:
        // Sends Ctrl+Shift as a chord: both pressed, then released in reverse order.
        m_injector->press(Qt::Key_Control, false);
        m_injector->press(Qt::Key_Shift, false);
        m_injector->release(Qt::Key_Shift, false);
        m_injector->release(Qt::Key_Control, false);
        // Resyncs the pictures in case the chord cleared a latched Ctrl or Shift.
        showkey();
        break;
    case Role::Close:
        hide();
        break;
    }
}

} // namespace kiosk
