/*
 * Reads and writes the shelf rows of CK_ckhj through the Sql helpers, with the mapping from table
 * columns to Shelf fields kept in shelfOf. Each call uses the database handle given at
 * construction.
 */
#include "masterdata/shelfstore.h"

#include "data/keyallocator.h"
#include "data/sqlexec.h"

namespace {

const QString Table = QStringLiteral("CK_ckhj");

Shelf shelfOf(const Sql::Row &row)
{
    Shelf shelf;
    // The row, col and hjzt columns become tiers, positions and state.
    shelf.id = int(row.integer(QStringLiteral("ID")));
    shelf.name = row.text(QStringLiteral("name"));
    shelf.warehouseId = int(row.integer(QStringLiteral("ckid")));
    shelf.tiers = int(row.integer(QStringLiteral("row")));
    shelf.positions = int(row.integer(QStringLiteral("col")));
    shelf.state = int(row.integer(QStringLiteral("hjzt")));
    return shelf;
}

} // namespace

ShelfStore::ShelfStore(QSqlDatabase db) : m_db(std::move(db)) {}

QList<Shelf> ShelfStore::shelves(int warehouseId) const
{
    QList<Shelf> shelves;
    // Only the given warehouse's shelves, ordered by key.
    for (const Sql::Row &row : Sql::rows(m_db, QStringLiteral("SELECT * FROM CK_ckhj WHERE ckid = ? ORDER BY ID"), {warehouseId}))
        shelves.append(shelfOf(row));
    return shelves;
}

std::optional<Shelf> ShelfStore::shelf(int id) const
{
    if (const auto row = Sql::firstRow(m_db, QStringLiteral("SELECT * FROM CK_ckhj WHERE ID = ?"), {id}))
        return shelfOf(*row);
    return std::nullopt;
}

Shelf ShelfStore::add(int warehouseId, const QString &name, int tiers, int positions) const
{
    Shelf shelf;
    // The trimmed name is both stored and returned, so the caller sees what was written.
    shelf.name = name.trimmed();
    shelf.warehouseId = warehouseId;
    shelf.tiers = tiers;
    shelf.positions = positions;
    // The allocator hands a key to the insert and returns it, so the returned shelf carries the
    // stored ID.
    shelf.id = KeyAllocator::insertWithNewKey(m_db, Table, QStringLiteral("ID"), [&](int key) {
        Sql::insert(m_db, Table,
                    {{QStringLiteral("ID"), key},
                     {QStringLiteral("name"), shelf.name},
                     {QStringLiteral("ckid"), warehouseId},
                     {QStringLiteral("row"), tiers},
                     {QStringLiteral("col"), positions},
                     {QStringLiteral("hjzt"), 0}});
    });
    return shelf;
}

void ShelfStore::remove(int id) const
{
    // Only the shelf row itself is deleted here.
    Sql::exec(m_db, QStringLiteral("DELETE FROM CK_ckhj WHERE ID = ?"), {id});
}
