#include "data/databasekind.h"

// Short name of a kind: "sql" for the server, "access" for anything else.
QString databaseKindName(DatabaseKind kind)
{
    return kind == DatabaseKind::Sql ? QStringLiteral("sql") : QStringLiteral("access");
}
