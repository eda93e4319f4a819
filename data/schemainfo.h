#pragma once

#include <QSqlDatabase>
#include <QString>

// What the writer needs to know of a column's declared type: decimals are
// rounded to their column's scale before they are written, and an empty
// value for a number or date column is NULL. Read from the engine's own
// catalogue once per connection and table.
class SchemaInfo
{
public:
    enum class Kind { Text, Integer, Decimal, Date, Boolean };
    struct Column
    {
        Kind kind = Kind::Text;
        int scale = 0;
        bool exists = false;
    };

    static Column column(const QSqlDatabase &db, const QString &table, const QString &column);
    static bool hasColumn(const QSqlDatabase &db, const QString &table, const QString &column);
    // Forget what was read (after the schema of a database changed).
    static void forget(const QSqlDatabase &db);
};
