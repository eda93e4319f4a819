/*
 * Turns the codes a clerk types into database records by running a one-row query on the connection
 * given at construction. Master records, business types and materials each have their own lookup.
 * Each lookup returns nothing for an empty code or a code with no matching row, and all of them
 * share the same row-to-record mapping.
 */
#include "documents/codelookup.h"

#include "data/databaseerror.h"
#include "data/sqlexec.h"

#include <QStringList>

namespace {

// The detail tables a document header may name.
const QStringList MasterTables = {QStringLiteral("ta_lb_gys"), QStringLiteral("ta_lb_kh"), QStringLiteral("ta_lb_ck"),
                                  QStringLiteral("ta_lb_bm"), QStringLiteral("ta_lb_zy"), QStringLiteral("ta_lb_wl")};

// Builds a Record from the row's FItemID, FNumber and FName columns, narrowing the integer id to
// int.
CodeLookup::Record recordOf(const Sql::Row &row)
{
    return {int(row.integer(QStringLiteral("FItemID"))), row.text(QStringLiteral("FNumber")),
            row.text(QStringLiteral("FName"))};
}

} // namespace

CodeLookup::CodeLookup(QSqlDatabase db)
    : m_db(std::move(db))
{
}

std::optional<CodeLookup::Record> CodeLookup::master(const QString &table, const QString &code) const
{
    // The table name goes into the SQL text rather than being bound, so only the listed tables
    // pass. The check ignores case, and an unlisted name throws DatabaseError before any query
    // runs.
    if (!MasterTables.contains(table, Qt::CaseInsensitive))
        throw DatabaseError(QStringLiteral("程序内部错误：不能在“%1”中查找代码。").arg(table));
    // An empty code answers nothing without touching the database.
    if (code.isEmpty())
        return std::nullopt;
    const std::optional<Sql::Row> row =
        Sql::firstRow(m_db, QStringLiteral("SELECT FItemID, FNumber, FName FROM %1 WHERE FNumber = ?").arg(table), {code});
    if (!row)
        return std::nullopt;
    return recordOf(*row);
}

std::optional<CodeLookup::Record> CodeLookup::businessType(int list, const QString &code) const
{
    if (code.isEmpty())
        return std::nullopt;
    // The code must match within the given list (flx): the same FNumber in another list is not
    // found.
    const std::optional<Sql::Row> row = Sql::firstRow(
        m_db, QStringLiteral("SELECT FItemID, FNumber, FName FROM CK_ywlx WHERE FNumber = ? AND flx = ?"), {code, list});
    if (!row)
        return std::nullopt;
    return recordOf(*row);
}

std::optional<CodeLookup::Material> CodeLookup::material(const QString &code) const
{
    if (code.isEmpty())
        return std::nullopt;
    // Besides the Record columns, the material query also reads spec (fgg) and unit (fdw) for the
    // grid's name, spec and unit cells.
    const std::optional<Sql::Row> row = Sql::firstRow(
        m_db, QStringLiteral("SELECT FItemID, FNumber, FName, fgg, fdw FROM ta_lb_wl WHERE FNumber = ?"), {code});
    if (!row)
        return std::nullopt;
    return Material{int(row->integer(QStringLiteral("FItemID"))), row->text(QStringLiteral("FNumber")),
                    row->text(QStringLiteral("FName")), row->text(QStringLiteral("fgg")), row->text(QStringLiteral("fdw"))};
}
