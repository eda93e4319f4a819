#include "data/schemainfo.h"

#include "data/sqlexec.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Columns = QHash<QString, SchemaInfo::Column>;

// Connections belong to one thread each, so each thread keeps its own cache.
thread_local QHash<QString, Columns> cache;

SchemaInfo::Column fromDeclaredType(const QString &declared)
{
    const QString type = declared.toUpper();
    SchemaInfo::Column column;
    column.exists = true;
    static const QRegularExpression scaled(QStringLiteral("^(?:NUMERIC|DECIMAL)\\s*\\(\\s*\\d+\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch match = scaled.match(type);
    if (match.hasMatch()) {
        column.kind = SchemaInfo::Kind::Decimal;
        // DECIMAL(20,2) gives scale 2; NUMERIC(12) without a scale gives 0.
        column.scale = match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
    } else if (type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL"))) {
        column.kind = SchemaInfo::Kind::Decimal;
        // A bare NUMERIC or DECIMAL gets scale 10.
        column.scale = 10;
    } else if (type.contains(QLatin1String("INT"))) {
        column.kind = SchemaInfo::Kind::Integer;
    } else if (type.startsWith(QLatin1String("DATE"))) {
        column.kind = SchemaInfo::Kind::Date;
    } else if (type.startsWith(QLatin1String("BOOL"))) {
        column.kind = SchemaInfo::Kind::Boolean;
    }
    return column;
}

Columns readColumns(const QSqlDatabase &db, const QString &table)
{
    Columns columns;
    if (db.driverName() == QLatin1String("QPSQL")) {
        // PostgreSQL folds unquoted names to lower case, so the table name is compared
        // lower-cased.
        const Sql::Rows rows = Sql::rows(db,
                                         QStringLiteral("SELECT column_name, data_type, numeric_scale FROM information_schema.columns "
                                                        "WHERE table_schema = current_schema() AND table_name = ?"),
                                         {table.toLower()});
        for (const Sql::Row &row : rows) {
            const QString type = row.text(QStringLiteral("data_type"));
            SchemaInfo::Column column;
            // PostgreSQL reports numeric without its scale in data_type, so the type text is
            // rebuilt so that the same pattern reads the scale; a null scale falls back to bare
            // NUMERIC.
            if (type == QLatin1String("numeric"))
                column = fromDeclaredType(row.isNull(QStringLiteral("numeric_scale"))
                                              ? QStringLiteral("NUMERIC")
                                              : QStringLiteral("NUMERIC(38,%1)").arg(row.integer(QStringLiteral("numeric_scale"))));
            else
                column = fromDeclaredType(type);
            columns.insert(row.text(QStringLiteral("column_name")).toLower(), column);
        }
        return columns;
    }
    const Sql::Rows rows = Sql::rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(Sql::checkedIdentifier(table)));
    for (const Sql::Row &row : rows)
        columns.insert(row.text(QStringLiteral("name")).toLower(), fromDeclaredType(row.text(QStringLiteral("type"))));
    return columns;
}

// The same connection name may later stand for another database.
QString databaseKey(const QSqlDatabase &db)
{
    // The trailing slash ends the database part, so forget for database a does not match keys of
    // database ab.
    return db.connectionName() + QLatin1Char('|') + db.hostName() + QLatin1Char(':') + QString::number(db.port())
        + QLatin1Char('|') + db.databaseName() + QLatin1Char('/');
}

} // namespace

SchemaInfo::Column SchemaInfo::column(const QSqlDatabase &db, const QString &table, const QString &column)
{
    const QString key = databaseKey(db) + table.toLower();
    auto found = cache.find(key);
    // An empty result is read again next time, so a table created later is found.
    if (found == cache.end() || found->isEmpty())
        found = cache.insert(key, readColumns(db, table));
    // An unknown column gives the default Column: Text, scale 0, exists false.
    return found->value(column.toLower());
}

bool SchemaInfo::hasColumn(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return SchemaInfo::column(db, table, column).exists;
}

void SchemaInfo::forget(const QSqlDatabase &db)
{
    const QString prefix = databaseKey(db);
    for (auto it = cache.begin(); it != cache.end();) {
        if (it.key().startsWith(prefix))
            it = cache.erase(it);
        else
            ++it;
    }
}
