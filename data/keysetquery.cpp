/*
 * Builds parameterised SQL that pages a list by its sort key instead of by offset. The select
 * list, source and key columns come from the constructor and filters from addCondition; each chunk
 * statement adds bounds on the key, an ORDER BY over it and a LIMIT. Every statement goes through
 * select, which first runs checkComplete, so a key that is not a column reference or a mismatch
 * between placeholders and values throws DatabaseError. Chunk rows carry the key columns after the
 * select list, so the caller can pass the last row's key back as the next bound.
 */
#include "data/keysetquery.h"

#include "data/databaseerror.h"

#include <QRegularExpression>

namespace {

// "FInterID" or "t1.FInterID": the key is pasted into the statement, so it
// must be a column reference and nothing else.
bool isColumnReference(const QString &text)
{
    // The whole string must match, each part up to 63 characters: "t1.FInterID" passes, "FInterID
    // DESC" fails.
    static const QRegularExpression reference(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}(\\.[A-Za-z_][A-Za-z0-9_]{0,62})?$"));
    return reference.match(text).hasMatch();
}

// Placeholders outside quoted text.
int placeholderCount(const QString &condition)
{
    int count = 0;
    bool quoted = false;
    // A doubled quote inside a literal toggles twice and leaves the state unchanged; "name = '?'
    // AND id = ?" counts one.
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
    // Values are flattened in the order conditions are added, the same order their placeholders
    // take in the WHERE clause.
    m_conditions << condition;
    m_conditionValues << values;
}

void KeysetQuery::checkComplete() const
{
    if (m_selectList.trimmed().isEmpty() || m_from.trimmed().isEmpty() || m_columnNames.isEmpty())
        throw DatabaseError(QStringLiteral("列表语句缺少选择列、数据来源或列名。"));
    if (m_keyColumns.isEmpty())
        throw DatabaseError(QStringLiteral("列表语句缺少排序键。"));
    // Joined key columns are pasted into bounds as well, so they are checked too.
    for (const QString &column : m_keyColumns + m_joinedKeyColumns) {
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
    // Keys "a", "b" give "a DESC, b DESC".
    return m_keyColumns.join(QStringLiteral(" DESC, ")) + QStringLiteral(" DESC");
}

QStringList KeysetQuery::keyBound(const QVariantList &key, Bound bound, QVariantList &values) const
{
    if (key.size() != m_keyColumns.size())
        throw DatabaseError(QStringLiteral("排序键有 %1 列，却给了 %2 个值。").arg(m_keyColumns.size()).arg(key.size()));
    const QString rowOperator = bound == Bound::After ? QStringLiteral(">")
                                : bound == Bound::Through ? QStringLiteral("<=")
                                                          : QStringLiteral("<");
    const bool singleColumn = m_keyColumns.size() == 1;
    // On a key of several columns the leading column alone may equal the bound.
    const QString leadingOperator = singleColumn ? rowOperator
                                    : bound == Bound::After ? QStringLiteral(">=")
                                                            : QStringLiteral("<=");
    QStringList conditions;
    // For key columns date, id with joined column t2.date and key (d, 7) After gives "date >= ?",
    // "t2.date >= ?", "(date, id) > (?, ?)" with values d, d, d, 7; each joined column gets the
    // leading value.
    for (const QString &column : QStringList{m_keyColumns.first()} + m_joinedKeyColumns) {
        conditions << QStringLiteral("%1 %2 ?").arg(column, leadingOperator);
        values << key.first();
    }
    if (!singleColumn) {
        conditions << QStringLiteral("(%1) %2 (%3)")
                          .arg(m_keyColumns.join(QStringLiteral(", ")), rowOperator, placeholders(int(key.size())));
        values << key;
    }
    return conditions;
}

KeysetQuery::Statement KeysetQuery::select(const QString &columns, const QStringList &keyConditions,
                                           const QVariantList &keyValues, Order order, int limit) const
{
    checkComplete();
    Statement statement;
    statement.text = QStringLiteral("SELECT %1 FROM %2").arg(columns, m_from);
    QStringList where;
    for (const QString &condition : m_conditions)
        where << QStringLiteral("(%1)").arg(condition);
    where << keyConditions;
    // Filter values come first because filter conditions come first in the WHERE clause; the limit
    // is added last, matching the trailing "LIMIT ?".
    statement.values = m_conditionValues + keyValues;
    if (!where.isEmpty())
        statement.text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (order != Order::None)
        statement.text += QStringLiteral(" ORDER BY ") + orderBy(order);
    // A limit of zero or less adds no LIMIT.
    if (limit > 0) {
        statement.text += QStringLiteral(" LIMIT ?");
        statement.values << limit;
    }
    return statement;
}

KeysetQuery::Statement KeysetQuery::countStatement() const
{
    return select(QStringLiteral("COUNT(*)"), {}, {}, Order::None, 0);
}

KeysetQuery::Statement KeysetQuery::firstChunkStatement(int limit, const QVariantList &throughKey) const
{
    return nextChunkStatement({}, limit, throughKey);
}

KeysetQuery::Statement KeysetQuery::nextChunkStatement(const QVariantList &afterKey, int limit,
                                                       const QVariantList &throughKey) const
{
    QVariantList keyValues;
    QStringList keyConditions;
    // Both bounds append to one list, so values keep the order of their conditions.
    if (!afterKey.isEmpty())
        keyConditions << keyBound(afterKey, Bound::After, keyValues);
    if (!throughKey.isEmpty())
        keyConditions << keyBound(throughKey, Bound::Through, keyValues);
    return select(chunkColumns(), keyConditions, keyValues, Order::Ascending, limit);
}

KeysetQuery::Statement KeysetQuery::lastChunkStatement(int limit) const
{
    // Rows come in descending key order, the highest first; the caller reverses them for display.
    return select(chunkColumns(), {}, {}, Order::Descending, limit);
}

KeysetQuery::Statement KeysetQuery::previousChunkStatement(const QVariantList &beforeKey, int limit) const
{
    QVariantList keyValues;
    const QStringList keyConditions = keyBound(beforeKey, Bound::Before, keyValues);
    // Rows strictly before the key, nearest first, so the limit takes the chunk just above.
    return select(chunkColumns(), keyConditions, keyValues, Order::Descending, limit);
}

KeysetQuery::Statement KeysetQuery::keyScanStatement(const QVariantList &afterKey, int limit) const
{
    QVariantList keyValues;
    QStringList keyConditions;
    if (!afterKey.isEmpty())
        keyConditions << keyBound(afterKey, Bound::After, keyValues);
    // Only the key columns, for walking the whole list without fetching row data.
    return select(m_keyColumns.join(QStringLiteral(", ")), keyConditions, keyValues, Order::Ascending, limit);
}
