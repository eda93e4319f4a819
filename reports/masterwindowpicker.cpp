/*
 * Hides a criteria dialog while a master window serves as a picker, then shows it again
 * afterwards. open records whether the dialog was showing modally before hiding it, and comeBack
 * uses that flag and clears it. The two are therefore meant to be called in that order.
 */
#include "reports/masterwindowpicker.h"

#include "shell/tmain.h"
#include "shell/tmidbase.h"
#include "shell/windowregistry.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

MasterWindowPicker::MasterWindowPicker(AppContext &context, QDialog &dialog)
    : m_context(context), m_dialog(dialog)
{
}

void MasterWindowPicker::open(const QString &windowClass)
{
    // Recorded before hide(), since a hidden dialog no longer reports itself as visible.
    m_reopenModal = m_dialog.isModal() && m_dialog.isVisible();
    m_dialog.hide();
    // With a main window, the child opens in its work area and the active subwindow is maximised.
    // Otherwise the registry creates a free window that deletes itself on close.
    if (Tmain *main = Tmain::instance()) {
        if (main->openchild(windowClass) && main->workArea()->activeSubWindow())
            main->workArea()->activeSubWindow()->showMaximized();
    } else if (TMIDbase *opened = WindowRegistry::instance().createChild(windowClass, m_context)) {
        opened->setWindowClass(windowClass);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        opened->showMaximized();
    }
}

void MasterWindowPicker::comeBack(QWidget *focus)
{
    // Read and cleared now, so a second comeBack without open shows the dialog modeless.
    const bool modal = m_reopenModal;
    m_reopenModal = false;
    // Not from inside the master window's double click, which closes it next.
    QTimer::singleShot(0, &m_dialog, [this, focus = QPointer<QWidget>(focus), modal] {
        // The QPointer is null if the focus widget was deleted before the deferred call ran.
        if (focus)
            focus->setFocus();
        if (modal)
            m_dialog.exec();
        else
            m_dialog.show();
    });
}
