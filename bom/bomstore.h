#pragma once

#include "bom/bomcomponent.h"
#include "bom/bomproduct.h"
#include "bom/bomsaveresult.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The bills of material: the product tree (ck_cpbl), each series' component
// tree (ck_bom) and the components chosen for a standard product (ck_bpbom).
// Codes and names are unique in the product table and within a series'
// components, compared without regard to letter case; a refusal comes back
// as a BomSaveResult, a database failure as DatabaseError.
class BomStore
{
public:
    enum class DeleteOutcome {
        Deleted,
        HasDependentProducts, // products are still made from it; nothing was deleted
        NotFound,             // no product of that level with that key
    };

    explicit BomStore(QSqlDatabase db);

    // Every product, ordered by parent and then by code.
    QList<BomProduct> products() const;
    std::optional<BomProduct> product(int productId) const;

    // A series' component tree, ordered by parent and then by key.
    QList<BomComponent> seriesComponents(int seriesId) const;
    // The components chosen for a standard product, in the same order.
    QList<BomComponent> chosenComponents(int productId) const;
    std::optional<BomComponent> component(int componentId) const;

    // The parts of a series whose code begins with `codePrefix` (all of them
    // for an empty prefix), ordered by code.
    QList<BomComponent> seriesParts(int seriesId, const QString &codePrefix) const;
    // The same among the parts chosen for a standard product.
    QList<BomComponent> chosenParts(int productId, const QString &codePrefix) const;

    BomSaveResult addSeries(const QString &code, const QString &name);
    // A standard product under `seriesId` holding exactly `componentIds`.
    BomSaveResult addStandardProduct(int seriesId, const QString &code, const QString &name,
                                     const QList<int> &componentIds);
    // A component group of `seriesId` under `parentComponentId` (0 for the top).
    BomSaveResult addComponentGroup(int seriesId, int parentComponentId, const QString &code, const QString &name);

    // True while products are made from the product (standard products from a
    // series, customer products from a standard product).
    bool hasDependentProducts(int productId) const;
    // A series goes with its component tree; it is refused while products are made from it.
    DeleteOutcome deleteSeries(int seriesId);
    // A standard product goes with its chosen components.
    DeleteOutcome deleteStandardProduct(int productId);

private:
    BomSaveResult checkProduct(const QString &code, const QString &name) const;
    BomSaveResult checkComponent(int seriesId, const QString &code, const QString &name) const;
    BomSaveResult addProduct(int level, int parentId, const QString &code, const QString &name,
                             const QList<int> &componentIds);
    DeleteOutcome deleteProduct(int productId, int level);
    QList<BomComponent> components(const QString &condition, const QVariantList &values) const;
    QList<BomComponent> partsByPrefix(const QString &condition, int ownerId, const QString &codePrefix) const;

    QSqlDatabase m_db;
};
