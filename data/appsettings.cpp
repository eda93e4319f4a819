/*
 * Each call opens the settings file afresh through IniFile, so nothing is cached between calls.
 * The last user code sits under the "newini" section. The database location is left entirely to
 * DatabaseConfig::fromIni.
 */
#include "data/appsettings.h"

#include "data/inifile.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString UserSection = QStringLiteral("newini");
const QString UserKey = QStringLiteral("用户名称");
const QString DefaultUser = QStringLiteral("admin");
} // namespace

QString AppSettings::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("myini.ini"));
}

AppSettings::AppSettings(const QString &path)
    : m_path(path)
{
}

QString AppSettings::lastUserCode() const
{
    // With no stored code, the login is offered "admin".
    return IniFile(m_path).value(UserSection, UserKey, DefaultUser);
}

void AppSettings::setLastUserCode(const QString &code) const
{
    IniFile ini(m_path);
    ini.setValue(UserSection, UserKey, code);
    // setValue only changes the in-memory copy; save() is what puts the new code into the file.
    ini.save();
}

DatabaseConfig AppSettings::databaseConfig() const
{
    return DatabaseConfig::fromIni(IniFile(m_path));
}
