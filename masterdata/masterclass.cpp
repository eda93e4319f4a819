/*
 * Builds, once, the table of the six master classes that share the record window, and answers
 * lookups into it. Helper functions fill in the common parts: member derives the seven permission
 * keys from one base number, documentField and reportRange build the two usual kinds of pick
 * route, and makeClasses sets each class's flags, usage columns and routes. all() keeps the result
 * in a function-local static, so every pointer that routeFor, forWindow and forClassId return
 * stays valid for the rest of the program.
 */
#include "masterdata/masterclass.h"

namespace {

using Target = PickerReceiver::Target;
using Route = MasterClass::PickRoute;

const QString Bill = QStringLiteral("CK_StockBill");

// The document windows that ask for a department or a staff member.
QStringList documentCallers()
{
    return {QStringLiteral("cglk"), QStringLiteral("qtlk"), QStringLiteral("bylk"), QStringLiteral("bkck"),
            QStringLiteral("cplk"), QStringLiteral("xsck"), QStringLiteral("scck"), QStringLiteral("qtck"),
            QStringLiteral("dbk")};
}

const QStringList HeaderFieldModes{QStringLiteral("e"), QStringLiteral("b")};
const QStringList ReportCallers{QStringLiteral("djmxbbcx"), QStringLiteral("djhzcx")};

// A route with no selector, so each double click goes to target. writingCallers, paired with the
// modes in HeaderFieldModes, limit when the field takes the code.
Route documentField(const QStringList &callers, Target target, const QStringList &writingCallers)
{
    Route route;
    route.callers = callers;
    route.otherwise = target;
    route.writingCallers = writingCallers;
    route.writingModes = HeaderFieldModes;
    return route;
}

// A report criteria dialog's range: the slot names the "from" box, any other slot the "to" box.
Route reportRange(const QStringList &callers, Route::Selector selector, const QString &fromValue, Target from,
                  Target to)
{
    Route route;
    route.callers = callers;
    route.selector = selector;
    // Example for customers: range slot "3" goes to PartnerFrom and any other slot to PartnerTo.
    // Groups cannot be picked, and the caller is treated as a dialog.
    route.choices = {{fromValue, from}};
    route.otherwise = to;
    route.detailOnly = true;
    route.dialogCaller = true;
    return route;
}

MasterClass member(int classId, const QString &windowClass, const QString &menuKey, const QString &caption,
                   const QString &detailTable, int permissionBase, const QString &viewRefusal)
{
    MasterClass c;
    c.classId = classId;
    c.windowClass = windowClass;
    c.menuKey = menuKey;
    c.caption = caption;
    c.detailTable = detailTable;
    // Permission keys are consecutive numbers from the base. Departments, with base 110, get view
    // "111", change "112", delete "113", and so on up to print "117".
    c.viewPermission = QString::number(permissionBase + 1);
    c.viewRefusal = viewRefusal;
    c.changePermission = QString::number(permissionBase + 2);
    c.deletePermission = QString::number(permissionBase + 3);
    c.addPermission = QString::number(permissionBase + 4);
    c.copyPermission = QString::number(permissionBase + 5);
    c.exportPermission = QString::number(permissionBase + 6);
    c.printPermission = QString::number(permissionBase + 7);
    return c;
}

QList<MasterClass> makeClasses()
{
    QList<MasterClass> classes;

    MasterClass departments = member(2, QStringLiteral("Tgsbm"), QStringLiteral("gsbm"), QStringLiteral("公司部门"),
                                     QStringLiteral("ta_lb_bm"), 110, QStringLiteral("没有公司部门查看权"));
    // Departments count as in use when CK_StockBill names them in FDeptID.
    departments.usage = {{Bill, QStringLiteral("FDeptID")}};
    departments.confirmsBeforeUsageCheck = true;
    departments.enterStartsSearch = true;
    departments.pickRoutes = {documentField(documentCallers(), Target::Department,
                                            {QStringLiteral("cglk"), QStringLiteral("bylk"), QStringLiteral("bkck")})};
    classes << departments;

    MasterClass staff = member(1, QStringLiteral("Tgszy"), QStringLiteral("gszy"), QStringLiteral("公司职员"),
                               QStringLiteral("ta_lb_zy"), 150, QStringLiteral("没有公司职员查看权"));
    staff.usage = {{Bill, QStringLiteral("FEmpID")}};
    staff.confirmsBeforeUsageCheck = false;
    staff.pickRoutes = {documentField(documentCallers(), Target::Staff, {QStringLiteral("cglk")})};
    classes << staff;

    MasterClass customers = member(5, QStringLiteral("Tgskh"), QStringLiteral("gskh"), QStringLiteral("公司客户"),
                                   QStringLiteral("ta_lb_kh"), 130, QStringLiteral("没有客户查看权"));
    // Customers and suppliers are looked up in the same column, FSupplyID.
    customers.usage = {{Bill, QStringLiteral("FSupplyID")}};
    customers.confirmsBeforeUsageCheck = false;
    customers.reappliesPermissionsOnActivation = true;
    customers.pickRoutes = {
        documentField({QStringLiteral("xsck")}, Target::Customer, {}),
        reportRange(ReportCallers, Route::Selector::RangeSlot, QStringLiteral("3"), Target::PartnerFrom,
                    Target::PartnerTo)};
    classes << customers;

    MasterClass suppliers = member(4, QStringLiteral("Tgys"), QStringLiteral("gys"), QStringLiteral("供应商"),
                                   QStringLiteral("ta_lb_gys"), 120, QStringLiteral("没有供应商查看权"));
    suppliers.usage = {{Bill, QStringLiteral("FSupplyID")}};
    suppliers.confirmsBeforeUsageCheck = false;
    suppliers.enterStartsSearch = true;
    suppliers.reappliesPermissionsOnActivation = true;
    suppliers.pickRoutes = {
        documentField({QStringLiteral("cglk")}, Target::Supplier, {QStringLiteral("cglk")}),
        reportRange(ReportCallers, Route::Selector::RangeSlot, QStringLiteral("3"), Target::PartnerFrom,
                    Target::PartnerTo)};
    classes << suppliers;

    MasterClass warehouses = member(3, QStringLiteral("Tgsck"), QStringLiteral("gsck"), QStringLiteral("公司仓库"),
                                    QStringLiteral("ta_lb_ck"), 140, QStringLiteral("没有仓库查看权"));
    // Two columns are checked, in this order; a match in either one marks the warehouse as in use.
    warehouses.usage = {{Bill, QStringLiteral("ckid")}, {Bill, QStringLiteral("ykid")}};
    warehouses.confirmsBeforeUsageCheck = true;
    warehouses.enterStartsSearch = true;
    warehouses.hasShelves = true;
    // "dbk" is taken out of the header-field route so that the transfer route below serves it.
    // routeFor returns the first route that lists a key, so a key left in two routes would only
    // ever reach the first.
    QStringList warehouseCallers = documentCallers();
    warehouseCallers.removeAll(QStringLiteral("dbk"));
    Route transfer;
    transfer.callers = {QStringLiteral("dbk")};
    transfer.selector = Route::Selector::PickerMode;
    // Picker mode "1" sends the code to the issuing warehouse and "3" to the receiving one. With
    // no otherwise set, any other mode makes the double click do nothing.
    transfer.choices = {{QStringLiteral("1"), Target::IssuingWarehouse}, {QStringLiteral("3"), Target::ReceivingWarehouse}};
    warehouses.pickRoutes = {
        documentField(warehouseCallers, Target::Warehouse,
                      {QStringLiteral("cglk"), QStringLiteral("bylk"), QStringLiteral("bkck")}),
        transfer,
        reportRange(ReportCallers, Route::Selector::RangeSlot, QStringLiteral("5"), Target::WarehouseFrom,
                    Target::WarehouseTo)};
    classes << warehouses;

    MasterClass materials = member(6, QStringLiteral("Tjcwl"), QStringLiteral("jcwl"), QStringLiteral("商品物料"),
                                   QStringLiteral("ta_lb_wl"), 100, QStringLiteral("没有物料查看权"));
    materials.usage = {{QStringLiteral("CK_StockBillEntry"), QStringLiteral("FItemID")}};
    materials.confirmsBeforeUsageCheck = true;
    materials.enterStartsSearch = true;
    materials.opensMaximised = true;
    materials.expandsTree = true;
    Route lines;
    // Every document caller, "dbk" included, gets material lines, and only detail records can be
    // picked.
    lines.callers = documentCallers();
    lines.otherwise = Target::MaterialLine;
    lines.detailOnly = true;
    // The shelf dialogs take a material from any location cell and record nothing.
    Route shelves;
    shelves.callers = {QStringLiteral("ckhj")};
    shelves.otherwise = Target::ShelfLocation;
    shelves.detailOnly = true;
    shelves.dialogCaller = true;
    // The two report routes differ in their selector: "clbbcx" chooses by picker mode, the other
    // three callers by range slot, both with "1" for the from box.
    materials.pickRoutes = {
        lines,
        shelves,
        reportRange({QStringLiteral("clbbcx")}, Route::Selector::PickerMode, QStringLiteral("1"),
                    Target::MaterialFrom, Target::MaterialTo),
        reportRange({QStringLiteral("clmxbbcx"), QStringLiteral("djmxbbcx"), QStringLiteral("djhzcx")},
                    Route::Selector::RangeSlot, QStringLiteral("1"), Target::MaterialFrom, Target::MaterialTo)};
    classes << materials;

    return classes;
}

} // namespace

const MasterClass::PickRoute *MasterClass::routeFor(const QString &callerKey) const
{
    // Routes are tried in list order, and the first one that lists the key wins.
    for (const PickRoute &route : pickRoutes) {
        if (route.callers.contains(callerKey))
            return &route;
    }
    return nullptr;
}

const QList<MasterClass> &MasterClass::all()
{
    // Built on the first call; C++ runs the initialisation once, even with concurrent callers.
    static const QList<MasterClass> classes = makeClasses();
    return classes;
}

const MasterClass *MasterClass::forWindow(const QString &windowClass)
{
    // A linear search over the six classes; null when no class matches.
    for (const MasterClass &c : all()) {
        if (c.windowClass == windowClass)
            return &c;
    }
    return nullptr;
}

const MasterClass *MasterClass::forClassId(int classId)
{
    for (const MasterClass &c : all()) {
        if (c.classId == classId)
            return &c;
    }
    return nullptr;
}
