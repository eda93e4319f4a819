#pragma once

#include "bom/bomcomponent.h"

#include <QHash>
#include <QTreeWidget>

// The component tree of a series with tick boxes (a node is partly ticked
// while only some of its components are), or the components chosen for a
// standard product, shown without them.
class BomComponentTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit BomComponentTree(QWidget *parent = nullptr);

    void showSeries(const QString &rootCaption, const QList<BomComponent> &components);
    void showChosen(const QString &rootCaption, const QList<BomComponent> &components);
    void clearComponents();

    // A node for a component just stored, under its parent's node.
    QTreeWidgetItem *addComponent(const BomComponent &component);

    QTreeWidgetItem *rootItem() const { return m_root; }
    QTreeWidgetItem *itemFor(int componentId) const { return m_items.value(componentId); }
    // The component a node stands for; 0 for the root.
    static int componentIdOf(const QTreeWidgetItem *item);
    static bool isPart(const QTreeWidgetItem *item);
    static QString numberOf(const QTreeWidgetItem *item);

    // Every ticked or partly ticked component, in tree order.
    QList<int> tickedComponents() const;

    // "01 - 机壳"
    static QString caption(const BomComponent &component);

private:
    void fill(const QString &rootCaption, const QList<BomComponent> &components, bool tickable);
    QTreeWidgetItem *makeItem(const BomComponent &component) const;
    void collectTicked(const QTreeWidgetItem *item, QList<int> &ticked) const;

    QTreeWidgetItem *m_root = nullptr;
    QHash<int, QTreeWidgetItem *> m_items;
    bool m_tickable = false;
};
