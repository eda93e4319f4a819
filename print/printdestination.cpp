/*
 * Keeps one process-wide print destination. current() creates the system-printer destination
 * lazily whenever none is installed, so installing null falls back to it on the next call. The
 * printer destination takes its page layout from the first page of the first report. The
 * PDF-folder destination numbers its files by how many it has written so far.
 */
#include "print/printdestination.h"

#include "print/reportjob.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

namespace {

std::unique_ptr<PrintDestination> &installed()
{
    static std::unique_ptr<PrintDestination> destination;
    return destination;
}

} // namespace

PrintDestination::~PrintDestination() = default;

PrintDestination &PrintDestination::current()
{
    std::unique_ptr<PrintDestination> &destination = installed();
    if (!destination)
        destination = std::make_unique<PrinterDestination>();
    return *destination;
}

void PrintDestination::install(std::unique_ptr<PrintDestination> destination)
{
    installed() = std::move(destination);
}

bool PrinterDestination::send(const ReportJob &job, bool askForPrinter, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // A job with no reports, or whose first report has no pages, keeps QPrinter's default layout.
    if (job.reportCount() > 0 && job.report(0).pageCount() > 0)
        printer.setPageLayout(job.report(0).pageLayout(0));
    printer.setDocName(QStringLiteral("启衡仓库"));
    if (askForPrinter) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("打印"));
        // Cancelling the dialog returns false before anything is printed. Without the dialog, the
        // job goes to the printer as QPrinter set it up.
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    job.print(printer);
    return true;
}

PdfFolderDestination::PdfFolderDestination(const QString &folder)
    : m_folder(folder)
{
}

bool PdfFolderDestination::send(const ReportJob &job, bool, QWidget *)
{
    // The first file from this instance is job-1.pdf; the count only grows when a write returns.
    // The printer-dialog flag and the parent are ignored.
    const QString path = QDir(m_folder).filePath(QStringLiteral("job-%1.pdf").arg(m_files.size() + 1));
    job.writePdf(path);
    m_files.append(path);
    return true;
}
