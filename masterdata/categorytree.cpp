/*
 * Displays an ItemTree as a one-column QTreeWidget, keeping its own copy of the tree plus m_items,
 * which maps each node index to its widget item. Each widget item stores its node index under
 * NodeRole. The tree's itemOf turns that index into a record id, which is how currentItemChanged
 * becomes itemSelected and how currentItemId answers. selectItem and removeItem go the other way,
 * from a record id through nodeOf to m_items.
 */
#include "masterdata/categorytree.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

namespace {

constexpr int NodeRole = Qt::UserRole;

QIcon groupIcon()
{
    // Groups show the closed folder normally, and the open-folder pixmaps are added for Selected
    // mode so a selected group shows as open.
    QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (const QSize &size : open.availableSizes())
        icon.addPixmap(open.pixmap(size), QIcon::Selected);
    return icon;
}

} // namespace

CategoryTree::CategoryTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A null current item, as after clear(), emits nothing.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            emit itemSelected(m_tree.itemOf(current->data(0, NodeRole).toInt()));
    });
}

QTreeWidgetItem *CategoryTree::makeItem(int node) const
{
    // Built on first use and shared by every CategoryTree.
    static const QIcon root = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
    static const QIcon group = groupIcon();
    static const QIcon detail = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const ItemTree::Node &n = m_tree.node(node);
    auto *item = new QTreeWidgetItem(QStringList{n.text});
    item->setData(0, NodeRole, node);
    item->setIcon(0, node == ItemTree::Root ? root : (n.detail ? detail : group));
    return item;
}

void CategoryTree::showTree(const ItemTree &tree, bool expandEverything)
{
    // Blocked so that clearing and rebuilding emit no currentItemChanged, and hence no
    // itemSelected. Updates are off so the widget does not repaint for each added item.
    const QSignalBlocker quiet(this);
    setUpdatesEnabled(false);
    clear();
    m_tree = tree;
    // Every slot starts null. A node that subtree(Root) does not list keeps no item, and
    // selectItem then reports false for it.
    m_items.fill(nullptr, m_tree.nodeCount());
    // An empty tree leaves the widget empty, so topLevelItem(0) is null and selectRoot does
    // nothing.
    if (m_tree.nodeCount() > 0) {
        QTreeWidgetItem *root = makeItem(ItemTree::Root);
        m_items[ItemTree::Root] = root;
        // Parents come before their children in subtree order.
        const QList<int> nodes = m_tree.subtree(ItemTree::Root);
        for (const int node : nodes) {
            if (node == ItemTree::Root)
                continue;
            QTreeWidgetItem *item = makeItem(node);
            m_items[node] = item;
            // Safe only because the parent's item was created earlier in this loop, or is the
            // root.
            m_items[m_tree.node(node).parent]->addChild(item);
        }
        addTopLevelItem(root);
        root->setExpanded(true);
        if (expandEverything)
            expandAll();
    }
    setUpdatesEnabled(true);
}

int CategoryTree::currentItemId() const
{
    const QTreeWidgetItem *current = currentItem();
    return current ? m_tree.itemOf(current->data(0, NodeRole).toInt()) : -1;
}

QString CategoryTree::currentText() const
{
    const QTreeWidgetItem *current = currentItem();
    return current ? current->text(0) : QString();
}

void CategoryTree::selectRoot()
{
    QTreeWidgetItem *root = topLevelItem(0);
    if (!root)
        return;
    // setCurrentItem on the item already current emits no change, so the signal is sent directly
    // with the root's record, 0.
    if (currentItem() == root)
        emit itemSelected(0);
    else
        setCurrentItem(root);
}

bool CategoryTree::selectItem(int itemId)
{
    const int node = m_tree.nodeOf(itemId);
    // Refuses a negative node, one past the end of m_items, or a node that got no item.
    if (node < 0 || node >= m_items.size() || !m_items[node])
        return false;
    QTreeWidgetItem *item = m_items[node];
    if (currentItem() == item) {
        emit itemSelected(itemId);
        return true;
    }
    setCurrentItem(item);
    scrollToItem(item);
    return true;
}

void CategoryTree::removeItem(int itemId)
{
    const int node = m_tree.nodeOf(itemId);
    // The root is never removed this way, and out-of-range nodes are ignored.
    if (node <= ItemTree::Root || node >= m_items.size())
        return;
    // Collected before m_tree.remove, while the tree still lists the node's descendants.
    const QList<int> gone = m_tree.subtree(node);
    QTreeWidgetItem *item = m_items[node];
    {
        const QSignalBlocker quiet(this);
        // Deleting the item also deletes its child items. Signals are blocked so the resulting
        // change of current item emits no itemSelected.
        delete item;
    }
    // Clears the pointers to the deleted items so later lookups do not reach freed items.
    for (const int each : gone)
        m_items[each] = nullptr;
    m_tree.remove(itemId);
}
