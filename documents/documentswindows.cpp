/*
 * Registers the stock-document windows with the shell's registry. It adds one dialog under Tdjsz's
 * class name, and one child window for each document kind, keyed by that kind's windowClass and
 * built by a factory that receives the AppContext.
 */
#include "documents/documentswindows.h"

#include "documents/documentwindowkinds.h"
#include "documents/tdjsz.h"
#include "shell/windowregistry.h"

namespace {

// Registers Window as the child window for the kind with this code. forCode's result is
// dereferenced, so the code must name a known kind.
template <typename Window>
void registerDocumentWindow(WindowRegistry &registry, DocumentKind::Code code)
{
    registry.registerChild(DocumentKind::forCode(code)->windowClass,
                           [](AppContext &context) { return new Window(context); });
}

} // namespace

void registerDocumentsWindows(WindowRegistry &registry)
{
    // Unlike the child windows, the dialog factory also receives the parent widget.
    registry.registerDialog(QString::fromLatin1(Tdjsz::ClassName),
                            [](AppContext &context, QWidget *parent) { return new Tdjsz(context, parent); });
    registerDocumentWindow<Tcglk>(registry, DocumentKind::PurchaseReceipt);
    registerDocumentWindow<Tcplk>(registry, DocumentKind::ProductReceipt);
    registerDocumentWindow<Tqtlk>(registry, DocumentKind::OtherReceipt);
    registerDocumentWindow<Tbylk>(registry, DocumentKind::StockTakeSurplus);
    registerDocumentWindow<Txsck>(registry, DocumentKind::SalesIssue);
    registerDocumentWindow<Tscck>(registry, DocumentKind::ProductionIssue);
    registerDocumentWindow<Tqtck>(registry, DocumentKind::OtherIssue);
    registerDocumentWindow<Tbkck>(registry, DocumentKind::StockTakeLoss);
    registerDocumentWindow<Tdbk>(registry, DocumentKind::Transfer);
}
