#include "masterdata/columnlimits.h"

#include "data/sqlexec.h"

#include <QRegularExpression>

ColumnLimits::ColumnLimits(const QSqlDatabase &db, const QString &table)
{
    if (db.driverName() == QLatin1String("QPSQL")) {
        const Sql::Rows rows = Sql::rows(
            db,
            QStringLiteral("SELECT column_name, character_maximum_length, numeric_precision, numeric_scale "
                           "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ?"),
            {table.toLower()});
        for (const Sql::Row &row : rows) {
            Limit limit;
            limit.textLength = int(row.integer(QStringLiteral("character_maximum_length")));
            // Set only when both precision and scale are present. Example: numeric(12,2) gives 12
            // − 2 = 10 integer digits.
            if (!row.isNull(QStringLiteral("numeric_precision")) && !row.isNull(QStringLiteral("numeric_scale")))
                limit.integerDigits =
                    int(row.integer(QStringLiteral("numeric_precision")) - row.integer(QStringLiteral("numeric_scale")));
            m_limits.insert(row.text(QStringLiteral("column_name")).toLower(), limit);
        }
        return;
    }

    // Takes n from VARCHAR(n), CHARACTER VARYING(n) or CHAR(n) at the start of the declared type.
    // Example: "varchar(40)" gives 40.
    static const QRegularExpression text(QStringLiteral("^\\s*(?:VARCHAR|CHARACTER VARYING|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The scale is optional. With no scale, captured(2) is empty and toInt gives 0, so DECIMAL(10)
    // allows 10 integer digits.
    static const QRegularExpression number(
        QStringLiteral("^\\s*(?:NUMERIC|DECIMAL)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const Sql::Rows rows = Sql::rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(Sql::checkedIdentifier(table)));
    for (const Sql::Row &row : rows) {
        const QString declared = row.text(QStringLiteral("type"));
        Limit limit;
        if (const QRegularExpressionMatch match = text.match(declared); match.hasMatch())
            limit.textLength = match.captured(1).toInt();
        if (const QRegularExpressionMatch match = number.match(declared); match.hasMatch())
            limit.integerDigits = match.captured(1).toInt() - match.captured(2).toInt();
        m_limits.insert(row.text(QStringLiteral("name")).toLower(), limit);
    }
}

int ColumnLimits::textLength(const QString &column) const
{
    // Lower-cased to match the keys. An unknown column gets the default-constructed Limit's value.
    return m_limits.value(column.toLower()).textLength;
}

int ColumnLimits::integerDigits(const QString &column) const
{
    return m_limits.value(column.toLower(), Limit()).integerDigits;
}
