#pragma once

#include "shell/tmain.h"

#include <QPointer>
#include <QString>

class AppContext;

// The report window a criteria dialog or a drill-down builds into: the one
// in the main window's work area (opened or brought to the front), or, with
// no main window (a tool, a test), one window of its own kept per class.
template <class T> T *openReportWindow(AppContext &context, const QString &className)
{
    if (Tmain *main = Tmain::instance())
        return qobject_cast<T *>(main->openchild(className));
    static QPointer<T> standalone;
    if (!standalone) {
        standalone = new T(context);
        standalone->setWindowClass(className);
        standalone->setAttribute(Qt::WA_DeleteOnClose);
    }
    standalone->show();
    return standalone;
}
