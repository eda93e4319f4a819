#include "data/keysetquery.h"

#include "data/databaseerror.h"

#include <QRegularExpression>

namespace {

// "FInterID" or "t1.FInterID": the key is pasted into the statement, so it
// must be a column reference and nothing else.
bool isColumnReference(const QString &text)
{
    static const QRegularExpression reference(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}(\\.[A-Za-z_][A-Za-z0-9_]{0,62})?$"));
    return reference.match(text).hasMatch();
}

// Placeholders outside quoted text.
int placeholderCount(const QString &condition)
{
    int count = 0;
    bool quoted = false;
    for (const QChar c : condition) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (c == QLatin1Char('?') && !quoted)
            ++count;
    }
    return count;
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

KeysetQuery::KeysetQuery(const QString &selectList, const QString &from, const QStringList &keyColumns,
                         const QStringList &columnNames)
    : m_selectList(selectList), m_from(from), m_keyColumns(keyColumns), m_columnNames(columnNames)
{
}

void KeysetQuery::addCondition(const QString &condition, const QVariantList &values)
{
    m_conditions << condition;
    m_conditionValues << values;
}

void KeysetQuery::checkComplete() const
{
    if (m_selectList.trimmed().isEmpty() || m_from.trimmed().isEmpty() || m_columnNames.isEmpty())
        throw DatabaseError(QStringLiteral("列表语句缺少选择列、数据来源或列名。"));
    if (m_keyColumns.isEmpty())
        throw DatabaseError(QStringLiteral("列表语句缺少排序键。"));
    for (const QString &column : m_keyColumns) {
        if (!isColumnReference(column))
            throw DatabaseError(QStringLiteral("排序键“%1”不是列名。").arg(column));
    }
    int expected = 0;
    for (const QString &condition : m_conditions)
        expected += placeholderCount(condition);
    if (expected != m_conditionValues.size())
        throw DatabaseError(QStringLiteral("列表条件有 %1 个参数，却给了 %2 个值。").arg(expected).arg(m_conditionValues.size()));
}

QString KeysetQuery::chunkColumns() const
{
    return m_selectList + QStringLiteral(", ") + m_keyColumns.join(QStringLiteral(", "));
}

QString KeysetQuery::orderBy(Order order) const
{
    if (order == Order::Ascending)
        return m_keyColumns.join(QStringLiteral(", "));
    return m_keyColumns.join(QStringLiteral(" DESC, ")) + QStringLiteral(" DESC");
}

QString KeysetQuery::keyBoundary(const QVariantList &key, Order order, QVariantList &values) const
{
    if (key.size() != m_keyColumns.size())
        throw DatabaseError(QStringLiteral("排序键有 %1 列，却给了 %2 个值。").arg(m_keyColumns.size()).arg(key.size()));
    const bool after = order == Order::Ascending;
    if (m_keyColumns.size() == 1) {
        values << key.first();
        return m_keyColumns.first() + (after ? QStringLiteral(" > ?") : QStringLiteral(" < ?"));
    }
    // The bound on the leading column alone is implied by the row value, but
    // it gives both planners a plain index range to start from.
    values << key.first() << key;
    return QStringLiteral("%1 %2 ? AND (%3) %4 (%5)")
        .arg(m_keyColumns.first(), after ? QStringLiteral(">=") : QStringLiteral("<="),
             m_keyColumns.join(QStringLiteral(", ")), after ? QStringLiteral(">") : QStringLiteral("<"),
             placeholders(key.size()));
}

KeysetQuery::Statement KeysetQuery::select(const QString &columns, const QString &keyCondition,
                                           const QVariantList &keyValues, Order order, int limit) const
{
    checkComplete();
    Statement statement;
    statement.text = QStringLiteral("SELECT %1 FROM %2").arg(columns, m_from);
    QStringList where;
    for (const QString &condition : m_conditions)
        where << QStringLiteral("(%1)").arg(condition);
    statement.values = m_conditionValues;
    if (!keyCondition.isEmpty()) {
        where << keyCondition;
        statement.values << keyValues;
    }
    if (!where.isEmpty())
        statement.text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (order != Order::None)
        statement.text += QStringLiteral(" ORDER BY ") + orderBy(order);
    if (limit > 0) {
        statement.text += QStringLiteral(" LIMIT ?");
        statement.values << limit;
    }
    return statement;
}

KeysetQuery::Statement KeysetQuery::countStatement() const
{
    return select(QStringLiteral("COUNT(*)"), QString(), {}, Order::None, 0);
}

KeysetQuery::Statement KeysetQuery::firstChunkStatement(int limit) const
{
    return select(chunkColumns(), QString(), {}, Order::Ascending, limit);
}

KeysetQuery::Statement KeysetQuery::nextChunkStatement(const QVariantList &afterKey, int limit) const
{
    QVariantList keyValues;
    const QString boundary = keyBoundary(afterKey, Order::Ascending, keyValues);
    return select(chunkColumns(), boundary, keyValues, Order::Ascending, limit);
}

KeysetQuery::Statement KeysetQuery::lastChunkStatement(int limit) const
{
    return select(chunkColumns(), QString(), {}, Order::Descending, limit);
}

KeysetQuery::Statement KeysetQuery::previousChunkStatement(const QVariantList &beforeKey, int limit) const
{
    QVariantList keyValues;
    const QString boundary = keyBoundary(beforeKey, Order::Descending, keyValues);
    return select(chunkColumns(), boundary, keyValues, Order::Descending, limit);
}

KeysetQuery::Statement KeysetQuery::keyScanStatement(const QVariantList &afterKey, int limit) const
{
    const QString columns = m_keyColumns.join(QStringLiteral(", "));
    if (afterKey.isEmpty())
        return select(columns, QString(), {}, Order::Ascending, limit);
    QVariantList keyValues;
    const QString boundary = keyBoundary(afterKey, Order::Ascending, keyValues);
    return select(columns, boundary, keyValues, Order::Ascending, limit);
}
