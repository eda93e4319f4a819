#pragma once

#include <QString>

class AppContext;
class QDialog;
class QWidget;

// A criteria dialog's look-ups: the master window of a class opens (or
// comes to the front) maximised in the work area as a picker, while the
// dialog waits hidden; after a pick the dialog comes back, modal again if
// it was. Without a main window (a tool, a test) the master window is a
// maximised window of its own.
class MasterWindowPicker
{
public:
    MasterWindowPicker(AppContext &context, QDialog &dialog);

    void open(const QString &windowClass);
    // The dialog again, with the keyboard in `focus`.
    void comeBack(QWidget *focus);

private:
    AppContext &m_context;
    QDialog &m_dialog;
    bool m_reopenModal = false;
};
