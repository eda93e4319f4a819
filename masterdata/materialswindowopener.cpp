#include "masterdata/materialswindowopener.h"

#include "shell/tmain.h"
#include "shell/tmidbase.h"

#include <QMdiSubWindow>
#include <QPointer>

void MaterialsWindowOpener::open(QWidget *modalDialog)
{
    static QPointer<TMIDbase> detached;
    if (detached && detached->window() == detached) {
        detached->showMaximized();
        detached->raise();
        detached->activateWindow();
        return;
    }
    Tmain *main = Tmain::instance();
    TMIDbase *materials = main ? main->openchild(QStringLiteral("Tjcwl")) : nullptr;
    if (!materials)
        return;
    QWidget *frame = materials->parentWidget();
    materials->setParent(modalDialog, Qt::Window);
    if (qobject_cast<QMdiSubWindow *>(frame))
        frame->deleteLater();
    materials->setAttribute(Qt::WA_DeleteOnClose);
    materials->showMaximized();
    detached = materials;
}
