/*
 * Every statement goes through run(). A statement without values is run directly on a new query,
 * and one with values is taken prepared from StatementCache, bound and executed. exec, rows and
 * forEach differ only in how they read the executed query, and firstRow, scalar and exists are
 * built on rows. insert and update check each table and column name, then shape each value for its
 * column through ColumnShape, which looks the column up in SchemaInfo. Every failure reaches
 * QueryTools::fail, which logs it and throws.
 */
#include "data/sqlexec.h"

#include "data/databaseerror.h"
#include "data/errorlog.h"
#include "data/schemainfo.h"
#include "data/sqlquerytools.h"
#include "data/statementcache.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Sql {

namespace {

// The server has forgotten a kept statement (its session was reset): the
// next run prepares it again.
bool isUnknownStatement(const QSqlError &error)
{
    // The SQLSTATE is compared as text against the driver's native error code.
    return error.nativeErrorCode() == QLatin1String("26000");
}

// Runs `text` and hands the executed query to `read`. Statements with values
// are kept prepared (StatementCache) and finished after `read`, however it
// ends. PostgreSQL prepares only data statements; a statement without values
// runs as it is.
template <typename Read>
auto run(const QSqlDatabase &db, const QString &text, const QVariantList &values, Read &&read)
{
    // A statement without values is neither prepared nor cached; it runs on a new forward-only
    // query.
    if (values.isEmpty()) {
        QSqlQuery query = QueryTools::newQuery(db);
        if (!query.exec(text))
            QueryTools::fail(query.lastError(), text);
        return read(query);
    }
    // The shared pointer keeps the cached query alive while this call uses it, even if drop()
    // below removes it from the cache.
    const std::shared_ptr<QSqlQuery> kept = StatementCache::prepared(db, text);
    QSqlQuery &query = *kept;
    const StatementCache::Run running(query);
    QueryTools::bindAll(db, query, values);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        // The stale entry is dropped before fail(), which never returns, so the next run of the
        // same text prepares it again.
        if (isUnknownStatement(error))
            StatementCache::drop(db, text);
        QueryTools::fail(error, text);
    }
    return read(query);
}

} // namespace

int exec(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    return run(db, text, values, [](QSqlQuery &query) {
        // The count is taken before finish() releases the result.
        const int changed = query.numRowsAffected();
        query.finish();
        return changed;
    });
}

Rows rows(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    return run(db, text, values, [](QSqlQuery &query) { return QueryTools::readAll(query); });
}

void forEach(const QSqlDatabase &db, const QString &text, const QVariantList &values,
             const std::function<void(const Row &)> &visit)
{
    // visit is called from inside the read loop, while the result is still open.
    run(db, text, values, [&visit](QSqlQuery &query) { QueryTools::readEach(query, visit); });
}

std::optional<Row> firstRow(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    // The whole result is read and closed before the first row is taken, so a statement expected
    // to match many rows should limit itself.
    const Rows all = rows(db, text, values);
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

QVariant scalar(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    const std::optional<Row> row = firstRow(db, text, values);
    // No row, or a row with no columns, gives an invalid QVariant; a NULL in the first column
    // comes back as the driver's null value.
    return row && row->columnCount() > 0 ? row->value(0) : QVariant();
}

bool exists(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    return firstRow(db, text, values).has_value();
}

QVariant forColumn(const QSqlDatabase &db, const QString &table, const QString &column, const QVariant &value)
{
    // A ColumnShape is built on each call, so each call looks the column up again.
    return ColumnShape(db, table, column)(value);
}

ColumnShape::ColumnShape(const QSqlDatabase &db, const QString &table, const QString &column)
    : m_table(table), m_column(column), m_info(SchemaInfo::column(db, table, column))
{
}

QVariant ColumnShape::operator()(const QVariant &value) const
{
    // A value counts as empty when it is invalid, NULL, or a string of only spaces, such as "  ".
    const bool empty = !value.isValid() || value.isNull()
        || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
    switch (m_info.kind) {
    case SchemaInfo::Kind::Decimal: {
        if (empty)
            return QVariant();
        const std::optional<Decimal> exact = Decimal::fromSql(value);
        if (!exact)
            throw DatabaseError(QStringLiteral("“%1”不是有效的数字。").arg(value.toString()),
                                QStringLiteral("%1.%2 given %3").arg(m_table, m_column, value.toString()));
        // The value is rounded to the column's scale: with scale 2, "3.14159" is stored as 3.14.
        return QVariant::fromValue(exact->rounded(m_info.scale));
    }
    case SchemaInfo::Kind::Integer:
    case SchemaInfo::Kind::Date:
    case SchemaInfo::Kind::Boolean:
        // These kinds turn an empty value into NULL and pass any other value through unchanged.
        return empty ? QVariant() : value;
    case SchemaInfo::Kind::Text:
        // Text columns keep the value as given, blank strings included.
        break;
    }
    return value;
}

void insert(const QSqlDatabase &db, const QString &table, const Fields &fields)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const Field &field : fields) {
        columns << checkedIdentifier(field.column);
        marks << QStringLiteral("?");
        // Each field is shaped with its own schema lookup, and its ? takes the same position in
        // the statement as the value in this list.
        values << forColumn(db, table, field.column, field.value);
    }
    exec(db,
         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(checkedIdentifier(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         values);
}

int update(const QSqlDatabase &db, const QString &table, const Fields &fields, const QString &condition,
           const QVariantList &conditionValues)
{
    QStringList assignments;
    QVariantList values;
    for (const Field &field : fields) {
        assignments << checkedIdentifier(field.column) + QStringLiteral(" = ?");
        values << forColumn(db, table, field.column, field.value);
    }
    // The condition's values go after the SET values, because the WHERE marks follow the SET marks
    // in the statement text.
    values << conditionValues;
    return exec(db,
                QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(checkedIdentifier(table), assignments.join(QStringLiteral(", ")), condition),
                values);
}

QString checkedIdentifier(const QString &name)
{
    // A name must start with a letter or underscore and be at most 63 characters long: "order_2"
    // passes, while "order-2" or "a b" throws.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("数据库对象名“%1”无效。").arg(name));
    return name;
}

QVariant bindable(const QSqlDatabase &db, const QVariant &value)
{
    return QueryTools::bindable(db, value);
}

} // namespace Sql
