#pragma once

#include "data/databasekind.h"

#include <QString>

class IniFile;

// Where the business and layout databases live. The file kind keeps both
// files in the current directory; the server kind reaches the business
// database on a PostgreSQL server and keeps the layout file local. The
// server password is never part of it: libpq reads PGPASSWORD or ~/.pgpass.
struct DatabaseConfig
{
    DatabaseKind kind = DatabaseKind::Access;
    QString businessFile = QStringLiteral("ddd1.mdb");
    QString layoutFile = QStringLiteral("qhcksz.mdb");
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString databaseName = QStringLiteral("qhck");
    QString user;

    // Reads the [database] section: kind (sqlite or postgresql), host, port, database, user.
    static DatabaseConfig fromIni(const IniFile &ini);
    void writeTo(IniFile &ini) const;
};
