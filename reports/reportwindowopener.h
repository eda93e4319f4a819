#pragma once

#include "shell/tmain.h"
#include "shell/tmidbase.h"
#include "shell/windowregistry.h"

#include <QPointer>
#include <QString>

class AppContext;

// The report window of that class: through the main window's openchild
// (the open one brought forward), or, outside the main window (a test, a
// tool), the one window of that class made on first use.
template <class Window> Window *openReportWindow(AppContext &context, const QString &windowClass)
{
    if (Tmain *main = Tmain::instance())
        return qobject_cast<Window *>(main->openchild(windowClass));
    static QPointer<Window> alone;
    if (!alone) {
        alone = qobject_cast<Window *>(WindowRegistry::instance().createChild(windowClass, context));
        if (!alone)
            return nullptr;
        alone->setWindowClass(windowClass);
        alone->setAttribute(Qt::WA_DeleteOnClose);
    }
    alone->show();
    alone->raise();
    return alone;
}
