#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

// The command that switches the terminal off, from "myini.ini" section
// [kiosk] key "poweroff" (default "systemctl poweroff"). It is split into a
// program and its arguments and started directly, never through a shell.
// It fails when it cannot start and when it ends without exit status 0 (the
// system refused, or it was killed); either way ended(false) says so.
class PowerOffCommand : public QObject
{
    Q_OBJECT

public:
    static QString defaultCommand() { return QStringLiteral("systemctl poweroff"); }

    // Program first, then its arguments; empty when switched off by an empty setting.
    static QStringList fromSettings(const QString &settingsPath);

    explicit PowerOffCommand(QObject *parent = nullptr);

    // Starts the command; ended() follows. A second start while one runs does nothing.
    void start(const QString &settingsPath);
    bool isRunning() const { return m_process != nullptr; }

signals:
    void ended(bool succeeded);

private:
    void finish(bool succeeded, const QString &why);

    QProcess *m_process = nullptr;
};
