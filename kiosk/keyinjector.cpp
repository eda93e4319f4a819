/*
 * Picks the key injector for the running platform and names the input method for the keyboard's
 * caption.
 */
#include "kiosk/keyinjector.h"

#include "kiosk/postedkeyinjector.h"
#include "kiosk/xtestkeyinjector.h"

#include <QGuiApplication>

QString KeyInjector::inputMethodName() const
{
    // QT_IM_MODULE wins; otherwise XMODIFIERS "@im=abc def" gives "abc".
    QString name = qEnvironmentVariable("QT_IM_MODULE");
    if (name.isEmpty()) {
        const QString modifiers = qEnvironmentVariable("XMODIFIERS");
        const qsizetype at = modifiers.indexOf(QLatin1String("@im="));
        if (at >= 0)
            name = modifiers.mid(at + 4).section(QLatin1Char(' '), 0, 0);
    }
    return name.isEmpty() ? QStringLiteral("系统默认输入法") : name;
}

std::unique_ptr<KeyInjector> KeyInjector::forPlatform()
{
    // XTest is tried only on xcb; a null create() falls back to posted events.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (std::unique_ptr<KeyInjector> xtest = XTestKeyInjector::create())
            return xtest;
    }
    return std::make_unique<PostedKeyInjector>();
}
