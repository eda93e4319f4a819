/*
 * Keeps two maps in step, record id to node and node to record id. add first drops any earlier
 * node of the record, so adding it again moves it.
 */
#include "masterdata/itemindex.h"

void ItemIndex::clear()
{
    m_nodes.clear();
    m_items.clear();
}

void ItemIndex::add(int itemId, int node)
{
    remove(itemId);
    m_nodes.insert(itemId, node);
    m_items.insert(node, itemId);
}

void ItemIndex::remove(int itemId)
{
    const auto found = m_nodes.constFind(itemId);
    if (found == m_nodes.constEnd())
        return;
    m_items.remove(found.value());
    m_nodes.erase(found);
}
