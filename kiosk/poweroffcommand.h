#pragma once

#include <QString>
#include <QStringList>

// The command that switches the terminal off, from "myini.ini" section
// [kiosk] key "poweroff" (default "systemctl poweroff"). It is split into a
// program and its arguments and started directly, never through a shell.
class PowerOffCommand
{
public:
    static QString defaultCommand() { return QStringLiteral("systemctl poweroff"); }

    // Program first, then its arguments; empty when switched off by an empty setting.
    static QStringList fromSettings(const QString &settingsPath);
    static bool start(const QString &settingsPath);
};
