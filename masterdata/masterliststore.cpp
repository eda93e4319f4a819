/*
 * Builds KeysetQuery statements for the lazy grid over ta_Item joined to the class's detail table.
 * base() fixes the select list, the join, the keyset order (code key, then FItemID) and the class
 * condition; wholeClass, group and search each start from it and add conditions, so every list
 * shares the layout columnNames describes. rowOf takes a finished list and finds a record's
 * position by counting the rows that sort before it. Schema lookups decide per column whether it
 * can be read, and a column missing from its table is selected as NULL.
 */
#include "masterdata/masterliststore.h"

#include "data/schemainfo.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

namespace {

const QString ItemTable = QStringLiteral("ta_Item");

} // namespace

MasterListStore::MasterListStore(QSqlDatabase db, const MasterClass &masterClass, const ColumnCatalogue &catalogue)
    : m_db(std::move(db)), m_class(masterClass), m_catalogue(catalogue)
{
}

// Must name the columns in the same order base() selects them, since the grid reads cells by these
// positions and names.
QStringList MasterListStore::columnNames() const
{
    QStringList names{QStringLiteral("FItemID"), QStringLiteral("FDetail")};
    for (const CatalogueColumn &column : m_catalogue.columns())
        names << column.name;
    return names;
}

// Detail-table columns are read from alias t2 and ta_Item columns from t1; the column is checked
// against the schema first, so a catalogue entry with no real column yields an empty reference.
QString MasterListStore::columnReference(const CatalogueColumn &column) const
{
    const QString table = column.isDetailColumn() ? m_class.detailTable : ItemTable;
    if (!SchemaInfo::hasColumn(m_db, table, column.name))
        return QString();
    return (column.isDetailColumn() ? QStringLiteral("t2.") : QStringLiteral("t1.")) + Sql::checkedIdentifier(column.name);
}

KeysetQuery MasterListStore::base() const
{
    QStringList select{QStringLiteral("t1.FItemID"), QStringLiteral("t1.FDetail")};
    for (const CatalogueColumn &column : m_catalogue.columns()) {
        // A missing column keeps its place as NULL, so the positions of the columns after it do
        // not shift.
        const QString reference = columnReference(column);
        select << (reference.isEmpty() ? QStringLiteral("NULL") : reference);
    }
    // Lists run in code order as the trees do (SqlDialect::codeKey): a server
    // collation for a language would put 010 between 01 and 01.001. The key
    // is a column of its own, so that the list can be read in chunks by it.
    KeysetQuery query(select.join(QStringLiteral(", ")),
                      QStringLiteral("(SELECT i.*, %1 AS FCodeKey FROM ta_Item i) t1 LEFT JOIN %2 t2 ON t1.FItemID = t2.FItemID")
                          .arg(SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("i.FNumber")),
                               Sql::checkedIdentifier(m_class.detailTable)),
                      {QStringLiteral("t1.FCodeKey"), QStringLiteral("t1.FItemID")}, columnNames());
    // Every list is confined to this class; the LEFT JOIN keeps groups, which have no detail row,
    // with NULL detail columns.
    query.addCondition(QStringLiteral("t1.FItemClassID = ?"), {m_class.classId});
    return query;
}

KeysetQuery MasterListStore::wholeClass() const
{
    return base();
}

KeysetQuery MasterListStore::group(int groupId) const
{
    // An unknown groupId gives an empty number, so the pattern becomes just ".%" and the equality
    // compares with an empty code.
    const QString number = numberOf(groupId);
    KeysetQuery query = base();
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    // LIKE wildcards in the code are escaped so a % or _ in a code matches only itself; group 01
    // gives the pattern 01.% plus the exact code 01.
    query.addCondition(QStringLiteral("(t1.FNumber %1 ?%2 OR t1.FNumber = ?)")
                           .arg(dialect.caseInsensitiveLike(), SqlDialect::likeEscapeClause()),
                       {SqlDialect::escapeLikeText(number) + QStringLiteral(".%"), number});
    return query;
}

std::optional<KeysetQuery> MasterListStore::search(const QString &caption, const QString &text) const
{
    const std::optional<CatalogueColumn> column = m_catalogue.byCaption(caption);
    if (!column)
        return std::nullopt;
    KeysetQuery query = base();
    const QString wanted = text.trimmed();
    // The text is trimmed first, so whitespace alone also lists the whole class.
    if (wanted.isEmpty())
        return query;

    const QString reference = columnReference(*column);
    // A caption whose column is missing from its table can match nothing, so the list is forced
    // empty instead of the statement failing on an unknown column.
    if (reference.isEmpty()) {
        query.addCondition(QStringLiteral("1 = 0"));
        return query;
    }

    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    const SchemaInfo::Kind kind =
        SchemaInfo::column(m_db, column->isDetailColumn() ? m_class.detailTable : ItemTable, column->name).kind;
    if (column->isYesNo() || kind == SchemaInfo::Kind::Boolean) {
        // A yes/no column reads 是 or 否 (no value reads 否): the text matches the caption it is part of.
        const bool yes = SqlDialect::yesNoCaption(true).contains(wanted);
        const bool no = SqlDialect::yesNoCaption(false).contains(wanted);
        // Text that is part of both captions matches every row, so no filter is added; the no
        // branch also accepts NULL because a missing value reads as no, and text in neither
        // caption empties the list.
        if (yes && no)
            return query;
        if (yes)
            query.addCondition(reference + QStringLiteral(" = ?"), {true});
        else if (no)
            query.addCondition(QStringLiteral("(%1 = ? OR %1 IS NULL)").arg(reference), {false});
        else
            query.addCondition(QStringLiteral("1 = 0"));
        return query;
    }

    // Numeric columns are searched as text, so 12 finds 112.5; the pattern wraps the escaped text
    // in % on both sides.
    const bool number = column->isNumber() || kind == SchemaInfo::Kind::Decimal || kind == SchemaInfo::Kind::Integer;
    const QString searched = number ? dialect.asText(reference) : reference;
    query.addCondition(QStringLiteral("%1 %2 ?%3").arg(searched, dialect.caseInsensitiveLike(wanted), SqlDialect::likeEscapeClause()),
                       {QStringLiteral("%") + SqlDialect::escapeLikeText(wanted) + QStringLiteral("%")});
    return query;
}

// Returns -1 when the record or its code key is missing. Otherwise it counts the rows that sort
// strictly before (code key, FItemID): with rows keyed (a,3), (b,1), (b,7), record 7 has code key
// b and two rows before it, so its row is 2.
int MasterListStore::rowOf(const KeysetQuery &list, int itemId) const
{
    const QVariant codeKey = Sql::scalar(
        m_db, QStringLiteral("SELECT %1 FROM ta_Item WHERE FItemID = ?").arg(SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber"))),
        {itemId});
    if (!codeKey.isValid() || codeKey.isNull())
        return -1;
    KeysetQuery listed = list;
    listed.addCondition(QStringLiteral("t1.FItemID = ?"), {itemId});
    const KeysetQuery::Statement present = listed.countStatement();
    // Without this check a record outside the list would still get a count and look present.
    if (Sql::scalar(m_db, present.text, present.values).toInt() == 0)
        return -1;

    KeysetQuery before = list;
    before.addCondition(QStringLiteral("(t1.FCodeKey, t1.FItemID) < (?, ?)"), {codeKey.toString(), itemId});
    const KeysetQuery::Statement count = before.countStatement();
    return Sql::scalar(m_db, count.text, count.values).toInt();
}

QString MasterListStore::numberOf(int itemId) const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT FNumber FROM ta_Item WHERE FItemID = ?"), {itemId}).toString();
}
