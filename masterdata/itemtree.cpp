/*
 * Builds a widget-free tree from store rows and keeps it in step with later edits. Nodes live in
 * one vector and are named by their position, with the root at 0; an ItemIndex maps record ids to
 * positions both ways. Nodes are never erased: remove only flags them and drops their index
 * entries, so positions held elsewhere stay valid. attach and rename recompute a node's shown
 * text.
 */
#include "masterdata/itemtree.h"

#include <QHash>

ItemTree::ItemTree(const QString &rootText, Shape shape, const QList<Entry> &entries)
    : m_shape(shape)
{
    Node root;
    root.text = rootText;
    m_nodes.reserve(entries.size() + 1);
    m_nodes << root;

    QHash<int, int> entryOf; // item id → position in entries
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        // Rows with item id 0, or with an id already seen, are skipped; for a duplicate the first
        // row wins and entryOf points at it.
        if (entry.itemId == 0 || entryOf.contains(entry.itemId))
            continue;
        entryOf.insert(entry.itemId, i);
        Node node;
        node.itemId = entry.itemId;
        node.number = entry.number.trimmed();
        node.name = entry.name;
        node.detail = entry.detail;
        m_index.add(entry.itemId, int(m_nodes.size()));
        m_nodes << node;
    }

    // The parent node of every node, found by walking up the parent ids;
    // a walk that comes back to a node it passed is a cycle, broken at the root.
    enum class State { Open, Walking, Placed };
    QVector<State> state(m_nodes.size(), State::Open);
    QVector<int> parentNode(m_nodes.size(), Root);
    state[Root] = State::Placed;
    for (int start = 1; start < m_nodes.size(); ++start) {
        QList<int> path;
        int current = start;
        // Walks up until it meets a placed node. Example: A's parent is B and B's parent is A; the
        // walk from A sets A under B, reaches B, finds B's parent A still walking, and puts B
        // under the root.
        while (state[current] == State::Open) {
            state[current] = State::Walking;
            path << current;
            const int parentId = entries.at(entryOf.value(m_nodes[current].itemId)).parentId;
            const int parent = parentId == 0 ? -1 : m_index.nodeOf(parentId);
            // A parent id of 0, or one without a node, puts the node under the root.
            if (parent < 0) {
                parentNode[current] = Root;
                break;
            }
            if (state[parent] == State::Walking) {
                parentNode[current] = Root;
                break;
            }
            parentNode[current] = parent;
            current = parent;
        }
        // Nodes on the path are final now, so later walks stop as soon as they reach one.
        for (const int walked : std::as_const(path))
            state[walked] = State::Placed;
    }

    // Children in reading order.
    for (int node = 1; node < m_nodes.size(); ++node)
        attach(node, parentNode[node]);
}

QString ItemTree::nodeText(Shape shape, const QString &number, const QString &name, bool topLevel)
{
    QString shown = number.trimmed();
    if (shape == Shape::Groups && !topLevel)
        shown = shown.mid(shown.lastIndexOf(QLatin1Char('.')) + 1);
    return shown + QStringLiteral(" ( ") + name + QStringLiteral(" )");
}

void ItemTree::attach(int child, int parent)
{
    m_nodes[child].parent = parent;
    m_nodes[parent].children << child;
    refreshText(child);
}

void ItemTree::detach(int child)
{
    const int parent = m_nodes[child].parent;
    if (parent >= 0)
        m_nodes[parent].children.removeOne(child);
    m_nodes[child].parent = -1;
}

void ItemTree::refreshText(int node)
{
    Node &n = m_nodes[node];
    if (node != Root)
        n.text = nodeText(m_shape, n.number, n.name, n.parent == Root);
}

QList<int> ItemTree::subtree(int node) const
{
    QList<int> nodes;
    // Empty for an out-of-range or removed node; otherwise the list grows while it is read, a
    // breadth-first walk.
    if (node < 0 || node >= m_nodes.size() || m_nodes[node].removed)
        return nodes;
    nodes << node;
    for (int i = 0; i < nodes.size(); ++i)
        nodes << m_nodes[nodes[i]].children;
    return nodes;
}

int ItemTree::depth(int node) const
{
    int depth = 0;
    for (int current = node; current > Root && m_nodes[current].parent >= 0; current = m_nodes[current].parent)
        ++depth;
    return depth;
}

int ItemTree::add(const Entry &entry)
{
    // A record already present keeps its existing node.
    if (m_index.contains(entry.itemId))
        return m_index.nodeOf(entry.itemId);
    Node node;
    node.itemId = entry.itemId;
    node.number = entry.number.trimmed();
    node.name = entry.name;
    node.detail = entry.detail;
    const int added = int(m_nodes.size());
    m_nodes << node;
    m_index.add(entry.itemId, added);
    const int parent = entry.parentId == 0 ? Root : m_index.nodeOf(entry.parentId);
    attach(added, parent < 0 ? Root : parent);
    return added;
}

void ItemTree::rename(int itemId, const QString &number, const QString &name)
{
    const int node = m_index.nodeOf(itemId);
    if (node < 0)
        return;
    m_nodes[node].number = number.trimmed();
    m_nodes[node].name = name;
    refreshText(node);
}

void ItemTree::remove(int itemId)
{
    const int node = m_index.nodeOf(itemId);
    if (node < 0)
        return;
    // Collected before detach, which unlinks only the top node; each node below is flagged removed
    // and loses its children and its index entry.
    const QList<int> gone = subtree(node);
    detach(node);
    for (const int each : gone) {
        m_index.remove(m_nodes[each].itemId);
        m_nodes[each].removed = true;
        m_nodes[each].children.clear();
    }
}

bool ItemTree::move(int itemId, int newParentItemId)
{
    const int node = m_index.nodeOf(itemId);
    const int parent = nodeOf(newParentItemId);
    // A parent inside the node's own subtree is refused, which keeps the tree free of cycles. Only
    // the moved node's text changes, because its children stay below the top.
    if (node < 0 || parent < 0 || subtree(node).contains(parent))
        return false;
    detach(node);
    attach(node, parent);
    return true;
}
