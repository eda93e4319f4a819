#pragma once

#include <QString>

class AppContext;

// A criteria dialog's look-up: the master window of that class opens (or
// comes to the front) maximised in the work area, as a picker; without a
// main window (a tool, a test) it is a maximised window of its own.
class MasterWindowPicker
{
public:
    static void open(AppContext &context, const QString &windowClass);
};
