/*
 * Loads the ta_lbl rows that describe one detail table's columns once, in the constructor, ordered
 * by lnames. Lookups by caption or name are then answered from that cached list. writeWidth writes
 * a width both to ta_lbl and to the cache. valueSource reads a drop-down list's registry row from
 * ta_lb and, depending on its bh number, fetches the values either from a table the registry names
 * or from the detail records of one ta_Item class.
 */
#include "masterdata/columncatalogue.h"

#include "data/schemainfo.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

namespace {

// A bh at or above this means the values live in the table whose name is in bm.
constexpr int FirstTableList = 90;

// The sjly value that marks a yes/no column, compared without regard to case.
const QString YesNoSource = QStringLiteral("ta_llsx");

} // namespace

bool CatalogueColumn::isNumber() const
{
    const QString lowered = type.trimmed().toLower();
    // Only decimal and money count. The type is trimmed and lower-cased first, so "Money " also
    // counts.
    return lowered == QLatin1String("decimal") || lowered == QLatin1String("money");
}

bool CatalogueColumn::isYesNo() const
{
    return valueSource.compare(YesNoSource, Qt::CaseInsensitive) == 0;
}

ColumnCatalogue::ColumnCatalogue(QSqlDatabase db, const QString &detailTable)
    : m_db(db)
    , m_table(detailTable)
{
    const Sql::Rows rows = Sql::rows(
        m_db, QStringLiteral("SELECT lnames, lname, blmc, bllx, sjly, width FROM ta_lbl WHERE bmc = ? ORDER BY lnames"),
        {detailTable});
    for (const Sql::Row &row : rows) {
        CatalogueColumn column;
        column.position = int(row.integer(QStringLiteral("lnames")));
        // Text fields are trimmed here, so the lookups below compare against trimmed values.
        column.name = row.text(QStringLiteral("lname")).trimmed();
        column.caption = row.text(QStringLiteral("blmc")).trimmed();
        column.type = row.text(QStringLiteral("bllx")).trimmed();
        column.valueSource = row.text(QStringLiteral("sjly")).trimmed();
        column.width = int(row.integer(QStringLiteral("width")));
        m_columns << column;
    }
}

QList<CatalogueColumn> ColumnCatalogue::detailColumns() const
{
    QList<CatalogueColumn> detail;
    for (const CatalogueColumn &column : m_columns) {
        if (column.isDetailColumn())
            detail << column;
    }
    return detail;
}

std::optional<CatalogueColumn> ColumnCatalogue::byCaption(const QString &caption) const
{
    const QString wanted = caption.trimmed();
    for (const CatalogueColumn &column : m_columns) {
        // Exact, case-sensitive match after trimming the argument; the first column with that
        // caption wins.
        if (column.caption == wanted)
            return column;
    }
    return std::nullopt;
}

std::optional<CatalogueColumn> ColumnCatalogue::byName(const QString &name) const
{
    for (const CatalogueColumn &column : m_columns) {
        // Case-insensitive match on the trimmed argument; the first match wins.
        if (column.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return column;
    }
    return std::nullopt;
}

void ColumnCatalogue::writeWidth(const QString &column, int width)
{
    // Resolving through byName lets a caller pass the name in any case. The UPDATE and the cache
    // loop then use the stored spelling. An unknown name is written as given and changes no cached
    // entry.
    std::optional<CatalogueColumn> known = byName(column);
    const QString storedName = known ? known->name : column;
    Sql::exec(m_db, QStringLiteral("UPDATE ta_lbl SET width = ? WHERE bmc = ? AND lname = ?"), {width, m_table, storedName});
    for (CatalogueColumn &entry : m_columns) {
        if (entry.name == storedName)
            entry.width = width;
    }
}

std::optional<ValueSourceList> ColumnCatalogue::valueSource(const QSqlDatabase &db, const QString &key)
{
    const std::optional<Sql::Row> row =
        Sql::firstRow(db, QStringLiteral("SELECT bh, bm, bname FROM ta_lb WHERE bm = ?"), {key.trimmed()});
    if (!row)
        return std::nullopt;

    ValueSourceList list;
    list.key = row->text(QStringLiteral("bm")).trimmed();
    list.listNumber = int(row->integer(QStringLiteral("bh")));
    list.caption = row->text(QStringLiteral("bname")).trimmed();

    Sql::Rows values;
    // Example: bh 95 reads Fname from the table named by bm, while bh 5 reads the detail ta_Item
    // records with FItemClassID 5.
    if (list.listNumber >= FirstTableList) {
        // The table name comes from the registry: accept it only when it is a
        // plain identifier of a table that really has the list column.
        const QString table = Sql::checkedIdentifier(list.key);
        // When the named table lacks Fname, the list still comes back with its key, number and
        // caption, but with no values.
        if (!SchemaInfo::hasColumn(db, table, QStringLiteral("Fname")))
            return list;
        // Ordered by xs only when the table has that column; otherwise the order is whatever the
        // database returns.
        const QString order = SchemaInfo::hasColumn(db, table, QStringLiteral("xs")) ? QStringLiteral(" ORDER BY xs") : QString();
        values = Sql::rows(db, QStringLiteral("SELECT Fname FROM %1%2").arg(table, order));
    } else {
        // Only detail records (FDetail true) are taken, sorted by the dialect's code key for
        // FNumber.
        values = Sql::rows(db,
                           QStringLiteral("SELECT FName FROM ta_Item WHERE FItemClassID = ? AND FDetail = ? ORDER BY %1")
                               .arg(SqlDialect::forDatabase(db).codeKey(QStringLiteral("FNumber"))),
                           {list.listNumber, true});
    }
    for (const Sql::Row &value : values)
        list.values << value.text(QStringLiteral("Fname")).trimmed();
    return list;
}

QStringList ColumnCatalogue::valueSourceValues(const QSqlDatabase &db, const QString &key)
{
    const std::optional<ValueSourceList> list = valueSource(db, key);
    // An unknown key gives an empty list, which looks the same as a known list with no values.
    return list ? list->values : QStringList();
}
