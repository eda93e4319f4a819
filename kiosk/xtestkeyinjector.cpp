#include "kiosk/xtestkeyinjector.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <optional>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XTestKeyInjector::Private
{
    Display *display = nullptr;
    bool ownDisplay = false;
    // The Num Lock state a keypad key changed for its press, put back at its release.
    std::optional<bool> numLockBefore;
};

namespace {

// Qt::Key values of the keys the on-screen keyboard has.
KeySym keysymFor(int key, bool keypad)
{
    if (keypad) {
        if (key >= '0' && key <= '9')
            return XK_KP_0 + (key - '0');
        if (key == '.')
            return XK_KP_Decimal;
    }
    if (key >= 'A' && key <= 'Z')
        return XK_a + (key - 'A');
    if (key >= '0' && key <= '9')
        return XK_0 + (key - '0');
    switch (key) {
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Shift:
        return XK_Shift_L;
    case Qt::Key_Control:
        return XK_Control_L;
    case Qt::Key_Alt:
        return XK_Alt_L;
    case Qt::Key_CapsLock:
        return XK_Caps_Lock;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_BracketLeft:
        return XK_bracketleft;
    case Qt::Key_BracketRight:
        return XK_bracketright;
    case Qt::Key_Comma:
        return XK_comma;
    case Qt::Key_Period:
        return XK_period;
    case Qt::Key_Semicolon:
        return XK_semicolon;
    case Qt::Key_Backslash:
        return XK_backslash;
    case Qt::Key_Slash:
        return XK_slash;
    case Qt::Key_Minus:
        return XK_minus;
    default:
        return NoSymbol;
    }
}

unsigned int numLockMask(Display *display)
{
    return XkbKeysymToModifiers(display, XK_Num_Lock);
}

bool numLockOn(Display *display)
{
    XkbStateRec state{};
    return XkbGetState(display, XkbUseCoreKbd, &state) == Success && (state.locked_mods & numLockMask(display));
}

void setNumLock(Display *display, bool on)
{
    const unsigned int mask = numLockMask(display);
    XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
}

// The Num Lock state under which the server makes `wanted` of the key
// `code`, given the other modifiers now in effect: the present state when it
// does, else the other one; none when neither does (some keymaps give the
// keypad's cursor keys whenever Shift is held).
std::optional<bool> numLockTyping(Display *display, KeyCode code, KeySym wanted)
{
    XkbStateRec state{};
    const unsigned int mask = numLockMask(display);
    if (mask == 0 || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    const bool now = state.locked_mods & mask;
    for (const bool on : {now, !now}) {
        const unsigned int modifiers = on ? (state.mods | mask) : (state.mods & ~mask);
        unsigned int consumed = 0;
        KeySym keysym = NoSymbol;
        if (XkbLookupKeySym(display, code, XkbBuildCoreState(modifiers, state.group), &consumed, &keysym)
            && keysym == wanted)
            return on;
    }
    return std::nullopt;
}

void send(Display *display, int key, bool keypad, bool down)
{
    KeyCode code = XKeysymToKeycode(display, keysymFor(key, keypad));
    // A keymap without a keypad types the main row's digit or point instead.
    if (code == 0 && keypad)
        code = XKeysymToKeycode(display, keysymFor(key, false));
    if (code == 0)
        return;
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XFlush(display);
}

bool keyDown(Display *display, const char keys[32], KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    return code != 0 && (keys[code / 8] & (1 << (code % 8)));
}

} // namespace

std::unique_ptr<XTestKeyInjector> XTestKeyInjector::create()
{
    auto d = std::make_unique<Private>();
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        d->display = x11->display();
    if (!d->display) {
        d->display = XOpenDisplay(nullptr);
        d->ownDisplay = d->display != nullptr;
    }
    if (!d->display)
        return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d->display, &event, &error, &major, &minor)) {
        if (d->ownDisplay)
            XCloseDisplay(d->display);
        return nullptr;
    }
    return std::unique_ptr<XTestKeyInjector>(new XTestKeyInjector(std::move(d)));
}

XTestKeyInjector::XTestKeyInjector(std::unique_ptr<Private> p)
    : d(std::move(p))
{
}

XTestKeyInjector::~XTestKeyInjector()
{
    if (d->ownDisplay)
        XCloseDisplay(d->display);
}

void XTestKeyInjector::press(int key, bool keypad)
{
    if (keypad && !d->numLockBefore) {
        // A keypad key types its digit or point only under the right Num
        // Lock state; under the other one the server turns it into cursor
        // movement (and the point into Delete).
        const KeySym keysym = keysymFor(key, true);
        if (const KeyCode code = XKeysymToKeycode(d->display, keysym)) {
            const bool now = numLockOn(d->display);
            const std::optional<bool> wanted = numLockTyping(d->display, code, keysym);
            if (wanted && *wanted != now) {
                setNumLock(d->display, *wanted);
                d->numLockBefore = now;
            }
        }
    }
    send(d->display, key, keypad, true);
}

void XTestKeyInjector::release(int key, bool keypad)
{
    send(d->display, key, keypad, false);
    if (keypad && d->numLockBefore) {
        setNumLock(d->display, *d->numLockBefore);
        d->numLockBefore.reset();
        XFlush(d->display);
    }
}

bool XTestKeyInjector::capsLockOn() const
{
    XkbStateRec state{};
    if (XkbGetState(d->display, XkbUseCoreKbd, &state) != Success)
        return false;
    return state.locked_mods & LockMask;
}

bool XTestKeyInjector::isHeld(int modifierKey) const
{
    char keys[32] = {};
    XQueryKeymap(d->display, keys);
    switch (modifierKey) {
    case Qt::Key_Shift:
        return keyDown(d->display, keys, XK_Shift_L) || keyDown(d->display, keys, XK_Shift_R);
    case Qt::Key_Control:
        return keyDown(d->display, keys, XK_Control_L) || keyDown(d->display, keys, XK_Control_R);
    case Qt::Key_Alt:
        return keyDown(d->display, keys, XK_Alt_L) || keyDown(d->display, keys, XK_Alt_R);
    default:
        return false;
    }
}
