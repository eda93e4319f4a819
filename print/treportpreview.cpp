/*
 * Implements the preview dialog. The constructor flattens every report's pages into one list of
 * (report, page) pairs, so navigation uses a single index across all reports. showPage is the one
 * path that clamps that index, hands the page to ReportPageView at the current zoom and refreshes
 * the toolbar; zooming and navigating both end there. Printing works on a copy of the job that
 * carries the layout chosen in 页面设置, while PDF export writes the job as given.
 */
#include "print/treportpreview.h"

#include "print/printdestination.h"
#include "print/printerror.h"
#include "print/reportpageview.h"
#include "widgets/messageservice.h"
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Each step multiplies or divides the zoom by 1.25. From 1.0, six 放大 give about 3.81 and the
// seventh is clamped to 4.0. Going down, six 缩小 give about 0.26 and the seventh is clamped to
// 0.25.
constexpr double MinimumZoom = 0.25;
constexpr double MaximumZoom = 4.0;
constexpr double ZoomStep = 1.25;

} // namespace

TReportPreview::TReportPreview(ReportJob job, QWidget *parent)
    : QDialog(parent)
    , m_job(std::move(job))
{
    setObjectName(QStringLiteral("TReportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    for (int report = 0; report < m_job.reportCount(); ++report) {
        for (int page = 0; page < m_job.report(report).pageCount(); ++page)
            m_pages.append({report, page});
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolBar *bar = makeCommandToolBar(this);
    buildToolBar(bar);
    layout->addWidget(bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    pageView = new ReportPageView(m_scroll);
    pageView->setAccessibleName(QStringLiteral("预览页面"));
    m_scroll->setWidget(pageView);
    layout->addWidget(m_scroll, 1);
    resize(sizeHint());
    // This runs last because showPage needs pageView and all the toolbar actions to exist.
    showPage(0);
}

TReportPreview::~TReportPreview() = default;

QSize TReportPreview::sizeHint() const
{
    return QSize(1100, 760);
}

void TReportPreview::buildToolBar(QWidget *barWidget)
{
    // The only caller passes the QToolBar made by makeCommandToolBar, which is what the static
    // cast relies on.
    auto *bar = static_cast<QToolBar *>(barWidget);
    printAction = addToolBarAction(bar, QStringLiteral("打印"), QStyle::SP_DriveFDIcon, QStringLiteral("printAction"));
    exportAction = addToolBarAction(bar, QStringLiteral("导出PDF"), QStyle::SP_DialogSaveButton,
                                    QStringLiteral("exportAction"));
    pageSetupAction = addToolBarAction(bar, QStringLiteral("页面设置"), QStyle::SP_FileDialogDetailedView,
                                       QStringLiteral("pageSetupAction"));
    bar->addSeparator();
    zoomInAction = addToolBarAction(bar, QStringLiteral("放大"), QStyle::SP_ArrowUp, QStringLiteral("zoomInAction"));
    zoomOutAction = addToolBarAction(bar, QStringLiteral("缩小"), QStyle::SP_ArrowDown, QStringLiteral("zoomOutAction"));
    fitWidthAction = addToolBarAction(bar, QStringLiteral("页宽"), QStyle::SP_TitleBarMaxButton,
                                      QStringLiteral("fitWidthAction"));
    bar->addSeparator();
    firstAction = addToolBarAction(bar, QStringLiteral("首页"), QStyle::SP_MediaSkipBackward, QStringLiteral("firstAction"));
    previousAction = addToolBarAction(bar, QStringLiteral("上页"), QStyle::SP_MediaSeekBackward,
                                      QStringLiteral("previousAction"));
    pageBox = new QSpinBox(bar);
    pageBox->setObjectName(QStringLiteral("pageBox"));
    pageBox->setAccessibleName(QStringLiteral("页码"));
    // The upper bound is at least 1 so the range stays valid for a job with no pages; the label
    // then reads "/ 0 页".
    pageBox->setRange(1, std::max(1, pageCount()));
    pageBox->setMinimumWidth(64);
    pageCountLabel = new QLabel(QStringLiteral(" / %1 页 ").arg(pageCount()), bar);
    bar->addWidget(pageBox);
    bar->addWidget(pageCountLabel);
    nextAction = addToolBarAction(bar, QStringLiteral("下页"), QStyle::SP_MediaSeekForward, QStringLiteral("nextAction"));
    lastAction = addToolBarAction(bar, QStringLiteral("末页"), QStyle::SP_MediaSkipForward, QStringLiteral("lastAction"));
    bar->addSeparator();
    closeAction = addToolBarAction(bar, QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, QStringLiteral("closeAction"));

    connect(printAction, &QAction::triggered, this, &TReportPreview::printJob);
    connect(exportAction, &QAction::triggered, this, &TReportPreview::exportPdfAsked);
    connect(pageSetupAction, &QAction::triggered, this, &TReportPreview::pageSetup);
    connect(zoomInAction, &QAction::triggered, this, &TReportPreview::zoomIn);
    connect(zoomOutAction, &QAction::triggered, this, &TReportPreview::zoomOut);
    connect(fitWidthAction, &QAction::triggered, this, &TReportPreview::fitWidth);
    connect(firstAction, &QAction::triggered, this, &TReportPreview::firstPage);
    connect(previousAction, &QAction::triggered, this, &TReportPreview::previousPage);
    connect(nextAction, &QAction::triggered, this, &TReportPreview::nextPage);
    connect(lastAction, &QAction::triggered, this, &TReportPreview::lastPage);
    // The box counts from 1, while m_pages indices start at 0.
    connect(pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(closeAction, &QAction::triggered, this, &QDialog::close);
}

void TReportPreview::showPage(int page)
{
    if (m_pages.isEmpty()) {
        // With no pages the view is given no report, and updateCommands disables everything except
        // zoom.
        pageView->setPage(nullptr, 0, m_zoom);
        updateCommands();
        return;
    }
    // Clamping keeps the navigation calls in range at the ends. With 5 pages, nextPage at index 4
    // asks for 5 and stays at 4.
    m_current = std::clamp(page, 0, int(m_pages.size()) - 1);
    const PageRef ref = m_pages.at(m_current);
    pageView->setPage(&m_job.report(ref.report), ref.page, m_zoom);
    updateCommands();
}

void TReportPreview::updateCommands()
{
    const bool any = !m_pages.isEmpty();
    firstAction->setEnabled(any && m_current > 0);
    previousAction->setEnabled(any && m_current > 0);
    nextAction->setEnabled(any && m_current < pageCount() - 1);
    lastAction->setEnabled(any && m_current < pageCount() - 1);
    printAction->setEnabled(any);
    exportAction->setEnabled(any);
    zoomInAction->setEnabled(m_zoom < MaximumZoom);
    zoomOutAction->setEnabled(m_zoom > MinimumZoom);
    // Blocking signals stops setValue from calling showPage again through the valueChanged
    // connection.
    const QSignalBlocker blocker(pageBox);
    pageBox->setValue(m_current + 1);
}

void TReportPreview::setZoom(double zoom)
{
    // Redrawing through showPage also refreshes the enabled state of 放大 and 缩小.
    m_zoom = std::clamp(zoom, MinimumZoom, MaximumZoom);
    showPage(m_current);
}

void TReportPreview::zoomIn()
{
    setZoom(m_zoom * ZoomStep);
}

void TReportPreview::zoomOut()
{
    setZoom(m_zoom / ZoomStep);
}

void TReportPreview::fitWidth()
{
    if (m_pages.isEmpty())
        return;
    const PageRef ref = m_pages.at(m_current);
    // Converts the page width from millimetres to inches (25.4 mm each), then fits it into the
    // viewport width less 40 pixels at 96 pixels per inch. For example, a 210 mm page in a
    // 1040-pixel viewport gives 1000 / (8.27 × 96), about 1.26.
    const double pageInches = m_job.report(ref.report).pageSize(ref.page).width() / 25.4;
    const int available = m_scroll->viewport()->width() - 40;
    setZoom(available / (pageInches * 96.0));
}

bool TReportPreview::printJob()
{
    try {
        // Works on a copy, so the layout from 页面设置 reaches only this print and leaves m_job and
        // the preview unchanged.
        ReportJob job = m_job;
        if (m_chosenLayout)
            job.setSheet(*m_chosenLayout);
        return PrintDestination::current().send(job, true, this);
    } catch (const PrintError &error) {
        MessageService::error(this, error.message());
        // Only PrintError is turned into a message and false; other exceptions pass through.
        return false;
    }
}

void TReportPreview::exportPdfAsked()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出PDF"), QString(),
                                                QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    // Any suffix other than pdf, in any letter case, gets ".pdf" appended: "report.txt" becomes
    // "report.txt.pdf", and "a.PDF" is kept as it is.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    exportPdf(path);
}

bool TReportPreview::exportPdf(const QString &path)
{
    try {
        // Writes m_job as loaded, and passes the window title 打印预览 as the second argument.
        m_job.writePdf(path, windowTitle());
        return true;
    } catch (const PrintError &error) {
        MessageService::error(this, error.message());
        return false;
    }
}

void TReportPreview::pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog starts from the last chosen layout, or else from the first page's layout.
    // m_chosenLayout changes only when the dialog is accepted.
    if (m_chosenLayout)
        printer.setPageLayout(*m_chosenLayout);
    else if (!m_pages.isEmpty())
        printer.setPageLayout(m_job.report(m_pages.first().report).pageLayout(m_pages.first().page));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_chosenLayout = printer.pageLayout();
}
