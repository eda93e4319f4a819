#include "kiosk/materiallookupstore.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"

#include <QRegularExpression>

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
    QSqlQuery query = Sql::exec(m_db,
                                QStringLiteral("SELECT t1.FNumber, t1.FName, t3.fgg, t3.LSPrice") + condition(mode)
                                    + QStringLiteral(" ORDER BY t1.FNumber ") + dialect.limitOffset(PageSize, offset),
                                values(text));
    QList<MaterialRow> result;
    int position = offset;
    while (query.next()) {
        result.append({++position, query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                       formatPrice(query.value(3))});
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

namespace {

// Rounds a plain decimal text ("12.345", "-0.125") to two places, halves away
// from zero, in decimal so that 1.005 becomes 1.01 as a shopper expects.
QString roundedMoney(const QString &text)
{
    QString digits = text.trimmed();
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString fraction = digits.section(QLatin1Char('.'), 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    fraction = fraction.leftJustified(3, QLatin1Char('0'));
    QString kept = whole + fraction.left(2);
    if (fraction.at(2) >= QLatin1Char('5')) {
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9'))
            kept[i--] = QLatin1Char('0');
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    QString result = kept.left(kept.size() - 2);
    result.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
    result += QLatin1Char('.') + kept.right(2);
    const bool zero = !result.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative && !zero ? QLatin1Char('-') + result : result;
}

} // namespace

QString MaterialLookupStore::formatPrice(const QVariant &price)
{
    if (price.isNull() || !price.isValid())
        return QString();
    // Both engines hand the value over as its shortest decimal text.
    const QString text = price.toString().trimmed();
    if (text.isEmpty())
        return QString();
    static const QRegularExpression plain(QStringLiteral("^[+-]?\\d*(\\.\\d*)?$"));
    if (plain.match(text).hasMatch() && text.contains(QRegularExpression(QStringLiteral("\\d"))))
        return roundedMoney(text);
    bool ok = false;
    const double value = price.toDouble(&ok);
    return ok ? QString::number(value, 'f', 2) : text;
}
