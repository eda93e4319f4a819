#pragma once

#include "shell/pickerreceiver.h"

#include <QString>

struct MasterClass;

// What a double click on a grid row of a master record window means, from
// the picker values the caller left in the session: hand the record to the
// caller, do nothing, or (the window's own key, from the menu) open the edit
// dialog.
struct PickPlan
{
    enum class Outcome {
        OpenEditDialog, // not opened as a picker
        Ignore,         // a picker, but this row cannot be taken (a group, or no field for the mode)
        Deliver,        // hand the record to the caller and close
    };

    Outcome outcome = Outcome::OpenEditDialog;
    PickerReceiver::Target target = PickerReceiver::Target::Department;
    bool writesCode = true;
    bool dialogCaller = false;

    static PickPlan make(const MasterClass &masterClass, const QString &callerKey, const QString &pickerMode,
                         const QString &rangeSlot, bool detailRow);
};
