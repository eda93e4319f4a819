/*
 * Shows series and products under a fixed root and keeps an id-to-item map for lookups, additions
 * and removals. Each item stores the whole BomProduct as item data, so productOf() can rebuild it
 * without the database. The root stores none, which is how it is told apart. The constructor loads
 * an empty list, so a root exists before the first addProduct().
 */
#include "bom/bomproducttree.h"

#include "bom/bomicons.h"
#include "bom/parentchain.h"


namespace {

enum Role { IdRole = Qt::UserRole + 1, NumberRole, NameRole, LevelRole, ParentRole };

} // namespace

BomProductTree::BomProductTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("productTree"));
    setAccessibleName(QStringLiteral("产品组"));
    setHeaderHidden(true);
    setColumnCount(1);
    load({});
}

void BomProductTree::load(const QList<BomProduct> &products)
{
    clear();
    m_items.clear();
    m_root = new QTreeWidgetItem(this, {QStringLiteral("产品系列")});
    m_root->setIcon(0, BomIcons::series());
    QHash<int, int> parentOf;
    for (const BomProduct &product : products) {
        m_items.insert(product.id, makeItem(product));
        parentOf.insert(product.id, product.parentId);
    }
    // Placed once every node exists, so a product stored before its parent
    // still finds it; one whose parent is missing hangs under the root.
    for (const BomProduct &product : products) {
        // A parent id of 0, or an unknown parent, falls back to the root; when isOwnAncestor
        // holds, the product also goes under the root.
        QTreeWidgetItem *parent = m_items.value(product.parentId, m_root);
        if (isOwnAncestor(product.id, parentOf))
            parent = m_root;
        parent->addChild(m_items.value(product.id));
    }
    expandAll();
}

QTreeWidgetItem *BomProductTree::addProduct(const BomProduct &product)
{
    QTreeWidgetItem *item = makeItem(product);
    m_items.insert(product.id, item);
    QTreeWidgetItem *parent = m_items.value(product.parentId, m_root);
    parent->addChild(item);
    parent->setExpanded(true);
    return item;
}

void BomProductTree::removeProduct(int productId)
{
    QTreeWidgetItem *item = m_items.value(productId);
    if (!item)
        return;
    // Deleting an item deletes its children, so their ids are dropped from m_items first, leaving
    // no pointers to freed items.
    forget(item);
    delete item;
}

void BomProductTree::forget(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_items.remove(item->data(0, IdRole).toInt());
}

std::optional<BomProduct> BomProductTree::productOf(const QTreeWidgetItem *item)
{
    // The root has no IdRole data, so it yields nothing rather than a product with id 0.
    if (!item || !item->data(0, IdRole).isValid())
        return std::nullopt;
    BomProduct product;
    product.id = item->data(0, IdRole).toInt();
    product.number = item->data(0, NumberRole).toString();
    product.name = item->data(0, NameRole).toString();
    product.level = item->data(0, LevelRole).toInt();
    product.parentId = item->data(0, ParentRole).toInt();
    return product;
}

QString BomProductTree::caption(const BomProduct &product)
{
    // A series shows its full code, while a product shows only the part after its last dot: "A.02"
    // gives "02 ( name )", and a code without a dot is shown whole.
    const QString code = product.parentId == 0 ? product.number : product.number.section(QLatin1Char('.'), -1);
    return code + QStringLiteral(" ( ") + product.name + QStringLiteral(" )");
}

QTreeWidgetItem *BomProductTree::makeItem(const BomProduct &product)
{
    auto *item = new QTreeWidgetItem({caption(product)});
    item->setData(0, IdRole, product.id);
    item->setData(0, NumberRole, product.number);
    item->setData(0, NameRole, product.name);
    item->setData(0, LevelRole, product.level);
    item->setData(0, ParentRole, product.parentId);
    switch (product.level) {
    case BomProduct::StandardProduct:
        item->setIcon(0, BomIcons::standardProduct());
        break;
    case BomProduct::CustomerProduct:
        item->setIcon(0, BomIcons::customerProduct());
        break;
    // Any level other than the two product levels gets the series icon.
    default:
        item->setIcon(0, BomIcons::series());
        break;
    }
    return item;
}
