/*
 * The document detail report window. showReport stores the request, sets the title from the kind
 * name and builds through DocumentDetailReport. The print, preview and export permissions come
 * from the DocumentReportKind of the stored request's kind name, and are applied in the
 * constructor and after each build. A double click opens a row's document by its kind code and id.
 * It goes through the main window when there is one; otherwise it creates the window from
 * WindowRegistry and shows it itself. A loaded document has saving disabled.
 */
#include "reports/tdjmxbb.h"

#include "data/databaseerror.h"
#include "data/tdata.h"
#include "documents/tdocumentwindow.h"
#include "reports/documentdetailreport.h"
#include "reports/documentreportkind.h"
#include "reports/reportgridmodel.h"
#include "shell/appcontext.h"
#include "shell/commanddispatcher.h"
#include "shell/permissionstore.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QDialog>
#include <QLabel>

namespace {

bool holds(AppContext &context, const QString &permission)
{
    return PermissionStore(context.data().businessDatabase()).has(context.session().currentUser().id, permission);
}

} // namespace

Tdjmxbb::Tdjmxbb(AppContext &context, QWidget *parent)
    : TReportWindow(context, QStringLiteral("单据明细报表"), QStringLiteral("单据"), parent)
{
    // Printing comes with the print engine; until then 打印 and 预览 do nothing.
    mxbbqx();
}

void Tdjmxbb::showReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText)
{
    m_request = request;
    titleLabel->setText(request.kindName + QStringLiteral("单明细报表"));
    rangeLabel->setText(rangeText);
    datesLabel->setText(datesText);
    datesLabel->setVisible(request.mode == DocumentReportRequest::Mode::Months);
    // The range and dates are trimmed and joined as in the summary report, so an empty dates text
    // leaves just the range.
    const QStringList titleLines{titleLabel->text(), (rangeText.trimmed() + QStringLiteral("  ") + datesText.trimmed()).trimmed()};
    startBuild([request, titleLines](const QSqlDatabase &db, ReportProgress &progress) {
        ReportGrid grid = DocumentDetailReport::build(db, request, progress);
        grid.titleLines = titleLines;
        return grid;
    });
}

void Tdjmxbb::afterBuild()
{
    mxbbqx();
}

void Tdjmxbb::mxbbqx()
{
    // Unlike the summary report, the kind comes from the stored request rather than a label.
    const DocumentReportKind *kind = DocumentReportKind::forName(m_request.kindName);
    bool printing = false;
    bool exporting = false;
    try {
        printing = kind && holds(context(), kind->detailPrint);
        exporting = kind && holds(context(), kind->detailExport);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
    printAction->setEnabled(printing);
    previewAction->setEnabled(printing);
    exportAction->setEnabled(exporting);
}

QString Tdjmxbb::exportFileName() const
{
    return titleLabel->text() + QStringLiteral(".xlsx");
}

void Tdjmxbb::drillDown(int row)
{
    if (row < 0 || row >= model()->rowCount())
        return;
    const ReportRow &built = model()->row(row);
    // Rows with fewer than two keys, or a null kind key, do not drill down.
    if (built.keys.size() < 2 || built.key(DocumentDetailReport::KindKey).isNull())
        return;
    const int kindCode = built.key(DocumentDetailReport::KindKey).toInt();
    const int documentId = built.key(DocumentDetailReport::DocumentKey).toInt();
    const QString windowClass = DocumentReportKind::documentWindow(kindCode);
    // A kind code with no document window does nothing.
    if (windowClass.isEmpty())
        return;
    try {
        if (!holds(context(), DocumentReportKind::documentPermission(kindCode))) {
            MessageService::information(this, QStringLiteral("没有权限！"));
            return;
        }
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    TDocumentWindow *window = nullptr;
    if (Tmain *main = Tmain::instance()) {
        window = qobject_cast<TDocumentWindow *>(main->openchild(windowClass));
    } else if (TMIDbase *made = WindowRegistry::instance().createChild(windowClass, context())) {
        made->setWindowClass(windowClass);
        made->setAttribute(Qt::WA_DeleteOnClose);
        made->show();
        window = qobject_cast<TDocumentWindow *>(made);
    }
    // A failed load leaves the window's save action as it was.
    if (!window || !window->loaddj(documentId))
        return;
    window->saveAction->setEnabled(false);
}

void Tdjmxbb::showCriteria()
{
    if (Tmain *main = Tmain::instance()) {
        // The criteria dialog is looked up through the main window's dispatcher and run modally;
        // without a main window nothing happens.
        if (QDialog *criteria = main->dispatcher().dialog(QStringLiteral("Tdjmxbbcx")))
            criteria->exec();
    }
}
