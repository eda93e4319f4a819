/*
 * Reads, adds, renames and deletes the entries of the CK_ywlx business type lists, where Flx ties
 * each row to its list. A save first runs emptyRefusal on the trimmed code and name, then
 * codeTaken checks the code within the same list, and only then writes the row. If the database
 * still reports a unique violation on (Flx, FNumber) during the write, that error becomes the same
 * duplicate-code refusal instead of propagating. isUsed maps a list to its document kind and
 * header column before it searches CK_StockBill.
 */
#include "masterdata/businesstypestore.h"

#include "data/databaseerror.h"
#include "data/keyallocator.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

namespace {

const QString Table = QStringLiteral("CK_ywlx");

// The message is not empty, so saved() is false, and id stays 0.
BusinessTypeSaveResult refused(const QString &message)
{
    BusinessTypeSaveResult result;
    result.message = message;
    return result;
}

const QString DuplicateCode = QStringLiteral("代码重复");

} // namespace

BusinessTypeStore::BusinessTypeStore(QSqlDatabase db) : m_db(std::move(db)) {}

QList<int> BusinessTypeStore::allLists()
{
    // isKnownList checks against this same list, so a list added here becomes known at once.
    // documentKindOfList and isWayList still need their own cases for it.
    return {1, 2, 3, 4, 11, 12, 21};
}

bool BusinessTypeStore::isKnownList(int list)
{
    return allLists().contains(list);
}

std::optional<int> BusinessTypeStore::documentKindOfList(int list)
{
    // Example: list 4 gives kind 31, and isWayList(4) is true, so isUsed searches the xsfs column
    // of kind-31 documents.
    switch (list) {
    case 1:
    case 2:
        return 30; // sales issue
    case 3:
    case 4:
        return 31; // production requisition
    case 11:
    case 12:
        return 41; // other issue
    case 21:
        return 21; // transfer
    default:
        return std::nullopt;
    }
}

bool BusinessTypeStore::isWayList(int list)
{
    return list == 2 || list == 4 || list == 12;
}

QList<BusinessType> BusinessTypeStore::types(int list) const
{
    // Sorted by the sort key the database's dialect gives for FNumber, with FItemID breaking ties
    // between equal keys.
    const QString text = QStringLiteral("SELECT FItemID, FNumber, FName, Flx FROM CK_ywlx WHERE Flx = ? ORDER BY %1, FItemID")
                             .arg(SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber")));
    QList<BusinessType> types;
    for (const Sql::Row &row : Sql::rows(m_db, text, {list}))
        types.append({int(row.integer(QStringLiteral("FItemID"))), row.text(QStringLiteral("FNumber")),
                      row.text(QStringLiteral("FName")), int(row.integer(QStringLiteral("Flx")))});
    return types;
}

std::optional<BusinessTypeSaveResult> BusinessTypeStore::emptyRefusal(const QString &number, const QString &name)
{
    if (number.trimmed().isEmpty())
        return refused(QStringLiteral("代码不为空！"));
    if (name.trimmed().isEmpty())
        return refused(QStringLiteral("名称不为空！"));
    return std::nullopt;
}

BusinessTypeSaveResult BusinessTypeStore::add(int list, const QString &number, const QString &name) const
{
    if (const auto refusal = emptyRefusal(number, name))
        return *refusal;
    // The code is checked trimmed, the same way it is stored. nullopt means no row is excluded
    // from the check.
    if (codeTaken(list, number.trimmed(), std::nullopt))
        return refused(DuplicateCode);
    BusinessTypeSaveResult result;
    try {
        // KeyAllocator supplies the new FItemID to the lambda, which writes the trimmed code and
        // name. The value insertWithNewKey returns becomes the result's id.
        result.id = KeyAllocator::insertWithNewKey(m_db, Table, QStringLiteral("FItemID"), [&](int key) {
            Sql::insert(m_db, Table,
                        {{QStringLiteral("FItemID"), key},
                         {QStringLiteral("FNumber"), number.trimmed()},
                         {QStringLiteral("FName"), name.trimmed()},
                         {QStringLiteral("Flx"), list}});
        });
    } catch (const DatabaseError &error) {
        // Only a unique violation on the list/code pair becomes a refusal; any other database
        // error is rethrown to the caller.
        if (isDuplicateCode(error))
            return refused(DuplicateCode);
        throw;
    }
    return result;
}

BusinessTypeSaveResult BusinessTypeStore::change(int id, int list, const QString &number, const QString &name) const
{
    if (const auto refusal = emptyRefusal(number, name))
        return *refusal;
    // Passing the entry's own id excludes it, so saving an entry with its code unchanged is not a
    // duplicate. The list only scopes this check, because the UPDATE never touches Flx.
    if (codeTaken(list, number.trimmed(), id))
        return refused(DuplicateCode);
    try {
        Sql::update(m_db, Table, {{QStringLiteral("FNumber"), number.trimmed()}, {QStringLiteral("FName"), name.trimmed()}},
                    QStringLiteral("FItemID = ?"), {id});
    } catch (const DatabaseError &error) {
        if (isDuplicateCode(error))
            return refused(DuplicateCode);
        throw;
    }
    BusinessTypeSaveResult result;
    result.id = id;
    return result;
}

bool BusinessTypeStore::isUsed(int list, int id) const
{
    const std::optional<int> kind = documentKindOfList(list);
    // A list with no document kind cannot be referred to by any document, so this returns false.
    if (!kind)
        return false;
    // Example: list 12 maps to kind 41 and column xsfs, while list 11 maps to kind 41 and column
    // xslx.
    const QString column = isWayList(list) ? QStringLiteral("xsfs") : QStringLiteral("xslx");
    return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_StockBill WHERE FTranType = ? AND %1 = ?").arg(column),
                       {*kind, id});
}

void BusinessTypeStore::remove(int id) const
{
    // Deletes by id alone. It does not consult isUsed or the list.
    Sql::exec(m_db, QStringLiteral("DELETE FROM CK_ywlx WHERE FItemID = ?"), {id});
}

bool BusinessTypeStore::codeTaken(int list, const QString &number, std::optional<int> ownId) const
{
    if (ownId)
        return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_ywlx WHERE FNumber = ? AND Flx = ? AND FItemID <> ?"),
                           {number, list, *ownId});
    return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_ywlx WHERE FNumber = ? AND Flx = ?"), {number, list});
}

bool BusinessTypeStore::isDuplicateCode(const DatabaseError &error)
{
    // Recognised only when the violation is on CK_ywlx's Flx and FNumber together.
    return error.isUniqueViolationOn(Table, {QStringLiteral("Flx"), QStringLiteral("FNumber")});
}
