/*
 * Simulates a keyboard by posting QKeyEvents to whatever object has the focus. press and release
 * track Shift, Control and Alt in m_held, and a CapsLock press flips m_capsLock. post turns that
 * state into event modifiers and, through textFor, into the text the key types. The events are
 * posted rather than sent, so they arrive on a later turn of the event loop, in the order they
 * were pressed.
 */
#include "kiosk/postedkeyinjector.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

} // namespace

QString PostedKeyInjector::textFor(int key, bool keypad, bool shift, bool capsLock)
{
    // Keypad keys type their own character, since a digit key's code equals its Latin-1 character;
    // keypad period always types '.'.
    if (keypad)
        return key == Qt::Key_Period ? QStringLiteral(".") : QString(QChar(key));
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar upper(key);
        // Shift and Caps Lock cancel each other: either one alone gives upper case, and both
        // together give lower case.
        return (shift != capsLock) ? QString(upper) : QString(upper.toLower());
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(key));
    // US layout pairs; space types a blank with or without Shift.
    static const struct
    {
        int key;
        char plain;
        char shifted;
    } punctuation[] = {{Qt::Key_BracketLeft, '[', '{'}, {Qt::Key_BracketRight, ']', '}'}, {Qt::Key_Comma, ',', '<'},
                       {Qt::Key_Period, '.', '>'},      {Qt::Key_Semicolon, ';', ':'},     {Qt::Key_Backslash, '\\', '|'},
                       {Qt::Key_Slash, '/', '?'},       {Qt::Key_Minus, '-', '_'},         {Qt::Key_Space, ' ', ' '}};
    for (const auto &p : punctuation) {
        if (p.key == key)
            return QString(QLatin1Char(shift ? p.shifted : p.plain));
    }
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
        // Return and Backspace type the control characters those keys produce.
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    default:
        return QString();
    }
}

void PostedKeyInjector::press(int key, bool keypad)
{
    // Caps Lock toggles only on press, so its release changes nothing.
    if (isModifier(key))
        m_held.insert(key);
    else if (key == Qt::Key_CapsLock)
        m_capsLock = !m_capsLock;
    post(QEvent::KeyPress, key, keypad);
}

void PostedKeyInjector::release(int key, bool keypad)
{
    if (isModifier(key))
        m_held.remove(key);
    post(QEvent::KeyRelease, key, keypad);
}

void PostedKeyInjector::post(int type, int key, bool keypad)
{
    QObject *target = QGuiApplication::focusObject();
    // With nothing focused the key is dropped, although the modifier and Caps Lock state has
    // already been updated.
    if (!target)
        return;
    Qt::KeyboardModifiers modifiers;
    if (m_held.contains(Qt::Key_Shift))
        modifiers |= Qt::ShiftModifier;
    if (m_held.contains(Qt::Key_Control))
        modifiers |= Qt::ControlModifier;
    if (m_held.contains(Qt::Key_Alt))
        modifiers |= Qt::AltModifier;
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    // Modifier keys, Caps Lock and Control or Alt chords carry no text, so Ctrl+A reaches the
    // widget as a shortcut rather than typing "a".
    const bool textual = !isModifier(key) && key != Qt::Key_CapsLock && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    const QString text = textual ? textFor(key, keypad, m_held.contains(Qt::Key_Shift), m_capsLock) : QString();
    // postEvent takes ownership of the event; Qt deletes it after delivery.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::Type(type), key, modifiers, text));
}
