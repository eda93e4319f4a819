#pragma once

#include "masterdata/itemindex.h"

#include <QList>
#include <QString>
#include <QVector>

// A category tree of one master class, without widgets: the root, the
// groups (and, in the full shape, the detail records) under their parents,
// each with the text the tree shows.
//
// Rows arrive ordered by parent and code. A record whose parent comes later
// in that order (a group moved under a group made after it) still goes
// under its parent; a record whose parent is missing, or that would be its
// own ancestor, goes under the root with its whole code.
class ItemTree
{
public:
    enum class Shape {
        Groups, // groups only; below the top a node shows the last segment of its code
        Full,   // groups and detail records, every node with its whole code (the stock query)
    };

    struct Entry
    {
        int itemId = 0;
        int parentId = 0;
        QString number;
        QString name;
        bool detail = false;
    };

    struct Node
    {
        int itemId = 0; // 0 for the root
        QString number;
        QString name;
        bool detail = false;
        QString text;
        int parent = -1; // -1 for the root and for removed nodes
        QList<int> children;
        bool removed = false;
    };

    static constexpr int Root = 0;

    ItemTree() = default;
    ItemTree(const QString &rootText, Shape shape, const QList<Entry> &entries);

    Shape shape() const { return m_shape; }
    const Node &node(int node) const { return m_nodes.at(node); }
    int nodeCount() const { return int(m_nodes.size()); }
    const ItemIndex &index() const { return m_index; }

    int nodeOf(int itemId) const { return itemId == 0 ? Root : m_index.nodeOf(itemId); }
    int itemOf(int node) const { return m_index.itemOf(node); }
    // The node and everything below it, parents before children.
    QList<int> subtree(int node) const;
    // Depth of a node: 0 for the root.
    int depth(int node) const;

    // Changes made without reading the database again.
    // A node for a new record under its parent's node (the root when the
    // parent has none); returns the new node.
    int add(const Entry &entry);
    void rename(int itemId, const QString &number, const QString &name);
    // Removes the node of the record with everything below it, index entries included.
    void remove(int itemId);
    // Moves the node of one record under the node of another (0: the root);
    // false when either is unknown or the move would put a node under itself.
    bool move(int itemId, int newParentItemId);

    // The text of a node: "01 ( 原材料 )" at the top or in the full shape,
    // "001 ( 钢材 )" below the top of the group tree.
    static QString nodeText(Shape shape, const QString &number, const QString &name, bool topLevel);

private:
    void attach(int child, int parent);
    void detach(int child);
    void refreshText(int node);

    Shape m_shape = Shape::Groups;
    QVector<Node> m_nodes;
    ItemIndex m_index;
};
