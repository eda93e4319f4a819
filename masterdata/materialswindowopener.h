#pragma once

class QWidget;

// Opens the materials window from a modal dialog (the shelves and their
// locations): the window leaves the main window's work area and becomes a
// maximised window of the dialog's own, so that it takes input while the
// modal dialog is up.
class MaterialsWindowOpener
{
public:
    static void open(QWidget *modalDialog);
};
