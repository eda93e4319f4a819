#pragma once

#include "kiosk/keyinjector.h"

#include <memory>

// Feeds keys into the X server's input queue through the XTest extension, so
// that they travel the same way as a real keyboard's: through the input
// method (pinyin) to the focused window, with the server keeping the Caps
// Lock and modifier state. Keypad keys type their digit and point whatever
// the Num Lock state: Num Lock is set for the key and put back after it.
class XTestKeyInjector : public KeyInjector
{
public:
    // Null when there is no X display or it lacks XTest.
    static std::unique_ptr<XTestKeyInjector> create();
    ~XTestKeyInjector() override;

    void press(int key, bool keypad) override;
    void release(int key, bool keypad) override;
    bool capsLockOn() const override;
    bool isHeld(int modifierKey) const override;

private:
    struct Private;
    explicit XTestKeyInjector(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};
