/*
 * Reads the power-off command from the settings file, splits it into a program and its arguments,
 * and runs it as a child process, reporting the outcome once through ended(). start() creates the
 * QProcess and connects its start failure and its finished signal to finish(). finish() logs any
 * failure, schedules the process for deletion and clears m_process, so a later start() can run
 * again.
 */
#include "kiosk/poweroffcommand.h"

#include "data/inifile.h"

#include <QDebug>
#include <QProcess>

QStringList PowerOffCommand::fromSettings(const QString &settingsPath)
{
    const IniFile ini(settingsPath);
    // An empty "poweroff" value yields an empty list, which start() reports as a failure without
    // launching anything.
    const QString command = ini.value(QStringLiteral("kiosk"), QStringLiteral("poweroff"), defaultCommand());
    return QProcess::splitCommand(command);
}

PowerOffCommand::PowerOffCommand(QObject *parent)
    : QObject(parent)
{
}

void PowerOffCommand::start(const QString &settingsPath)
{
    // finish() clears m_process, so this guard only blocks a second start while a run is still in
    // progress.
    if (m_process)
        return;
    QStringList command = fromSettings(settingsPath);
    if (command.isEmpty()) {
        finish(false, QStringLiteral("no power-off command is set"));
        return;
    }
    m_process = new QProcess(this);
    m_process->setProgram(command.takeFirst());
    m_process->setArguments(command);
    // What the command says (why the system refused) goes to the kiosk's own log.
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other process errors are left to the finished handler, which reports crashes and nonzero
        // exit codes.
        if (error == QProcess::FailedToStart)
            finish(false, m_process->errorString());
    });
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            finish(false, QStringLiteral("the command was killed"));
        else if (exitCode != 0)
            finish(false, QStringLiteral("the command ended with exit status %1").arg(exitCode));
        else
            finish(true, QString());
    });
    m_process->start();
}

void PowerOffCommand::finish(bool succeeded, const QString &why)
{
    if (!succeeded)
        qWarning().noquote() << "Power-off failed:" << why;
    if (m_process) {
        m_process->deleteLater();
        m_process = nullptr;
    }
    emit ended(succeeded);
}
