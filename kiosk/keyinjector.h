#pragma once

#include <QString>
#include <memory>

// Delivers the on-screen keyboard's keys as if typed on a real keyboard and
// reports the lock and modifier state the keys show. Keys are Qt::Key values;
// `keypad` picks the keypad's own key.
class KeyInjector
{
public:
    virtual ~KeyInjector() = default;

    virtual void press(int key, bool keypad) = 0;
    virtual void release(int key, bool keypad) = 0;
    void tap(int key, bool keypad)
    {
        press(key, keypad);
        release(key, keypad);
    }

    virtual bool capsLockOn() const = 0;
    // Shift, Control or Alt held down.
    virtual bool isHeld(int modifierKey) const = 0;

    // The input method the system would switch with, for the keyboard's caption.
    virtual QString inputMethodName() const;

    // XTest on an X server (so the system's input method sees the keys),
    // otherwise key events posted to the focused widget.
    static std::unique_ptr<KeyInjector> forPlatform();
};
