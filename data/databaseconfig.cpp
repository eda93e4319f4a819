/*
 * Translates the [database] section of the settings file to and from a DatabaseConfig; any key
 * that is missing or unusable keeps the struct's default.
 */
#include "data/databaseconfig.h"

#include "data/inifile.h"

namespace {
const QString Section = QStringLiteral("database");
}

DatabaseConfig DatabaseConfig::fromIni(const IniFile &ini)
{
    DatabaseConfig config;
    // Only "postgresql", "sql" or "server", in any case, select the server kind; anything else,
    // empty included, keeps the file kind.
    const QString kind = ini.value(Section, QStringLiteral("kind")).toLower();
    if (kind == QLatin1String("postgresql") || kind == QLatin1String("sql") || kind == QLatin1String("server"))
        config.kind = DatabaseKind::Sql;
    config.host = ini.value(Section, QStringLiteral("host"), config.host);
    bool ok = false;
    // A port that is not a number or not positive, such as "abc" or "0", leaves 5432.
    const int port = ini.value(Section, QStringLiteral("port")).toInt(&ok);
    if (ok && port > 0)
        config.port = port;
    config.databaseName = ini.value(Section, QStringLiteral("database"), config.databaseName);
    config.user = ini.value(Section, QStringLiteral("user"), config.user);
    return config;
}

void DatabaseConfig::writeTo(IniFile &ini) const
{
    // "sqlite" reads back as the file kind, since fromIni matches none of its server words against
    // it; the two file names are neither written here nor read there.
    ini.setValue(Section, QStringLiteral("kind"),
                 kind == DatabaseKind::Sql ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    ini.setValue(Section, QStringLiteral("host"), host);
    ini.setValue(Section, QStringLiteral("port"), QString::number(port));
    ini.setValue(Section, QStringLiteral("database"), databaseName);
    ini.setValue(Section, QStringLiteral("user"), user);
}
