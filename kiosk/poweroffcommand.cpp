#include "kiosk/poweroffcommand.h"

#include "data/inifile.h"

#include <QProcess>

QStringList PowerOffCommand::fromSettings(const QString &settingsPath)
{
    const IniFile ini(settingsPath);
    const QString command = ini.value(QStringLiteral("kiosk"), QStringLiteral("poweroff"), defaultCommand());
    return QProcess::splitCommand(command);
}

bool PowerOffCommand::start(const QString &settingsPath)
{
    QStringList command = fromSettings(settingsPath);
    if (command.isEmpty())
        return false;
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command);
}
