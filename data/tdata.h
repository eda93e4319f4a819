#pragma once

#include "data/databaseconfig.h"
#include "data/sqldialect.h"

#include <QSqlDatabase>
#include <QString>

// The data module: the one place that owns the program's two connections.
// Both open on first use and stay open until the module is destroyed at exit.
// The business connection serves every table but the grid layouts, which
// live in the local layout file.
class TData
{
public:
    explicit TData(const DatabaseConfig &config);
    ~TData();

    TData(const TData &) = delete;
    TData &operator=(const TData &) = delete;

    // Throws DatabaseError when the database cannot be reached.
    QSqlDatabase businessDatabase();
    QSqlDatabase layoutDatabase();

    const DatabaseConfig &config() const { return m_config; }
    DatabaseKind databaseKind() const { return m_config.kind; }
    QString databaseKindName() const { return databaseKindName(m_config.kind); }
    const SqlDialect &dialect() const { return m_dialect; }

    static QString businessConnectionName();
    static QString layoutConnectionName();

private:
    QString databaseKindName(DatabaseKind kind) const { return ::databaseKindName(kind); }

    DatabaseConfig m_config;
    SqlDialect m_dialect;
};
