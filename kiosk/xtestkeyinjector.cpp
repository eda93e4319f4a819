#include "kiosk/xtestkeyinjector.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XTestKeyInjector::Private
{
    Display *display = nullptr;
    bool ownDisplay = false;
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

void send(Display *display, int key, bool keypad, bool down)
{
    const KeySym keysym = keysymFor(key, keypad);
    if (keysym == NoSymbol)
        return;
    const KeyCode code = XKeysymToKeycode(display, keysym);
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
    send(d->display, key, keypad, true);
}

void XTestKeyInjector::release(int key, bool keypad)
{
    send(d->display, key, keypad, false);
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
