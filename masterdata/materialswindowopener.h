#pragma once

#include <functional>

class AppContext;
class QDialog;

// Opens the one materials window of the work area from the shelf dialogs.
// The modal dialogs step aside first (while one is up the work area takes
// no input); the materials window comes to the front as a picker for the
// shelves, and a pick there brings the dialogs back through `comeBack`.
class MaterialsWindowOpener
{
public:
    // The picker caller key of the shelf dialogs.
    static const char *const CallerKey;

    // Closes `from` and every dialog it stands on, then opens the materials window.
    static void open(AppContext &context, QDialog *from, std::function<void()> comeBack);
};
