/*
 * Every statement runner uses these helpers. newQuery() refuses a closed connection and makes a
 * forward-only, high-precision query, and bindable() converts each value for the engine before
 * bindAll() binds it by position. readEach() reads the result row by row into Sql::Row objects and
 * releases it; readAll() collects the same rows into a list. fail() logs the engine's error with
 * the statement and throws it as a DatabaseError.
 */
#include "data/sqlquerytools.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/errorlog.h"

#include <QDateTime>
#include <QSqlRecord>
#include <limits>

namespace QueryTools {

namespace {

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

// Digits a value needs, without sign, point and leading zeros.
int significantDigits(const QString &plain)
{
    // For example, "-0.00120" loses its sign and point to become "000120", skips its three leading
    // zeros and counts 3 digits; trailing zeros count.
    QString digits = plain;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    qsizetype first = 0;
    // The scan stops before the last character, so "0" still counts one digit.
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    return int(digits.size() - first);
}

// SQLite keeps numbers as 64-bit integers or floating point: whole numbers
// go in as integers, others as the double whose 15-digit rendering is the
// value itself. Anything finer would be changed silently, so it is refused.
QVariant sqliteNumber(const Decimal &value)
{
    const QString text = value.toString();
    if (!text.contains(QLatin1Char('.'))) {
        bool ok = false;
        // A whole number that fits in qint64 goes in as an integer; one too long for qint64, such
        // as a 20-digit value, fails here and falls through to the digit check below, where it is
        // refused.
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
    }
    if (significantDigits(text) > 15)
        throw DatabaseError(QStringLiteral("数值“%1”超出了本数据库能精确保存的15位有效数字。").arg(text),
                            QStringLiteral("SQLite cannot hold %1 exactly").arg(text));
    return text.toDouble();
}

} // namespace

QSqlQuery newQuery(const QSqlDatabase &db)
{
    // A closed connection is reported with its name before any query is made on it.
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("与数据库的连接已断开。"),
                            QStringLiteral("connection %1 is not open").arg(db.connectionName()), db.lastError());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return query;
}

QVariant bindable(const QSqlDatabase &db, const QVariant &value)
{
    // An invalid QVariant becomes a null QVariant, which binds as NULL.
    if (!value.isValid())
        return QVariant();
    if (value.typeId() == QMetaType::QDateTime)
        throw DatabaseError(QStringLiteral("日期不能带时间。"),
                            QStringLiteral("a date-time was bound where a date is meant: %1").arg(value.toString()));
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal decimal = value.value<Decimal>();
        // Every driver other than SQLite receives the decimal as its exact text.
        return isSqlite(db) ? sqliteNumber(decimal) : QVariant(decimal.toString());
    }
    return value;
}

void bindAll(const QSqlDatabase &db, QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, bindable(db, values.at(i)));
}

Sql::Rows readAll(QSqlQuery &query)
{
    Sql::Rows rows;
    readEach(query, [&rows](const Sql::Row &row) { rows << row; });
    return rows;
}

void readEach(QSqlQuery &query, const std::function<void(const Sql::Row &)> &visit)
{
    // The column names are read once, and every Row shares them through one shared pointer.
    const QSqlRecord record = query.record();
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    const auto columns = QSharedPointer<const QStringList>::create(names);
    while (query.next()) {
        QVector<QVariant> values;
        values.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            values << query.value(i);
        visit(Sql::Row(columns, std::move(values)));
    }
    // next() returns false on failure as well as at the end, so the error is checked before the
    // result counts as complete.
    if (query.lastError().isValid())
        fail(query.lastError(), query.lastQuery());
    query.finish();
}

void fail(const QSqlError &error, const QString &statement)
{
    // The clerk sees the short message, while the detail holds the engine's text followed by the
    // failing statement.
    const DatabaseError failure(DatabaseError::statementMessage(error), error.text() + QStringLiteral("\n") + statement,
                                error);
    ErrorLog::write(failure);
    throw failure;
}

} // namespace QueryTools
