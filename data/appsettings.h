#pragma once

#include "data/databaseconfig.h"

#include <QString>

// The settings file "myini.ini" beside the program: the last user code typed
// at the login, and where the database is.
class AppSettings
{
public:
    static QString defaultPath();

    explicit AppSettings(const QString &path = defaultPath());

    QString path() const { return m_path; }

    QString lastUserCode() const;
    // Writes at once; a file that cannot be written is passed over silently.
    void setLastUserCode(const QString &code) const;

    DatabaseConfig databaseConfig() const;

private:
    QString m_path;
};
