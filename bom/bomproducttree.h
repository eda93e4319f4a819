#pragma once

#include "bom/bomproduct.h"

#include <QHash>
#include <QTreeWidget>
#include <optional>

// The product tree: the root "产品系列", the series under it, and under each
// series the products made from it.
class BomProductTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit BomProductTree(QWidget *parent = nullptr);

    void load(const QList<BomProduct> &products);
    // A node for a product just stored, under its parent's node.
    QTreeWidgetItem *addProduct(const BomProduct &product);
    // The product's node and everything under it.
    void removeProduct(int productId);

    QTreeWidgetItem *rootItem() const { return m_root; }
    QTreeWidgetItem *itemFor(int productId) const { return m_items.value(productId); }
    // The product a node stands for; none for the root.
    static std::optional<BomProduct> productOf(const QTreeWidgetItem *item);
    std::optional<BomProduct> currentProduct() const { return productOf(currentItem()); }

    // "A ( 电机系列 )" for a series; products show the last segment of their code.
    static QString caption(const BomProduct &product);

private:
    QTreeWidgetItem *makeItem(const BomProduct &product);
    void forget(QTreeWidgetItem *item);

    QTreeWidgetItem *m_root = nullptr;
    QHash<int, QTreeWidgetItem *> m_items;
};
