#pragma once

#include "shell/pickerreceiver.h"

#include <QList>
#include <QString>
#include <optional>

// Everything that tells one kind of stock document from another. The nine
// document windows share one design (header, line grid, save path); this
// table is the only place where they differ.
struct DocumentKind
{
    enum Code : int {
        PurchaseReceipt = 1,
        ProductReceipt = 2,
        StockTakeSurplus = 9,
        OtherReceipt = 11,
        Transfer = 21,
        SalesIssue = 30,
        ProductionIssue = 31,
        StockTakeLoss = 39,
        OtherIssue = 41,
    };

    // The three line grids.
    enum class GridLayout {
        Standard,  // 5 数量, 6 单价, 7 金额, 8 备注, 11 material id
        Sales,     // 5 数量, 6 销售单价, 7 销售金额, 8 成本单价, 9 成本金额, 10 备注, 11 id
        StockTake, // 5 帐存数量, 6 实存数量, 7 difference, 8 单价, 9 金额, 10 备注, 11 id
    };

    // A header field naming a master record (ta_lb_…) by its code.
    struct MasterField
    {
        QString label;          // "供应商："
        QString table;          // "ta_lb_gys"
        QString emptyMessage;   // "供应商不能为空"
        QString unknownPrefix;  // "供应商代码《"; the message ends "》在数据库里不存在"
        QString pickerWindow;   // "Tgys"
        PickerReceiver::Target target = PickerReceiver::Target::Supplier;
        // The picker mode whatever opened the picker (the transfer's "1" and
        // "3"); empty: "e" from the field, "b" from its button.
        QString fixedPickerMode;
    };

    // A header field naming a business type (CK_ywlx of one list).
    struct TypeField
    {
        QString label;         // "销售类型："
        QString caption;       // the business type window's caption: "销售类型"
        int list = 0;          // CK_ywlx.flx
        bool required = true;  // false: may stay empty, then 0 is stored
        QString emptyMessage;  // "销售类型不能为空"
        QString unknownPrefix; // "销售类型代码《"
    };

    int code = 0;            // FTranType
    QString windowClass;     // "Tcglk"
    QString caption;         // window caption and tab: "采购入库单"
    QString title;           // large type at the top of the header: "采购入库"
    QString prefix;          // bill number prefix: "WIN"
    QString pickerKey;       // picker caller key: "cglk"
    int settingsId = 0;      // CK_djsz.ID
    int settingsTab = 0;     // page of the price settings window
    int permissionBase = 0;  // 301: 3011 list, 3012 change, 3013 delete, 3014 new, 3016 audit, 3017 print
    int templateId = 0;      // CK_print.fid
    int direction = 1;       // stock effect of a blue document on ckid: 1 in, -1 out, 0 transfer
    GridLayout grid = GridLayout::Standard;
    std::optional<MasterField> partner; // FSupplyID; none: 0 is stored
    MasterField warehouse;              // ckid (the transfer's receiving warehouse)
    std::optional<MasterField> issuingWarehouse; // ykid: the transfer's 调出仓库
    std::optional<TypeField> type;      // xslx
    std::optional<TypeField> way;       // xsfs
    bool hasNote = true;                // 摘要 → FNote
    bool hasColour = true;              // 蓝字 / 红字; without them every document is blue
    bool previewNeedsTemplate = true;   // 预览 without a template file says so instead of showing an empty page
    QString layoutTable;                // column widths in the layout database: "cgdjsz"
    // The width update's condition besides lid and xs: "djlx=1 and " or empty.
    QString layoutFilter;
    QString savedMessage;   // "采购入库保存成功！"
    QString updatedMessage; // "采购入库修改成功！"

    bool isTransfer() const { return code == Transfer; }
    bool isStockTake() const { return grid == GridLayout::StockTake; }
    bool isReceipt() const { return direction > 0; }
    bool isIssue() const { return direction < 0; }
    // b·10 + digit: 1 list, 2 change, 3 delete, 4 new, 6 audit, 7 print.
    int permission(int digit) const { return permissionBase * 10 + digit; }
    QString permissionText(int digit) const { return QString::number(permission(digit)); }

    // Header fields every kind has.
    static MasterField departmentField();
    static MasterField staffField();

    static const QList<DocumentKind> &all();
    // The kind of that FTranType, or null.
    static const DocumentKind *forCode(int code);
    static const DocumentKind *forWindow(const QString &windowClass);
    static const DocumentKind &purchaseReceipt();
};
