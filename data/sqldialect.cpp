#include "data/sqldialect.h"

#include "data/sqlexec.h"

SqlDialect::SqlDialect(DatabaseKind kind)
    : m_kind(kind)
{
}

SqlDialect SqlDialect::forDatabase(const QSqlDatabase &db)
{
    return SqlDialect(db.driverName() == QLatin1String("QPSQL") ? DatabaseKind::Sql : DatabaseKind::Access);
}

QString SqlDialect::boolLiteral(bool value) const
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString SqlDialect::dateLiteral(const QDate &date) const
{
    const QString iso = date.toString(Qt::ISODate);
    return m_kind == DatabaseKind::Sql ? QStringLiteral("DATE '%1'").arg(iso) : QStringLiteral("'%1'").arg(iso);
}

QString SqlDialect::concat(const QStringList &parts) const
{
    return QStringLiteral("(") + parts.join(QStringLiteral(" || ")) + QStringLiteral(")");
}

QString SqlDialect::caseInsensitiveLike() const
{
    // SQLite's LIKE already folds ASCII letters.
    return m_kind == DatabaseKind::Sql ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
}

QString SqlDialect::limitOffset(int limit, int offset) const
{
    return QStringLiteral("LIMIT %1 OFFSET %2").arg(limit).arg(offset);
}

QString SqlDialect::addToTotal(const QString &table, const QStringList &keyColumns, const QString &totalColumn) const
{
    QStringList columns;
    for (const QString &key : keyColumns)
        columns << Sql::checkedIdentifier(key);
    const QString total = Sql::checkedIdentifier(totalColumn);
    const QString name = Sql::checkedIdentifier(table);
    QStringList marks;
    for (int i = 0; i <= columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4) ON CONFLICT (%2) DO UPDATE SET %3 = %1.%3 + excluded.%3")
        .arg(name, columns.join(QStringLiteral(", ")), total, marks.join(QStringLiteral(", ")));
}

QString SqlDialect::escapeLikeText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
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
