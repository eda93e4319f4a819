/*
 * Shows one series' component tree, either with tick boxes for picking a standard product's
 * components or read-only for the components a product already has. fill() rebuilds everything
 * under a single root item and records each component's item by id in m_items, which
 * addComponent() and itemFor() rely on. The id, code and part flag are kept as item data, so the
 * static accessors can read any item back. m_tickable is set before items are made because
 * makeItem() reads it.
 */
#include "bom/bomcomponenttree.h"

#include "bom/bomicons.h"
#include "bom/parentchain.h"

namespace {

// Roles start above Qt::UserRole so they do not clash with the display text and icon.
enum Role { IdRole = Qt::UserRole + 1, NumberRole, PartRole };

} // namespace

BomComponentTree::BomComponentTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("componentTree"));
    setAccessibleName(QStringLiteral("部组件结构"));
    setHeaderHidden(true);
    setColumnCount(1);
}

void BomComponentTree::showSeries(const QString &rootCaption, const QList<BomComponent> &components)
{
    fill(rootCaption, components, true);
}

void BomComponentTree::showChosen(const QString &rootCaption, const QList<BomComponent> &components)
{
    fill(rootCaption, components, false);
}

void BomComponentTree::clearComponents()
{
    clear();
    // clear() deletes the items, so the lookup is emptied too and keeps no dangling pointers.
    m_items.clear();
    m_root = nullptr;
}

void BomComponentTree::fill(const QString &rootCaption, const QList<BomComponent> &components, bool tickable)
{
    clearComponents();
    m_tickable = tickable;
    m_root = new QTreeWidgetItem(this, {rootCaption});
    m_root->setData(0, IdRole, 0);
    m_root->setIcon(0, BomIcons::series());
    if (m_tickable) {
        // With auto tristate, the check state of the root and of each assembly follows their
        // children; this is how a partly ticked node arises.
        m_root->setFlags(m_root->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        m_root->setCheckState(0, Qt::Unchecked);
    }
    QHash<int, int> parentOf;
    for (const BomComponent &component : components) {
        m_items.insert(component.id, makeItem(component));
        parentOf.insert(component.id, component.parentId);
    }
    // Placed once every node exists, so the order of the rows does not
    // matter; a component whose parent is missing hangs under the root.
    for (const BomComponent &component : components) {
        // A parent id of 0, or one with no item, falls back to the root. When isOwnAncestor holds
        // for the component, it also goes under the root instead of its recorded parent.
        QTreeWidgetItem *parent = m_items.value(component.parentId, m_root);
        if (isOwnAncestor(component.id, parentOf))
            parent = m_root;
        parent->addChild(m_items.value(component.id));
    }
    expandAll();
}

QTreeWidgetItem *BomComponentTree::addComponent(const BomComponent &component)
{
    // Before any tree is shown there is no root to hang the item under, so callers get nullptr.
    if (!m_root)
        return nullptr;
    QTreeWidgetItem *item = makeItem(component);
    m_items.insert(component.id, item);
    QTreeWidgetItem *parent = m_items.value(component.parentId, m_root);
    parent->addChild(item);
    parent->setExpanded(true);
    return item;
}

QTreeWidgetItem *BomComponentTree::makeItem(const BomComponent &component) const
{
    auto *item = new QTreeWidgetItem({caption(component)});
    item->setData(0, IdRole, component.id);
    item->setData(0, NumberRole, component.number);
    item->setData(0, PartRole, component.isPart);
    item->setIcon(0, component.isPart ? BomIcons::part() : BomIcons::assembly());
    if (m_tickable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    return item;
}

int BomComponentTree::componentIdOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, IdRole).toInt() : 0;
}

bool BomComponentTree::isPart(const QTreeWidgetItem *item)
{
    return item && item->data(0, PartRole).toBool();
}

QString BomComponentTree::numberOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, NumberRole).toString() : QString();
}

QList<int> BomComponentTree::tickedComponents() const
{
    QList<int> ticked;
    // The root itself is never collected, and a read-only tree yields an empty list.
    if (m_root && m_tickable) {
        for (int i = 0; i < m_root->childCount(); ++i)
            collectTicked(m_root->child(i), ticked);
    }
    return ticked;
}

void BomComponentTree::collectTicked(const QTreeWidgetItem *item, QList<int> &ticked) const
{
    // Checked and partly checked both count, so an assembly with only some parts ticked is listed,
    // ahead of its ticked children.
    if (item->checkState(0) != Qt::Unchecked)
        ticked << componentIdOf(item);
    for (int i = 0; i < item->childCount(); ++i)
        collectTicked(item->child(i), ticked);
}

QString BomComponentTree::caption(const BomComponent &component)
{
    return component.number + QStringLiteral(" - ") + component.name;
}
