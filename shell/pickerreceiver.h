#pragma once

#include <QString>

// A window that opens a master record window to have a record chosen for
// one of its fields or grid cells. It registers under its picker caller key
// in the session's PickerRegistry while it lives; the master record window
// hands it the record double-clicked there.
class PickerReceiver
{
public:
    // Where the chosen code goes in the caller.
    enum class Target {
        Department,         // header field of a document
        Staff,
        Supplier,
        Customer,
        Warehouse,
        IssuingWarehouse,   // transfer: 调出仓库
        ReceivingWarehouse, // transfer: 调入仓库
        MaterialLine,       // code column of the line being entered
        MaterialFrom,       // range boxes of report criteria dialogs
        MaterialTo,
        PartnerFrom,
        PartnerTo,
        WarehouseFrom,
        WarehouseTo,
        BusinessType,       // type field of an issue or transfer header (xslx)
        BusinessWay,        // way or purpose field of an issue header (xsfs)
        ShelfLocation,      // a location of the shelf dialogs, which only look
    };

    struct Pick
    {
        Target target = Target::Department;
        int classId = 0; // FItemClassID of the chosen record
        int itemId = 0;
        QString number;  // FNumber: what the field keeps and shows
        QString name;
        bool detail = true;
        // False when the caller's picker mode says the field is only to be
        // focused and left as it was.
        bool writesCode = true;
    };

    virtual ~PickerReceiver() = default;

    // Takes the chosen record: writes the code where the target says,
    // focuses that field or cell and shows the caller.
    virtual void receivePick(const Pick &pick) = 0;
    // The caption of the caller's tab, brought to the front again once the
    // master record window has closed; empty for a dialog, which has no tab.
    virtual QString callerCaption() const = 0;
};
