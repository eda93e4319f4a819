#pragma once

#include <QString>

// "access": the embedded file database (SQLite). "sql": the database server (PostgreSQL).
enum class DatabaseKind { Access, Sql };

QString databaseKindName(DatabaseKind kind);
