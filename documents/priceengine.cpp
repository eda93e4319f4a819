#include "documents/priceengine.h"

#include "data/databaseerror.h"
#include "data/numbertext.h"
#include "data/schemainfo.h"
#include "data/sqlexec.h"
#include "documents/documentsettingsstore.h"

#include <QSqlDriver>

#include <boost/multiprecision/cpp_int.hpp>

namespace {

using boost::multiprecision::int256_t;
using Outcome = PriceEngine::Suggestion::Outcome;

const QString MovingAverageMethod = QStringLiteral("移动加权平均法");

// Sums of stock movements are taken at four places, as the balances are.
constexpr int SumPlaces = 4;
constexpr int PricePlaces = 2;

// The movements of one material in one warehouse, by part: 1 receipts and
// issues stored in the warehouse, 2 transfers it received, 3 transfers it
// issued. Both must start from the material's lines (index FItemID,
// FInterID) and look only at their documents; starting from the
// warehouse's documents reads a hundred times more rows on a large company.
// SQLite takes that path by itself.
const QString MovementSums = QStringLiteral(
    "SELECT part, COUNT(*) AS movements, ROUND(SUM(qty), 4) AS fqty, ROUND(SUM(je), 4) AS je FROM ("
    " SELECT CASE WHEN d.ckfx <> 0 THEN 1 ELSE 2 END AS part,"
    "  e.FQty * (CASE WHEN d.ckfx <> 0 THEN d.ckfx ELSE 1 END) * b.FROB AS qty,"
    "  e.FQty * (CASE WHEN d.ckfx <> 0 THEN d.ckfx ELSE 1 END) * b.FROB * e.FPrice AS je"
    " FROM %1 e"
    " JOIN CK_StockBill b ON b.FInterID = e.FInterID"
    " JOIN CK_djsz d ON d.djtype = b.FTranType"
    " WHERE b.ckid = ?%2"
    " UNION ALL"
    " SELECT 3 AS part, e.FQty * b.FROB AS qty, e.FQty * b.FROB * e.FPrice AS je"
    " FROM %1 e"
    " JOIN CK_StockBill b ON b.FInterID = e.FInterID"
    " JOIN CK_djsz d ON d.djtype = b.FTranType AND d.ckfx = 0"
    " WHERE b.ykid = ?%2"
    ") m GROUP BY part");

// PostgreSQL, with generic plans for a prepared statement, may start from
// the documents: the material's lines are read first, once, as a
// materialised set.
const QString MaterialLinesFirst =
    QStringLiteral("WITH lines AS MATERIALIZED (SELECT FInterID, FQty, FPrice FROM CK_StockBillEntry WHERE FItemID = ?) ");

Decimal sumAt(const Sql::Row &row, const QString &column)
{
    return row.decimalOrZero(column).rounded(SumPlaces);
}

// value / quantity rounded half away from zero to `places`, exactly: going
// through the ten places of Decimal first could round a value just below
// a half up.
Decimal quotientRounded(const Decimal &value, const Decimal &quantity, int places)
{
    int256_t unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    const int256_t numerator = int256_t(value.scaled()) * unit;
    const int256_t denominator = int256_t(quantity.scaled());
    int256_t quotient = numerator / denominator;
    const int256_t remainder = numerator % denominator;
    if (remainder != 0) {
        const int256_t twice = 2 * (remainder < 0 ? -remainder : remainder);
        if (twice >= (denominator < 0 ? -denominator : denominator))
            quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    }
    int256_t scale = 1;
    for (int i = places; i < Decimal::Places; ++i)
        scale *= 10;
    return Decimal::fromScaled(static_cast<__int128>(quotient * scale));
}

// The name as the engine knows it, quoted. The schema declares every name
// without quotes, so PostgreSQL holds it in lower case and SQLite matches
// it without regard to case: the quoted lower-case form names the same
// object on both.
QString quoted(const QSqlDatabase &db, const QString &name)
{
    return db.driver()->escapeIdentifier(name.toLower(), QSqlDriver::TableName);
}

} // namespace

// A price source as the settings row and the catalogue name it.
struct PriceEngine::Source
{
    int id = 0;
    QString caption;
    QString table;
    QString priceColumn;
    QString itemColumn;

    QString missingMessage() const
    {
        return QStringLiteral("价格来源“%1”指向的表或字段不存在。").arg(caption.isEmpty() ? QString::number(id) : caption);
    }
};

PriceEngine::PriceEngine(QSqlDatabase db)
    : m_db(std::move(db))
{
}

PriceEngine::Suggestion PriceEngine::getprice(int kind, int itemId, int warehouseId, int fallbackWarehouseId) const
{
    return suggest(QStringLiteral("slly"), kind, itemId, warehouseId, fallbackWarehouseId);
}

PriceEngine::Suggestion PriceEngine::getcbprice(int kind, int itemId, int warehouseId, int fallbackWarehouseId) const
{
    return suggest(QStringLiteral("cbslly"), kind, itemId, warehouseId, fallbackWarehouseId);
}

PriceEngine::Suggestion PriceEngine::suggest(const QString &sourceColumn, int kind, int itemId, int warehouseId,
                                             int fallbackWarehouseId) const
{
    const std::optional<Sql::Row> row = Sql::firstRow(
        m_db,
        // The material's costing method comes along: one statement less per suggestion.
        QStringLiteral("SELECT a.%1 AS source, b.id AS catalogued, b.fname, b.lytable, b.lylbl, b.lywhere,"
                       " (SELECT fcbsf FROM ta_lb_wl WHERE FItemID = ?) AS costing"
                       " FROM CK_djsz a LEFT JOIN CK_djsjly b ON b.id = a.%1 WHERE a.djtype = ?")
            .arg(Sql::checkedIdentifier(sourceColumn)),
        {itemId, kind});
    if (!row)
        throw DatabaseError(QStringLiteral("单据类型 %1 没有价格设置。").arg(kind));

    Source source;
    source.id = int(row->integer(QStringLiteral("source")));
    if (source.id == DocumentSettingsStore::NoSource)
        return {Outcome::Price, QString()};
    if (source.id == DocumentSettingsStore::CostingMethod)
        return byCostingMethod(row->text(QStringLiteral("costing")), itemId, warehouseId, fallbackWarehouseId);
    if (row->isNull(QStringLiteral("catalogued")))
        throw DatabaseError(QStringLiteral("价格来源 %1 在价格来源目录中不存在。").arg(source.id));
    source.caption = row->text(QStringLiteral("fname")).trimmed();
    source.table = row->text(QStringLiteral("lytable")).trimmed();
    source.priceColumn = row->text(QStringLiteral("lylbl")).trimmed();
    source.itemColumn = row->text(QStringLiteral("lywhere")).trimmed();
    return {Outcome::Price, lookUp(source, itemId)};
}

QString PriceEngine::lookUp(const Source &source, int itemId) const
{
    // The catalogue is data: only a real table and its real columns may go
    // into the statement.
    try {
        for (const QString &name : {source.table, source.priceColumn, source.itemColumn})
            Sql::checkedIdentifier(name);
    } catch (const DatabaseError &) {
        throw DatabaseError(source.missingMessage());
    }
    if (!SchemaInfo::hasColumn(m_db, source.table, source.priceColumn)
        || !SchemaInfo::hasColumn(m_db, source.table, source.itemColumn))
        throw DatabaseError(source.missingMessage());

    const QVariant value = Sql::scalar(m_db,
                                       QStringLiteral("SELECT %1 AS jg FROM %2 WHERE %3 = ?")
                                           .arg(quoted(m_db, source.priceColumn), quoted(m_db, source.table),
                                                quoted(m_db, source.itemColumn)),
                                       {itemId});
    if (!value.isValid() || value.isNull())
        return QString();
    const std::optional<Decimal> price = Decimal::fromSql(value);
    if (!price)
        throw DatabaseError(QStringLiteral("价格来源“%1”的字段不是数值。").arg(source.caption));
    return NumberText::plain(*price);
}

PriceEngine::Suggestion PriceEngine::byCostingMethod(const QString &method, int itemId, int warehouseId,
                                                     int fallbackWarehouseId) const
{
    if (method != MovingAverageMethod)
        return {Outcome::NoChange, QString()};
    if (warehouseId == 0 && fallbackWarehouseId == 0)
        return {Outcome::NoWarehouse, QString()};

    Average average = movingAverage(itemId, warehouseId != 0 ? warehouseId : fallbackWarehouseId);
    if (warehouseId != 0 && average.movements == 0 && fallbackWarehouseId != 0)
        average = movingAverage(itemId, fallbackWarehouseId);
    if (average.quantity.isZero())
        return {Outcome::Price, QStringLiteral("0")};
    return {Outcome::Price,
            NumberText::priceSuggestion(quotientRounded(average.value, average.quantity, PricePlaces))};
}

PriceEngine::Average PriceEngine::movingAverage(int itemId, int warehouseId) const
{
    Average average;
    const bool sqlite = m_db.driverName() == QLatin1String("QSQLITE");
    const QString statement = sqlite ? MovementSums.arg(QStringLiteral("CK_StockBillEntry"), QStringLiteral(" AND e.FItemID = ?"))
                                     : MaterialLinesFirst + MovementSums.arg(QStringLiteral("lines"), QString());
    const QVariantList values = sqlite ? QVariantList{warehouseId, itemId, warehouseId, itemId}
                                       : QVariantList{itemId, warehouseId, warehouseId};
    for (const Sql::Row &row : Sql::rows(m_db, statement, values)) {
        const Decimal quantity = sumAt(row, QStringLiteral("fqty"));
        const Decimal value = sumAt(row, QStringLiteral("je"));
        const bool issued = row.integer(QStringLiteral("part")) == 3;
        average.quantity += issued ? -quantity : quantity;
        average.value += issued ? -value : value;
        average.movements += int(row.integer(QStringLiteral("movements")));
    }
    return average;
}
