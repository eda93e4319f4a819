/*
 * Seeds the demo company's business-type lists and warehouse shelves in one transaction. create
 * opens a TransactionGuard and commits only after both steps return, so a throw from either leaves
 * nothing written. Business types come from a fixed table of list numbers with code and name
 * pairs. Each location-managed warehouse that has no shelves yet gets the whole shelf plan.
 */
#include "demo/demotypesandshelves.h"

#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "masterdata/businesstypestore.h"
#include "masterdata/shelfstore.h"

#include <QList>
#include <QPair>

namespace {

struct TypeList
{
    int list;
    QList<QPair<QString, QString>> entries;
};

QList<TypeList> typeLists()
{
    const auto entry = [](const char *code, const char *name) {
        return QPair<QString, QString>(QString::fromUtf8(code), QString::fromUtf8(name));
    };
    return {
        {1, {entry("01", "批发"), entry("02", "零售"), entry("03", "工程订单"), entry("04", "出口")}},
        {2, {entry("01", "送货上门"), entry("02", "客户自提"), entry("03", "物流托运"), entry("04", "快递")}},
        {3, {entry("01", "生产领料"), entry("02", "补料"), entry("03", "试产领料")}},
        {4, {entry("01", "板式家具生产"), entry("02", "实木家具生产"), entry("03", "油漆涂装"), entry("04", "包装")}},
        {11, {entry("01", "样品出库"), entry("02", "赠送"), entry("03", "报废"), entry("04", "维修用料")}},
        {12, {entry("01", "展厅陈列"), entry("02", "客户样品"), entry("03", "售后维修"), entry("04", "内部领用")}},
        {21, {entry("01", "仓间调拨"), entry("02", "生产备料"), entry("03", "成品归仓")}},
    };
}

struct ShelfPlan
{
    const char *name;
    int tiers;
    int positions;
};

// Each warehouse gets all four shelves, their tiers and positions passed to ShelfStore::add as
// given; D, for example, has 5 tiers of 10 positions.
const ShelfPlan Shelves[] = {{"A", 4, 6}, {"B", 4, 6}, {"C", 3, 8}, {"D", 5, 10}};

} // namespace

DemoTypesAndShelves::Summary DemoTypesAndShelves::create(QSqlDatabase db)
{
    TransactionGuard transaction(db);
    Summary summary;
    summary.businessTypes = createBusinessTypes(db);
    summary.shelves = createShelves(db);
    transaction.commit();
    return summary;
}

int DemoTypesAndShelves::createBusinessTypes(QSqlDatabase db)
{
    const BusinessTypeStore store(db);
    int added = 0;
    for (const TypeList &typeList : typeLists()) {
        for (const auto &[code, name] : typeList.entries) {
            // Only entries the store reports as saved are counted, so an entry already there adds
            // nothing to the summary.
            if (store.add(typeList.list, code, name).saved())
                ++added;
        }
    }
    return added;
}

int DemoTypesAndShelves::createShelves(QSqlDatabase db)
{
    const ShelfStore store(db);
    int added = 0;
    // Warehouses are items of class 3 whose Fcwgl flag is true, taken in id order so shelves are
    // added in a fixed order.
    const Sql::Rows warehouses = Sql::rows(
        db, QStringLiteral("SELECT i.FItemID FROM ta_Item i JOIN ta_lb_ck c ON c.FItemID = i.FItemID "
                           "WHERE i.FItemClassID = 3 AND c.Fcwgl = ? ORDER BY i.FItemID"),
        {true});
    for (const Sql::Row &warehouse : warehouses) {
        const int warehouseId = int(warehouse.integer(QStringLiteral("FItemID")));
        // A warehouse with any shelf at all is skipped whole, which is why a second run adds no
        // shelves.
        if (!store.shelves(warehouseId).isEmpty())
            continue;
        for (const ShelfPlan &plan : Shelves) {
            store.add(warehouseId, QString::fromUtf8(plan.name), plan.tiers, plan.positions);
            // Every add call is counted; no result is checked here.
            ++added;
        }
    }
    return added;
}
