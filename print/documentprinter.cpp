/*
 * Runs the print actions for documents. Each action opens DocumentReports on the business
 * database, prepares the document's data and hands a ReportJob to a preview window or to
 * PrintDestination. A TemplateError is shown as information, a DatabaseError or PrintError as an
 * error, after which the method returns null, false or none. The batch loads each kind's template
 * once and gathers every document into one job.
 */
#include "print/documentprinter.h"

#include "data/databaseerror.h"
#include "print/documentreports.h"
#include "print/printdestination.h"
#include "print/printerror.h"
#include "print/reportjob.h"
#include "print/templateerror.h"
#include "print/treportpreview.h"
#include "print/ttemplatedesigner.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

// An empty A4 page: what a missing template previews as where no test is made.
ReportTemplate emptyTemplate()
{
    ReportTemplate report;
    report.pages.append(ReportTemplate::Page());
    return report;
}

TReportPreview *openPreview(ReportJob job, const QString &title, QWidget *parent)
{
    auto *preview = new TReportPreview(std::move(job), parent);
    // The preview deletes itself when it is closed, so the returned pointer is only good while the
    // window is open.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // The title is set only when the template carries a name.
    if (!title.isEmpty())
        preview->setWindowTitle(QStringLiteral("打印预览 - %1").arg(title));
    preview->show();
    return preview;
}

} // namespace

DocumentPrinter::DocumentPrinter(AppContext &context, QWidget *parent)
    : m_context(context)
    , m_parent(parent)
{
}

TReportPreview *DocumentPrinter::preview(const Document &document, Caller caller, bool testTemplateFile)
{
    const bool fromWindow = caller == Caller::DocumentWindow;
    try {
        const DocumentReports reports(m_context.data().businessDatabase());
        ReportTemplate report;
        // Without the test an absent template previews as an empty page. With the test,
        // loadTemplate is called anyway and its TemplateError reaches the clerk through the
        // handler below.
        if (!testTemplateFile && !reports.templateExists(document.kindCode))
            report = emptyTemplate();
        else
            report = reports.loadTemplate(document.kindCode);
        auto prepared = reports.prepare(report, document.kindCode, document.documentId, fromWindow,
                                        DocumentPrintStore::LineSigns::Signed);
        return openPreview(ReportJob(prepared), report.name, m_parent);
    } catch (const TemplateError &error) {
        MessageService::information(m_parent, error.message());
    } catch (const DatabaseError &error) {
        MessageService::error(m_parent, error.message());
    }
    return nullptr;
}

bool DocumentPrinter::print(const Document &document, Caller caller)
{
    try {
        const DocumentReports reports(m_context.data().businessDatabase());
        // This prepare overload is given no template, unlike the ones in preview and printBatch.
        ReportJob job(reports.prepare(document.kindCode, document.documentId, caller == Caller::DocumentWindow,
                                      DocumentReports::printedSigns(document.kindCode)));
        // True asks send for the printer dialog; printBatch passes false.
        return PrintDestination::current().send(job, true, m_parent);
    } catch (const TemplateError &error) {
        MessageService::information(m_parent, error.message());
    } catch (const DatabaseError &error) {
        MessageService::error(m_parent, error.message());
    } catch (const PrintError &error) {
        MessageService::error(m_parent, error.message());
    }
    return false;
}

std::optional<int> DocumentPrinter::printBatch(const QList<Document> &documents)
{
    if (documents.isEmpty())
        return 0;
    QProgressDialog progress(QStringLiteral("正在准备打印……"), QStringLiteral("取消"), 0, int(documents.size()), m_parent);
    progress.setWindowTitle(QStringLiteral("连打"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the preparation lasts longer than 800 ms.
    progress.setMinimumDuration(800);
    try {
        const DocumentReports reports(m_context.data().businessDatabase());
        QHash<int, ReportTemplate> templates;
        ReportJob job;
        for (int i = 0; i < documents.size(); ++i) {
            // On a window-modal dialog, setValue processes pending events, so a click on Cancel is
            // seen by the check that follows.
            progress.setValue(i);
            // A cancel returns none before anything has been sent.
            if (progress.wasCanceled())
                return std::nullopt;
            const Document &document = documents.at(i);
            // Templates are cached by kind, so the kinds 30, 30 and 21 cause two loads, not three.
            if (!templates.contains(document.kindCode))
                templates.insert(document.kindCode, reports.loadTemplate(document.kindCode));
            // False for fromWindow: every document in a batch is prepared as a list prints it.
            job.add(reports.prepare(templates.value(document.kindCode), document.kindCode, document.documentId, false,
                                    DocumentReports::printedSigns(document.kindCode)));
        }
        // The progress dialog is closed before send, so it does not sit over the printer's own UI.
        progress.reset();
        if (!PrintDestination::current().send(job, false, m_parent))
            return std::nullopt;
        return int(documents.size());
    } catch (const TemplateError &error) {
        // Each handler resets the progress first so that the dialog does not stay open behind the
        // message.
        progress.reset();
        MessageService::information(m_parent, error.message());
    } catch (const DatabaseError &error) {
        progress.reset();
        MessageService::error(m_parent, error.message());
    } catch (const PrintError &error) {
        progress.reset();
        MessageService::error(m_parent, error.message());
    }
    return std::nullopt;
}

void DocumentPrinter::design(const Document &document)
{
    try {
        const DocumentReports reports(m_context.data().businessDatabase());
        // The designer is handed the document's data, prepared as if from its window with signed
        // line signs. Only database errors are caught here.
        const QList<PrintDataSet> data = reports.data(document.kindCode, document.documentId, true,
                                                      DocumentPrintStore::LineSigns::Signed);
        TTemplateDesigner::designFor(m_context, document.kindCode, data, m_parent);
    } catch (const DatabaseError &error) {
        MessageService::error(m_parent, error.message());
    }
}
