#pragma once

#include "kiosk/keyinjector.h"

#include <QSet>

// Posts key events to the widget that has the focus, keeping the lock and
// modifier state itself. Used where no X server takes injected keys
// (offscreen runs, other platforms); no input method sees these keys.
class PostedKeyInjector : public KeyInjector
{
public:
    void press(int key, bool keypad) override;
    void release(int key, bool keypad) override;
    bool capsLockOn() const override { return m_capsLock; }
    bool isHeld(int modifierKey) const override { return m_held.contains(modifierKey); }

    // The text a key types with the given state, on a US layout.
    static QString textFor(int key, bool keypad, bool shift, bool capsLock);

private:
    void post(int type, int key, bool keypad);

    QSet<int> m_held;
    bool m_capsLock = false;
};
