#pragma once

#include <QMap>

// Finds the node of a category tree that stands for a record, and the
// record a node stands for. Each tree keeps its own index, so a window's
// tree never depends on which tree was built last.
class ItemIndex
{
public:
    void clear();
    void add(int itemId, int node);
    void remove(int itemId);

    // -1 when the record has no node.
    int nodeOf(int itemId) const { return m_nodes.value(itemId, -1); }
    // 0 when no record stands behind the node (the root).
    int itemOf(int node) const { return m_items.value(node, 0); }
    bool contains(int itemId) const { return m_nodes.contains(itemId); }
    int size() const { return int(m_nodes.size()); }

private:
    QMap<int, int> m_nodes; // item id → node
    QMap<int, int> m_items; // node → item id
};
