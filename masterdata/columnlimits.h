#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// How much a column of a table can hold, as its declaration says: the
// characters of a text column and the digits before the point of a number
// column. Read from the engine's catalogue so that a value too long for a
// column is refused with a clear message on both engines (SQLite would
// silently keep it, PostgreSQL would refuse the whole statement).
class ColumnLimits
{
public:
    ColumnLimits(const QSqlDatabase &db, const QString &table);

    // 0 when the column is not a text of a declared width.
    int textLength(const QString &column) const;
    // -1 when the column is not a number of a declared precision.
    int integerDigits(const QString &column) const;

private:
    struct Limit
    {
        int textLength = 0;
        int integerDigits = -1;
    };

    QHash<QString, Limit> m_limits; // by column name in lower case
};
