#pragma once

#include "masterdata/itemtree.h"

#include <QTreeWidget>
#include <QVector>

// Shows an ItemTree: the root, groups closed and open, detail records.
// Every node knows the record it stands for through the tree's index.
class CategoryTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CategoryTree(QWidget *parent = nullptr);

    // Replaces what is shown; selects nothing.
    void showTree(const ItemTree &tree, bool expandEverything);
    const ItemTree &tree() const { return m_tree; }

    // The record of the current node: 0 for the root, -1 when nothing is current.
    int currentItemId() const;
    bool isRootCurrent() const { return currentItemId() == 0; }
    QString currentText() const;

    void selectRoot();
    // False when the record has no node.
    bool selectItem(int itemId);
    // Removes the node of the record and everything below it.
    void removeItem(int itemId);

signals:
    // The current node changed: its record, 0 for the root.
    void itemSelected(int itemId);

private:
    QTreeWidgetItem *makeItem(int node) const;

    ItemTree m_tree;
    QVector<QTreeWidgetItem *> m_items; // by node
};
