/*
 * Builds the fixed table of nine document kinds once, the first time all() is called, and looks
 * kinds up by FTranType or by window class. Each kind after the first is a copy of an earlier one
 * with some fields overridden, so any field that is not reassigned is inherited from the source.
 * Product comes from purchase; other, surplus, sales, production and transfer come from product;
 * other issue comes from production; loss comes from surplus. Small helpers fill the master and
 * type header fields that the kinds share.
 */
#include "documents/documentkind.h"

namespace {

using MasterField = DocumentKind::MasterField;
using TypeField = DocumentKind::TypeField;
using Target = PickerReceiver::Target;

// The positional order follows MasterField: label, table, empty message, unknown-code prefix,
// picker window, target, fixed picker mode. An empty mode lets the picker choose "e" or "b".
MasterField supplier()
{
    return {QStringLiteral("供应商："), QStringLiteral("ta_lb_gys"), QStringLiteral("供应商不能为空"),
            QStringLiteral("供应商代码《"), QStringLiteral("Tgys"), Target::Supplier, {}};
}

MasterField customer()
{
    return {QStringLiteral("客户："), QStringLiteral("ta_lb_kh"), QStringLiteral("客户不能为空"),
            QStringLiteral("客户代码《"), QStringLiteral("Tgskh"), Target::Customer, {}};
}

MasterField warehouse()
{
    return {QStringLiteral("仓库："), QStringLiteral("ta_lb_ck"), QStringLiteral("仓库不能为空"),
            QStringLiteral("仓库代码《"), QStringLiteral("Tgsck"), Target::Warehouse, {}};
}

// Shares ta_lb_ck and Tgsck with warehouse(), but has its own messages, its own target and the
// fixed picker mode "3". The issuing warehouse below uses "1".
MasterField receivingWarehouse()
{
    return {QStringLiteral("仓库："), QStringLiteral("ta_lb_ck"), QStringLiteral("调入仓库不能为空"),
            QStringLiteral("调入仓库代码《"), QStringLiteral("Tgsck"), Target::ReceivingWarehouse, QStringLiteral("3")};
}

MasterField issuingWarehouse()
{
    return {QStringLiteral("调出仓库："), QStringLiteral("ta_lb_ck"), QStringLiteral("调出仓库不能为空"),
            QStringLiteral("调出仓库代码《"), QStringLiteral("Tgsck"), Target::IssuingWarehouse, QStringLiteral("1")};
}

// Label, empty message and unknown prefix all come from the one name. For example, "销售类型" gives
// "销售类型：", "销售类型不能为空" and "销售类型代码《", and the caption is the bare name.
TypeField typeField(const QString &name, int list, bool required)
{
    return {name + QStringLiteral("："), name, list, required, name + QStringLiteral("不能为空"),
            name + QStringLiteral("代码《")};
}

// The append order is the order all() returns, and forCode and forWindow return the first kind
// that matches.
QList<DocumentKind> makeKinds()
{
    QList<DocumentKind> kinds;

    DocumentKind purchase;
    purchase.code = DocumentKind::PurchaseReceipt;
    purchase.windowClass = QStringLiteral("Tcglk");
    purchase.caption = QStringLiteral("采购入库单");
    purchase.title = QStringLiteral("采购入库");
    purchase.prefix = QStringLiteral("WIN");
    purchase.pickerKey = QStringLiteral("cglk");
    purchase.settingsId = 1;
    purchase.settingsTab = 0;
    purchase.permissionBase = 301;
    purchase.templateId = 1;
    purchase.direction = 1;
    // Purchase is the only kind built from the defaults: direction 1, Standard grid, note, colour,
    // and a preview that needs a template.
    purchase.partner = supplier();
    purchase.warehouse = warehouse();
    purchase.layoutTable = QStringLiteral("cgdjsz");
    purchase.layoutFilter = QStringLiteral("djlx=1 and ");
    purchase.savedMessage = QStringLiteral("采购入库保存成功！");
    purchase.updatedMessage = QStringLiteral("采购入库修改成功！");
    kinds.append(purchase);

    // The product and other receipt differ from the purchase receipt only in
    // their values and in having no partner.
    DocumentKind product = purchase;
    product.code = DocumentKind::ProductReceipt;
    product.windowClass = QStringLiteral("Tcplk");
    product.caption = QStringLiteral("产品入库");
    product.title = QStringLiteral("产品入库");
    product.prefix = QStringLiteral("CIN");
    product.pickerKey = QStringLiteral("cplk");
    product.settingsId = 2;
    product.settingsTab = 1;
    product.permissionBase = 302;
    product.templateId = 2;
    // With no partner, FSupplyID is stored as 0. Clearing the filter stops purchase's "djlx=1"
    // condition from being carried into cpdjsz, so widths are read from the whole table.
    product.partner.reset();
    product.previewNeedsTemplate = false;
    product.layoutTable = QStringLiteral("cpdjsz");
    product.layoutFilter.clear();
    product.savedMessage = QStringLiteral("产品入库成功！");
    product.updatedMessage = QStringLiteral("产品入库修改成功！");
    kinds.append(product);

    // As a copy of product, other inherits no partner, a preview without a template and an empty
    // layout filter.
    DocumentKind other = product;
    other.code = DocumentKind::OtherReceipt;
    other.windowClass = QStringLiteral("Tqtlk");
    other.caption = QStringLiteral("其它入库单");
    other.title = QStringLiteral("其它入库");
    other.prefix = QStringLiteral("QIN");
    other.pickerKey = QStringLiteral("qtlk");
    other.settingsId = 3;
    other.settingsTab = 2;
    other.permissionBase = 303;
    other.templateId = 11;
    other.layoutTable = QStringLiteral("qtdjsz");
    other.savedMessage = QStringLiteral("其它入库成功！");
    other.updatedMessage = QStringLiteral("其它入库修改成功！");
    kinds.append(other);

    // Surplus is copied from product rather than purchase, so it has no partner. It restores
    // previewNeedsTemplate, and without hasColour every surplus document is stored blue.
    DocumentKind surplus = product;
    surplus.code = DocumentKind::StockTakeSurplus;
    surplus.windowClass = QStringLiteral("Tbylk");
    surplus.caption = QStringLiteral("盘盈入库");
    surplus.title = QStringLiteral("盘盈入库");
    surplus.prefix = QStringLiteral("YADJ");
    surplus.pickerKey = QStringLiteral("bylk");
    surplus.settingsId = 9;
    surplus.settingsTab = 6;
    surplus.permissionBase = 308;
    surplus.templateId = 9;
    surplus.previewNeedsTemplate = true;
    surplus.grid = DocumentKind::GridLayout::StockTake;
    surplus.hasNote = false;
    surplus.hasColour = false;
    surplus.layoutTable = QStringLiteral("bydjsz");
    surplus.savedMessage = QStringLiteral("盘盈入库保存成功！");
    surplus.updatedMessage = QStringLiteral("盘盈入库修改成功！");
    kinds.append(surplus);

    // Sales is copied from product, so its partner has to be set again. Type list 1 and way list 2
    // are both required. djwith needs the djlx=30 condition, which matches the kind's code 30.
    DocumentKind sales = product;
    sales.code = DocumentKind::SalesIssue;
    sales.windowClass = QStringLiteral("Txsck");
    sales.caption = QStringLiteral("销售出库");
    sales.title = QStringLiteral("销售出库");
    sales.prefix = QStringLiteral("XOUT");
    sales.pickerKey = QStringLiteral("xsck");
    sales.settingsId = 4;
    sales.settingsTab = 3;
    sales.permissionBase = 304;
    sales.templateId = 30;
    sales.direction = -1;
    sales.previewNeedsTemplate = true;
    sales.grid = DocumentKind::GridLayout::Sales;
    sales.partner = customer();
    sales.type = typeField(QStringLiteral("销售类型"), 1, true);
    sales.way = typeField(QStringLiteral("销售方式"), 2, true);
    sales.layoutTable = QStringLiteral("djwith");
    sales.layoutFilter = QStringLiteral("djlx=30 and ");
    sales.savedMessage = QStringLiteral("销售出库保存成功！");
    sales.updatedMessage = QStringLiteral("销售出库修改成功！");
    kinds.append(sales);

    // 领料用途 is optional: left empty, it stores 0 in xsfs.
    DocumentKind production = product;
    production.code = DocumentKind::ProductionIssue;
    production.windowClass = QStringLiteral("Tscck");
    production.caption = QStringLiteral("生产领料");
    production.title = QStringLiteral("生产领料");
    production.prefix = QStringLiteral("SOUT");
    production.pickerKey = QStringLiteral("scck");
    production.settingsId = 5;
    production.settingsTab = 4;
    production.permissionBase = 305;
    production.templateId = 31;
    production.direction = -1;
    production.type = typeField(QStringLiteral("领料类型"), 3, true);
    production.way = typeField(QStringLiteral("领料用途"), 4, false);
    production.layoutTable = QStringLiteral("scdjsz");
    production.savedMessage = QStringLiteral("生产领料保存成功！");
    production.updatedMessage = QStringLiteral("生产领料修改成功！");
    kinds.append(production);

    // Copying production carries over direction -1 and the Standard grid, and the type and way are
    // then given lists 11 and 12.
    DocumentKind otherIssue = production;
    otherIssue.code = DocumentKind::OtherIssue;
    otherIssue.windowClass = QStringLiteral("Tqtck");
    otherIssue.caption = QStringLiteral("其它出库");
    otherIssue.title = QStringLiteral("其它出库");
    otherIssue.prefix = QStringLiteral("QOUT");
    otherIssue.pickerKey = QStringLiteral("qtck");
    otherIssue.settingsId = 6;
    otherIssue.settingsTab = 5;
    otherIssue.permissionBase = 306;
    otherIssue.templateId = 41;
    otherIssue.type = typeField(QStringLiteral("出库类型"), 11, true);
    otherIssue.way = typeField(QStringLiteral("出库用途"), 12, false);
    otherIssue.layoutTable = QStringLiteral("qcdjsz");
    otherIssue.savedMessage = QStringLiteral("其它出库单保存成功！");
    otherIssue.updatedMessage = QStringLiteral("其它出库单修改成功！");
    kinds.append(otherIssue);

    // Copying surplus keeps the StockTake grid, no note and no colour, and only the direction is
    // flipped to -1.
    DocumentKind loss = surplus;
    loss.code = DocumentKind::StockTakeLoss;
    loss.windowClass = QStringLiteral("Tbkck");
    loss.caption = QStringLiteral("盘亏毁损");
    loss.title = QStringLiteral("盘亏毁损");
    loss.prefix = QStringLiteral("KADJ");
    loss.pickerKey = QStringLiteral("bkck");
    loss.settingsId = 10;
    loss.settingsTab = 7;
    loss.permissionBase = 309;
    loss.templateId = 39;
    loss.direction = -1;
    loss.layoutTable = QStringLiteral("bkdjsz");
    loss.savedMessage = QStringLiteral("盘亏毁损单保存成功！");
    loss.updatedMessage = QStringLiteral("盘亏入库修改成功！");
    kinds.append(loss);

    // Direction 0 makes the transfer neither a receipt nor an issue. ckid holds the receiving
    // warehouse and ykid the issuing one. The transfer keeps product's colour, has no partner and
    // has no note.
    DocumentKind transfer = product;
    transfer.code = DocumentKind::Transfer;
    transfer.windowClass = QStringLiteral("Tdbk");
    transfer.caption = QStringLiteral("调拨单");
    transfer.title = QStringLiteral("调拨单");
    transfer.prefix = QStringLiteral("CHG");
    transfer.pickerKey = QStringLiteral("dbk");
    transfer.settingsId = 7;
    transfer.settingsTab = 8;
    transfer.permissionBase = 307;
    transfer.templateId = 21;
    transfer.direction = 0;
    transfer.previewNeedsTemplate = true;
    transfer.type = typeField(QStringLiteral("调拨类型"), 21, true);
    transfer.warehouse = receivingWarehouse();
    transfer.issuingWarehouse = issuingWarehouse();
    transfer.hasNote = false;
    transfer.layoutTable = QStringLiteral("dbdjsz");
    transfer.savedMessage = QStringLiteral("调拨单保存成功！");
    transfer.updatedMessage = QStringLiteral("调拨单修改成功！");
    kinds.append(transfer);

    return kinds;
}

} // namespace

// Department and staff are not stored per kind; these helpers give every kind the same field.
DocumentKind::MasterField DocumentKind::departmentField()
{
    return {QStringLiteral("部门："), QStringLiteral("ta_lb_bm"), QStringLiteral("部门不能为空"),
            QStringLiteral("部门代码《"), QStringLiteral("Tgsbm"), Target::Department, {}};
}

DocumentKind::MasterField DocumentKind::staffField()
{
    return {QStringLiteral("业务人员："), QStringLiteral("ta_lb_zy"), QStringLiteral("职员不能为空"),
            QStringLiteral("业务人员代码《"), QStringLiteral("Tgszy"), Target::Staff, {}};
}

const QList<DocumentKind> &DocumentKind::all()
{
    // The function-local static is built on first use, and C++ guarantees this happens only once
    // even across threads. It lives until the program ends, so the pointers handed out by forCode
    // and forWindow stay valid.
    static const QList<DocumentKind> kinds = makeKinds();
    return kinds;
}

const DocumentKind *DocumentKind::forCode(int code)
{
    for (const DocumentKind &kind : all()) {
        if (kind.code == code)
            return &kind;
    }
    return nullptr;
}

// The window class must match exactly, including case.
const DocumentKind *DocumentKind::forWindow(const QString &windowClass)
{
    for (const DocumentKind &kind : all()) {
        if (kind.windowClass == windowClass)
            return &kind;
    }
    return nullptr;
}

const DocumentKind &DocumentKind::purchaseReceipt()
{
    // Dereferences without a check; makeKinds always appends a PurchaseReceipt kind, so the lookup
    // finds it.
    return *forCode(PurchaseReceipt);
}
