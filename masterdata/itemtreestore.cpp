/*
 * Runs one query over ta_Item per call and turns each row into an ItemTree::Entry. The tree
 * methods pass those entries straight to the ItemTree constructor, which places them in the order
 * they arrive: by parent, then by code.
 */
#include "masterdata/itemtreestore.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"

ItemTreeStore::ItemTreeStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<ItemTree::Entry> ItemTreeStore::groups(int classId) const
{
    return read(classId, true);
}

QList<ItemTree::Entry> ItemTreeStore::everything(int classId) const
{
    return read(classId, false);
}

ItemTree ItemTreeStore::groupTree(int classId, const QString &rootText) const
{
    return ItemTree(rootText, ItemTree::Shape::Groups, groups(classId));
}

ItemTree ItemTreeStore::fullTree(int classId, const QString &rootText) const
{
    return ItemTree(rootText, ItemTree::Shape::Full, everything(classId));
}

QList<ItemTree::Entry> ItemTreeStore::read(int classId, bool groupsOnly) const
{
    QString text = QStringLiteral("SELECT FItemID, FParentID, FNumber, FName, FDetail FROM ta_Item WHERE FItemClassID = ?");
    QVariantList values{classId};
    // groupsOnly binds false for FDetail, leaving detail records out.
    if (groupsOnly) {
        text += QStringLiteral(" AND FDetail = ?");
        values << false;
    }
    // FItemID as the last key fixes the order of rows with equal parent and code. The code key
    // expression comes from the connection's dialect.
    text += QStringLiteral(" ORDER BY FParentID, %1, FItemID").arg(SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber")));

    QList<ItemTree::Entry> entries;
    const Sql::Rows rows = Sql::rows(m_db, text, values);
    entries.reserve(rows.size());
    for (const Sql::Row &row : rows) {
        entries << ItemTree::Entry{int(row.integer(QStringLiteral("FItemID"))), int(row.integer(QStringLiteral("FParentID"))),
                                   row.text(QStringLiteral("FNumber")), row.text(QStringLiteral("FName")),
                                   row.boolean(QStringLiteral("FDetail"))};
    }
    return entries;
}
