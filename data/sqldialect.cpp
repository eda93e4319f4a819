/*
 * SqlDialect holds only the engine kind chosen from the connection's driver and turns it into SQL
 * fragments that the stores splice into their statements. Most methods branch on that kind, while
 * the static helpers give the same text on both engines. Callers build one dialect per connection
 * with forDatabase() and ask it for each piece they need.
 */
#include "data/sqldialect.h"


SqlDialect::SqlDialect(DatabaseKind kind)
    : m_kind(kind)
{
}

SqlDialect SqlDialect::forDatabase(const QSqlDatabase &db)
{
    // Only the QPSQL driver gives DatabaseKind::Sql; any other driver name, SQLite included, gives
    // DatabaseKind::Access.
    return SqlDialect(db.driverName() == QLatin1String("QPSQL") ? DatabaseKind::Sql : DatabaseKind::Access);
}

QString SqlDialect::boolLiteral(bool value) const
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString SqlDialect::dateLiteral(const QDate &date) const
{
    const QString iso = date.toString(Qt::ISODate);
    // The Sql kind gets a typed literal, DATE 'YYYY-MM-DD'; the other kind gets the bare quoted
    // ISO text.
    return m_kind == DatabaseKind::Sql ? QStringLiteral("DATE '%1'").arg(iso) : QStringLiteral("'%1'").arg(iso);
}

QString SqlDialect::concat(const QStringList &parts) const
{
    // The parentheses keep the joined parts a single operand inside a larger expression, so {a, b}
    // becomes (a || b).
    return QStringLiteral("(") + parts.join(QStringLiteral(" || ")) + QStringLiteral(")");
}

QString SqlDialect::caseInsensitiveLike() const
{
    // SQLite's LIKE already folds ASCII letters.
    return m_kind == DatabaseKind::Sql ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
}

QString SqlDialect::caseInsensitiveLike(const QString &searched) const
{
    // A text counts as caseless when neither case change alters it: "发票01" stays the same both
    // ways and gets LIKE, while "ab" changes under toUpper and gets the engine's case-insensitive
    // form.
    const bool caseless = searched.toLower() == searched && searched.toUpper() == searched;
    return caseless ? QStringLiteral("LIKE") : caseInsensitiveLike();
}

QString SqlDialect::limitOffset(int limit, int offset) const
{
    return QStringLiteral("LIMIT %1 OFFSET %2").arg(limit).arg(offset);
}

QString SqlDialect::asText(const QString &column) const
{
    return m_kind == DatabaseKind::Sql ? QStringLiteral("CAST(%1 AS TEXT)").arg(column) : column;
}

QString SqlDialect::codeKey(const QString &column) const
{
    // Lowering first makes the comparison ignore letter case, and COLLATE "C" makes PostgreSQL
    // order the result by character code.
    return m_kind == DatabaseKind::Sql ? QStringLiteral("LOWER(%1) COLLATE \"C\"").arg(column)
                                       : QStringLiteral("LOWER(%1)").arg(column);
}

QString SqlDialect::yearMonth(const QString &yearColumn, const QString &monthColumn)
{
    // Month 12 of a year Y gives Y*100+12, which stays below (Y+1)*100+1, so the keys sort in
    // period order.
    return QStringLiteral("(%1 * 100 + %2)").arg(yearColumn, monthColumn);
}

QString SqlDialect::yesNoCaption(bool value)
{
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

std::optional<bool> SqlDialect::yesNoValue(const QString &caption)
{
    // Surrounding spaces are ignored; any other caption, including an empty one, gives no value.
    const QString text = caption.trimmed();
    if (text == QStringLiteral("是"))
        return true;
    if (text == QStringLiteral("否"))
        return false;
    return std::nullopt;
}

QString SqlDialect::escapeLikeText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Each backslash, percent sign or underscore gets a backslash in front, so "50%_a" becomes
        // 50\%\_a; the backslash matches the escape character that likeEscapeClause() names.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString SqlDialect::likeEscapeClause()
{
    return QStringLiteral(" ESCAPE '\\'");
}
