#include "reports/masterwindowpicker.h"

#include "shell/tmain.h"
#include "shell/tmidbase.h"
#include "shell/windowregistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void MasterWindowPicker::open(AppContext &context, const QString &windowClass)
{
    if (Tmain *main = Tmain::instance()) {
        if (main->openchild(windowClass) && main->workArea()->activeSubWindow())
            main->workArea()->activeSubWindow()->showMaximized();
    } else if (TMIDbase *opened = WindowRegistry::instance().createChild(windowClass, context)) {
        opened->setWindowClass(windowClass);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        opened->showMaximized();
    }
}
