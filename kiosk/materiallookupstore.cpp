/*
 * Builds and runs the SQL for the material look-up. condition and values supply the shared
 * FROM/WHERE text and its bound values to every query, so count and read agree on which rows
 * match. read adds an optional key condition and sorts by the dialect's code key, then by item id.
 * It reads backwards for pages that end at a key or at the end of the result, then reverses those
 * rows into ascending order. firstRows, rowsBeside and lastRows number the returned rows by their
 * position in the whole result.
 */
#include "kiosk/materiallookupstore.h"

#include "data/decimal.h"
#include "data/numbertext.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

#include <algorithm>

namespace {
// Bound as the first value of every query's condition; only items of this class are searched.
constexpr int MaterialClass = 6;
}

MaterialLookupStore::MaterialLookupStore(QSqlDatabase db)
    : m_db(db)
{
}

QString MaterialLookupStore::condition(LookupMode mode, const QString &text) const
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
    // %1 is the dialect's literal for true, %2 the searched column, %3 the case-insensitive match
    // the dialect picks for the text, and %4 the escape clause that makes escapeLikeText's escapes
    // take effect.
    return QStringLiteral(" FROM ta_Item t1 LEFT JOIN ta_lb_wl t3 ON t1.FItemID = t3.FItemID"
                          " WHERE t1.FItemClassID = ? AND t1.FDetail = %1 AND %2 %3 ?%4")
        .arg(dialect.boolLiteral(true), column, dialect.caseInsensitiveLike(text), SqlDialect::likeEscapeClause());
}

QVariantList MaterialLookupStore::values(const QString &text) const
{
    // The escaped text is wrapped in '%' so it matches anywhere in the column; the values follow
    // the order of the two ? in condition.
    return {MaterialClass, QStringLiteral("%") + SqlDialect::escapeLikeText(text) + QStringLiteral("%")};
}

int MaterialLookupStore::count(LookupMode mode, const QString &text) const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT COUNT(*)") + condition(mode, text), values(text)).toInt();
}

QList<MaterialRow> MaterialLookupStore::read(LookupMode mode, const QString &text, const QString &keyCondition,
                                             const QVariantList &keyValues, bool backwards, int rows) const
{
    const QString key = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("t1.FNumber"));
    // %2 adds DESC to both sort columns, so a backward read walks exactly the reverse of the
    // forward order. The LIMIT is kept at 0 or more, so a negative count reads nothing.
    const QString direction = backwards ? QStringLiteral(" DESC") : QString();
    // Sql::rows reads numbers as the engine's exact text (QSql::HighPrecision),
    // so a price never passes through a double on PostgreSQL.
    const Sql::Rows found = Sql::rows(
        m_db,
        QStringLiteral("SELECT t1.FNumber, t1.FName, t3.fgg, t3.LSPrice, %1 AS sortcode, t1.FItemID").arg(key)
            + condition(mode, text) + keyCondition
            + QStringLiteral(" ORDER BY %1%2, t1.FItemID%2 LIMIT %3").arg(key, direction).arg(std::max(0, rows)),
        values(text) + keyValues);
    QList<MaterialRow> result;
    for (const Sql::Row &row : found) {
        // The position is left at 0 here; numberedFrom fills it in.
        MaterialRow material{0, row.text(QStringLiteral("FNumber")), row.text(QStringLiteral("FName")),
                             row.text(QStringLiteral("fgg")), formatPrice(row.value(QStringLiteral("LSPrice"))),
                             LookupKey{row.text(QStringLiteral("sortcode")), int(row.integer(QStringLiteral("FItemID")))}};
        result.append(material);
    }
    // Backward reads arrive nearest-the-key first; reversing them means every caller gets
    // ascending order.
    if (backwards)
        std::reverse(result.begin(), result.end());
    return result;
}

namespace {

QList<MaterialRow> numberedFrom(QList<MaterialRow> rows, int firstPosition)
{
    for (MaterialRow &row : rows)
        row.position = firstPosition++;
    return rows;
}

} // namespace

QList<MaterialRow> MaterialLookupStore::firstRows(LookupMode mode, const QString &text, int rows) const
{
    return numberedFrom(read(mode, text, QString(), {}, false, rows), 1);
}

QList<MaterialRow> MaterialLookupStore::rowsBeside(LookupMode mode, const QString &text, const LookupKey &key,
                                                   Direction direction, int firstPosition, int rows) const
{
    const QString sortKey = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("t1.FNumber"));
    // The plain bound on the code beside the row value lets both planners
    // start the index scan at the key.
    const QString compare = direction == Direction::After ? QStringLiteral(">") : QStringLiteral("<");
    // Stepping after the key ('A10', 7) gives "key >= ? AND (key, t1.FItemID) > (?, ?)" with the
    // values 'A10', 'A10', 7. That matches rows with a later code, or with code 'A10' and an id
    // above 7.
    const QString condition = QStringLiteral(" AND %1 %2= ? AND (%1, t1.FItemID) %2 (?, ?)").arg(sortKey, compare);
    // A Before read runs backwards from the key, so the LIMIT takes the rows nearest to it.
    return numberedFrom(read(mode, text, condition, {key.code, key.code, key.itemId}, direction == Direction::Before, rows),
                        firstPosition);
}

QList<MaterialRow> MaterialLookupStore::lastRows(LookupMode mode, const QString &text, int total, int rows) const
{
    const QList<MaterialRow> found = read(mode, text, QString(), {}, true, rows);
    // Positions count back from the total: 5 rows found with a total of 25 are numbered 21 to 25.
    return numberedFrom(found, total - int(found.size()) + 1);
}

MaterialPage MaterialLookupStore::search(LookupMode mode, const QString &text) const
{
    MaterialPage result;
    result.total = count(mode, text);
    // When nothing matches, no page is read and rows stay empty.
    if (result.total > 0)
        result.rows = firstRows(mode, text);
    return result;
}

QString MaterialLookupStore::formatPrice(const QVariant &price)
{
    // When Decimal::fromSql gives no value, the price is empty text.
    const std::optional<Decimal> value = Decimal::fromSql(price);
    return value ? NumberText::plain(*value) : QString();
}
