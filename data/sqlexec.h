#pragma once

#include "data/schemainfo.h"
#include "data/sqlrow.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

// Runs statements with bound values and turns every failure into a
// DatabaseError (the clerk's sentence, with the SQL and the engine's text in
// its detail and in the log), so callers never test return codes.
//
// Results are read to their end before the call returns: on PostgreSQL any
// other statement on the same connection silently cuts off an open
// forward-only result, so no caller ever holds one.
//
// Binding rules, the same on both engines: Decimal values go in exactly
// (SQLite, whose numbers are 64-bit floating point, refuses a value it
// cannot hold exactly instead of changing it); QDate binds as a date; a
// QDateTime is refused, since every date column holds a day; an invalid
// QVariant is NULL.
namespace Sql {

struct Field
{
    QString column;
    QVariant value;
};
using Fields = QList<Field>;

// A statement without a result; returns the number of rows it changed.
int exec(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});

// Every row of a query.
Rows rows(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});
// Hands every row of a query to `visit` as it is read, for results too
// large to hold at once. `visit` must not run statements itself: the result
// is still open while it runs.
void forEach(const QSqlDatabase &db, const QString &text, const QVariantList &values,
             const std::function<void(const Row &)> &visit);

std::optional<Row> firstRow(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});

// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});

// True when the statement returns at least one row.
bool exists(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});

// INSERT INTO table (columns) VALUES (...), with each value shaped for its
// column: decimals rounded to the column's scale, an empty text in a number
// or date column written as NULL.
void insert(const QSqlDatabase &db, const QString &table, const Fields &fields);

// UPDATE table SET fields WHERE condition; values shaped as insert() does.
int update(const QSqlDatabase &db, const QString &table, const Fields &fields, const QString &condition,
           const QVariantList &conditionValues = {});

// Accepts only plain identifiers, for the few statements whose table or
// column names come from the system's own catalogues or constants.
QString checkedIdentifier(const QString &name);

// The value as it is handed to the driver of `db` (see the binding rules).
QVariant bindable(const QSqlDatabase &db, const QVariant &value);

// A value shaped for one column of one table (as insert() and update() do).
QVariant forColumn(const QSqlDatabase &db, const QString &table, const QString &column, const QVariant &value);

// forColumn for many values of one column: the column's type is looked up once.
class ColumnShape
{
public:
    ColumnShape(const QSqlDatabase &db, const QString &table, const QString &column);
    QVariant operator()(const QVariant &value) const;

private:
    QString m_table;
    QString m_column;
    SchemaInfo::Column m_info;
};

} // namespace Sql
