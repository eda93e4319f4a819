#pragma once

#include "masterdata/itemtree.h"

#include <QSqlDatabase>

// Reads the records a category tree is built from, in the order the tree
// places them: by parent, then by code. Throws DatabaseError.
class ItemTreeStore
{
public:
    explicit ItemTreeStore(QSqlDatabase db);

    // The groups of a class.
    QList<ItemTree::Entry> groups(int classId) const;
    // Groups and detail records of a class.
    QList<ItemTree::Entry> everything(int classId) const;

    ItemTree groupTree(int classId, const QString &rootText) const;
    ItemTree fullTree(int classId, const QString &rootText) const;

private:
    QList<ItemTree::Entry> read(int classId, bool groupsOnly) const;

    QSqlDatabase m_db;
};
