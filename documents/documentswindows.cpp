#include "documents/documentswindows.h"

#include "documents/documentkind.h"
#include "documents/tdjsz.h"
#include "documents/tdocumentwindow.h"
#include "shell/windowregistry.h"

void registerDocumentsWindows(WindowRegistry &registry)
{
    registry.registerDialog(QString::fromLatin1(Tdjsz::ClassName),
                            [](AppContext &context, QWidget *parent) { return new Tdjsz(context, parent); });
    for (const DocumentKind &kind : DocumentKind::all()) {
        const DocumentKind *member = &kind;
        registry.registerChild(kind.windowClass, [member](AppContext &context) {
            auto *window = new TDocumentWindow(context, *member);
            window->setWindowClass(member->windowClass);
            return window;
        });
    }
}
