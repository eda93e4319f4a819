#pragma once

#include "shell/pickerreceiver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// Everything that tells one master record window from another: the six
// classes of ta_Item share one window, and this table is the only place
// where they differ.
struct MasterClass
{
    // A column of a stock document table that names a record of the class;
    // a record named there is in use and may not be deleted.
    struct UsageColumn
    {
        QString table;  // "CK_StockBill" or "CK_StockBillEntry"
        QString column; // "FDeptID", "ckid", ...
    };

    // What a double click hands a caller key served by the window.
    struct PickRoute
    {
        enum class Selector { None, PickerMode, RangeSlot };

        QStringList callers;
        // The session value that chooses among the targets.
        Selector selector = Selector::None;
        QList<std::pair<QString, PickerReceiver::Target>> choices;
        // When no choice matches; none: the double click does nothing.
        std::optional<PickerReceiver::Target> otherwise;
        // Groups cannot be picked.
        bool detailOnly = false;
        // The caller is a criteria dialog, not a document with a tab.
        bool dialogCaller = false;
        // Callers whose field takes the code only in these picker modes;
        // in any other mode it is focused and left as it was.
        QStringList writingCallers;
        QStringList writingModes;
    };

    int classId = 0;             // FItemClassID
    QString windowClass;         // "Tgsbm"
    QString menuKey;             // the picker caller key the menu sets: "gsbm"
    QString caption;             // window caption and tree root: "公司部门"
    QString detailTable;         // "ta_lb_bm"
    QString viewPermission;
    QString viewRefusal;
    QString changePermission;
    QString deletePermission;
    QString addPermission;
    QString copyPermission;
    QString exportPermission;
    QString printPermission;
    // Looked up in this order before a record is deleted.
    QList<UsageColumn> usage;
    // True: the clerk confirms before the documents are looked at.
    bool confirmsBeforeUsageCheck = true;
    bool enterStartsSearch = false;
    bool reappliesPermissionsOnActivation = false;
    // Warehouses: the "货架" button, the grid's pop-up menu with 仓库属性 and
    // 货架管理, yes/no columns shown as 是 and 否.
    bool hasShelves = false;
    // Materials: the window opens maximised and its whole tree stands open.
    bool opensMaximised = false;
    bool expandsTree = false;
    QList<PickRoute> pickRoutes;

    // The route serving that caller key, or null when the key is not one of
    // the window's callers (its own key from the menu, for one).
    const PickRoute *routeFor(const QString &callerKey) const;

    static const QList<MasterClass> &all();
    static const MasterClass *forWindow(const QString &windowClass);
    static const MasterClass *forClassId(int classId);
};
