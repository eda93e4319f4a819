#include "kiosk/materiallookupstore.h"

#include "data/decimal.h"
#include "data/numbertext.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

namespace {
constexpr int MaterialClass = 6;
}

MaterialLookupStore::MaterialLookupStore(QSqlDatabase db)
    : m_db(db)
{
}

QString MaterialLookupStore::condition(LookupMode mode) const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    QString column;
    switch (mode) {
    case LookupMode::Code:
        column = QStringLiteral("t1.FNumber");
        break;
    case LookupMode::Name:
        column = QStringLiteral("t1.FName");
        break;
    case LookupMode::Model:
        column = QStringLiteral("t3.fgg");
        break;
    }
    return QStringLiteral(" FROM ta_Item t1 LEFT JOIN ta_lb_wl t3 ON t1.FItemID = t3.FItemID"
                          " WHERE t1.FItemClassID = ? AND t1.FDetail = %1 AND %2 %3 ?%4")
        .arg(dialect.boolLiteral(true), column, dialect.caseInsensitiveLike(), SqlDialect::likeEscapeClause());
}

QVariantList MaterialLookupStore::values(const QString &text) const
{
    return {MaterialClass, QStringLiteral("%") + SqlDialect::escapeLikeText(text) + QStringLiteral("%")};
}

int MaterialLookupStore::count(LookupMode mode, const QString &text) const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT COUNT(*)") + condition(mode), values(text)).toInt();
}

QList<MaterialRow> MaterialLookupStore::rows(LookupMode mode, const QString &text, int page) const
{
    const int offset = (qMax(1, page) - 1) * PageSize;
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    // Sql::rows reads numbers as the engine's exact text (QSql::HighPrecision),
    // so a price never passes through a double on PostgreSQL.
    const Sql::Rows found =
        Sql::rows(m_db,
                  QStringLiteral("SELECT t1.FNumber, t1.FName, t3.fgg, t3.LSPrice") + condition(mode)
                      + QStringLiteral(" ORDER BY %1, t1.FItemID ").arg(dialect.codeKey(QStringLiteral("t1.FNumber")))
                      + dialect.limitOffset(PageSize, offset),
                  values(text));
    QList<MaterialRow> result;
    int position = offset;
    for (const Sql::Row &row : found) {
        result.append({++position, row.text(QStringLiteral("FNumber")), row.text(QStringLiteral("FName")),
                       row.text(QStringLiteral("fgg")), formatPrice(row.value(QStringLiteral("LSPrice")))});
    }
    return result;
}

MaterialPage MaterialLookupStore::page(LookupMode mode, const QString &text, int page) const
{
    MaterialPage result;
    result.total = count(mode, text);
    if (result.total > (qMax(1, page) - 1) * PageSize)
        result.rows = rows(mode, text, page);
    return result;
}

QString MaterialLookupStore::formatPrice(const QVariant &price)
{
    const std::optional<Decimal> value = Decimal::fromSql(price);
    return value ? NumberText::plain(*value) : QString();
}
