#pragma once

#include "data/databaseconfig.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// A data-link file ("Connect.udl"): "[oledb]", a comment, then one line of
// "Key=Value" pairs separated by ";". Saved by Windows as UTF-16 LE with a
// byte-order mark; hand-written ones are often UTF-8. A password in the file
// is skipped while parsing and never kept: the server password comes from
// ~/.pgpass or PGPASSWORD.
class UdlFile
{
public:
    // Both throw DatabaseError with a message for the user.
    static UdlFile load(const QString &path);
    static UdlFile parse(const QByteArray &bytes);

    QString provider() const { return value(QStringLiteral("provider")); }
    // Keys are compared without regard to case.
    QString value(const QString &key) const;
    bool contains(const QString &key) const;

    // File providers name the SQLite business file (relative names resolve
    // against `baseFolder`); server providers name the PostgreSQL server.
    DatabaseConfig databaseConfig(const QString &baseFolder) const;

private:
    QMap<QString, QString> m_values;
};
