/*
 * Collects prepared reports and paints all their pages in order on one paged device, so several
 * documents form one printer job or one PDF. paint drives every output; print and writePdf only
 * prepare their device before calling it.
 */
#include "print/reportjob.h"

#include "print/printerror.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Fine enough that a text placed to a tenth of a millimetre lands there.
constexpr int PdfResolution = 1200;

} // namespace

ReportJob::ReportJob(std::shared_ptr<const ReportRenderer> report)
{
    // add skips a null report, so this constructor can leave the job empty.
    add(std::move(report));
}

void ReportJob::add(std::shared_ptr<const ReportRenderer> report)
{
    if (report)
        m_reports.append(std::move(report));
}

int ReportJob::pageCount() const
{
    int count = 0;
    for (const auto &report : m_reports)
        count += report->pageCount();
    return count;
}

void ReportJob::paint(QPagedPaintDevice &device) const
{
    // With no pages the painter is never begun, so nothing is sent to the device.
    if (pageCount() == 0)
        return;
    bool started = false;
    QPainter painter;
    for (const auto &report : m_reports) {
        for (int page = 0; page < report->pageCount(); ++page) {
            // The layout is set before begin or newPage because the device takes the next sheet's
            // size from it; a sheet given by setSheet replaces every template's paper.
            device.setPageLayout(m_sheet ? *m_sheet : report->pageLayout(page));
            if (!started) {
                if (!painter.begin(&device))
                    throw PrintError(QStringLiteral("打印失败：无法开始打印。"));
                started = true;
            } else if (!device.newPage()) {
                throw PrintError(QStringLiteral("打印失败：无法开始新的一页。"));
            }
            report->paintPage(painter, page);
        }
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("打印失败：打印作业没有完成。"));
}

void ReportJob::print(QPrinter &printer) const
{
    // Full page puts the painter's origin at the paper's corner, which matches the zero margins of
    // the template's page layout.
    printer.setFullPage(true);
    paint(printer);
}

void ReportJob::writePdf(const QString &path, const QString &title) const
{
    const QFileInfo target(path);
    // A missing folder or a read-only file is reported before the writer is made.
    if (!target.absoluteDir().exists() || (target.exists() && !target.isWritable()))
        throw PrintError(QStringLiteral("无法写入文件“%1”。").arg(path));
    QPdfWriter writer(path);
    writer.setResolution(PdfResolution);
    writer.setCreator(QStringLiteral("启衡仓库管理系统"));
    writer.setTitle(title);
    // A painting failure is reported with the file's name; other exceptions pass through
    // unchanged.
    try {
        paint(writer);
    } catch (const PrintError &) {
        throw PrintError(QStringLiteral("无法写入文件“%1”。").arg(path));
    }
}
