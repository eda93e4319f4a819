/*
 * Row keeps a shared list of column names and its own list of values, in the order readEach() gave
 * them. Name lookups search the names without regard to case and end in the getters that take a
 * position, so both paths share one set of conversions. Each getter turns what the engine returned
 * into one C++ type, and a missing column or position throws a DatabaseError whose detail names
 * the problem.
 */
#include "data/sqlrow.h"

#include "data/databaseerror.h"

namespace Sql {

Row::Row(QSharedPointer<const QStringList> columns, QVector<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

int Row::indexOf(const QString &column) const
{
    // A default-constructed Row has no names, so every name lookup fails.
    if (!m_columns)
        return -1;
    for (int i = 0; i < m_columns->size(); ++i) {
        const QString &name = m_columns->at(i);
        // Comparing lengths first skips the case-insensitive comparison for most names.
        if (name.size() == column.size() && name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Row::value(int index) const
{
    // Every getter that takes a position comes through here, so an out-of-range position throws
    // rather than reading past the values.
    if (index < 0 || index >= m_values.size())
        throw DatabaseError(QStringLiteral("数据库操作失败，详细情况已记入日志。"),
                            QStringLiteral("result has no column %1").arg(index));
    return m_values.at(index);
}

int Row::checkedIndex(const QString &column) const
{
    const int index = indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("数据库操作失败，详细情况已记入日志。"),
                            QStringLiteral("result has no column \"%1\" (columns: %2)").arg(column, columns().join(QLatin1String(", "))));
    return index;
}

QVariant Row::value(const QString &column) const
{
    return m_values.at(checkedIndex(column));
}

bool Row::isNull(const QString &column) const
{
    const QVariant v = value(column);
    return !v.isValid() || v.isNull();
}

qint64 Row::integer(const QString &column) const
{
    return integerAt(checkedIndex(column));
}

qint64 Row::integerAt(int index) const
{
    const QVariant v = value(index);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 whole = v.toLongLong(&ok);
    if (ok)
        return whole;
    // An integer computed by the engine may come as decimal text ("12.0000").
    const QString text = v.toString().trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // "12.0000" is cut at the point and gives 12; text that is not a number gives 0, which is what
    // toLongLong returns when it fails.
    return (point < 0 ? text : text.left(point)).toLongLong();
}

bool Row::boolean(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed();
    // "true" and "false" match in any case, but "t" and "f" only in lower case.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("t"))
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("f"))
        return false;
    // Any other text is read as a number: "1" gives true, while "0" or non-numeric text gives
    // false.
    return v.toLongLong() != 0;
}

QString Row::text(const QString &column) const
{
    return textAt(checkedIndex(column));
}

QString Row::textAt(int index) const
{
    const QVariant v = value(index);
    return v.isNull() ? QString() : v.toString();
}

QDate Row::date(const QString &column) const
{
    return dateAt(checkedIndex(column));
}

QDate Row::dateAt(int index) const
{
    const QVariant v = value(index);
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The first ten characters hold the date part of a stored text such as "YYYY-MM-DD hh:mm:ss";
    // text that does not parse gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

std::optional<Decimal> Row::decimal(const QString &column) const
{
    return Decimal::fromSql(value(column));
}

Decimal Row::decimalOrZero(const QString &column) const
{
    return decimal(column).value_or(Decimal());
}

Decimal Row::decimalOrZeroAt(int index) const
{
    return Decimal::fromSql(value(index)).value_or(Decimal());
}

} // namespace Sql
