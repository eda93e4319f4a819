/*
 * Shows a built report: a toolbar, a centred title with range and dates labels, a read-only grid
 * over ReportGridModel, and a progress strip. startBuild runs a build in the background through
 * ReportBuildRunner, and each of its finished, failed and cancelled signals hides the strip and
 * emits buildEnded. buildNow runs one in the calling thread instead. A finished grid goes through
 * showGrid into the model, whose gridChanged signal triggers applyColumns to set header cells,
 * hidden columns and widths. Export writes the current grid to an .xlsx file chosen through a file
 * dialog or through m_chooseExportFile.
 */
#include "reports/treportwindow.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/tdata.h"
#include "reports/reportexport.h"
#include "reports/reportgridmodel.h"
#include "reports/reportheaderview.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TReportWindow::TReportWindow(AppContext &context, const QString &caption, const QString &drillCaption, QWidget *parent)
    : TMIDbase(parent), m_context(context), m_model(new ReportGridModel(this)), m_runner(new ReportBuildRunner(this))
{
    setWindowTitle(caption);
    buildLayout(drillCaption);
    connect(m_model, &ReportGridModel::gridChanged, this, &TReportWindow::applyColumns);
    // A total of 0 or less keeps the range 0..0, the busy indicator; otherwise done is clamped to
    // total, e.g. 120 done of 100 shows a full bar.
    connect(m_runner, &ReportBuildRunner::progressed, this, [this](int done, int total) {
        progressBar->setRange(0, total > 0 ? total : 0);
        if (total > 0)
            progressBar->setValue(std::min(done, total));
    });
    connect(m_runner, &ReportBuildRunner::finished, this, [this](const ReportGrid &built) {
        showBuilding(false);
        showGrid(built);
        // buildEnded is emitted after every outcome of a background build: finished, failed or
        // cancelled.
        emit buildEnded();
    });
    connect(m_runner, &ReportBuildRunner::failed, this, [this](const QString &message) {
        showBuilding(false);
        buildFailed(message);
        emit buildEnded();
    });
    // A cancelled build shows no message and does not touch the grid.
    connect(m_runner, &ReportBuildRunner::cancelled, this, [this] {
        showBuilding(false);
        emit buildEnded();
    });
}

TReportWindow::~TReportWindow() = default;

void TReportWindow::buildLayout(const QString &drillCaption)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolBar = makeCommandToolBar(this);
    printAction = addToolBarAction(toolBar, QStringLiteral("打印"), QStyle::SP_FileDialogDetailedView, QStringLiteral("printAction"));
    previewAction = addToolBarAction(toolBar, QStringLiteral("预览"), QStyle::SP_FileDialogContentsView, QStringLiteral("previewAction"));
    exportAction = addToolBarAction(toolBar, QStringLiteral("导出"), QStyle::SP_DialogSaveButton, QStringLiteral("exportAction"));
    refreshAction = addToolBarAction(toolBar, QStringLiteral("刷新"), QStyle::SP_BrowserReload, QStringLiteral("refreshAction"));
    drillAction = addToolBarAction(toolBar, drillCaption, QStyle::SP_FileDialogInfoView, QStringLiteral("drillAction"));
    filterAction = addToolBarAction(toolBar, QStringLiteral("过滤"), QStyle::SP_FileDialogListView, QStringLiteral("filterAction"));
    closeAction = addToolBarAction(toolBar, QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, QStringLiteral("closeAction"));
    layout->addWidget(toolBar);

    auto *heading = new QWidget(this);
    auto *headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(8, 6, 8, 6);
    titleLabel = new QLabel(heading);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    auto *rangeRow = new QHBoxLayout;
    rangeLabel = new QLabel(heading);
    rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    datesLabel = new QLabel(heading);
    datesLabel->setObjectName(QStringLiteral("datesLabel"));
    datesLabel->hide();
    rangeRow->addWidget(rangeLabel);
    rangeRow->addStretch(1);
    rangeRow->addWidget(datesLabel);
    headingLayout->addWidget(titleLabel);
    headingLayout->addLayout(rangeRow);
    layout->addWidget(heading);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(windowTitle());
    header = new ReportHeaderView(grid);
    grid->setHorizontalHeader(header);
    grid->setModel(m_model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Every row has the same fixed height, the font's line height plus 6 pixels, whatever its
    // content.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layout->addWidget(grid, 1);

    auto *strip = new QWidget(this);
    // showBuilding finds the strip by this object name, so the name must stay as it is.
    strip->setObjectName(QStringLiteral("progressStrip"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(8, 2, 8, 2);
    auto *busy = new QLabel(QStringLiteral("正在生成报表……"), strip);
    progressBar = new QProgressBar(strip);
    progressBar->setAccessibleName(busy->text());
    cancelButton = new QPushButton(QStringLiteral("取消"), strip);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    stripLayout->addWidget(busy);
    stripLayout->addWidget(progressBar, 1);
    stripLayout->addWidget(cancelButton);
    // Hidden until showBuilding(true), called from startBuild.
    strip->hide();
    layout->addWidget(strip);

    connect(exportAction, &QAction::triggered, this, &TReportWindow::exportGrid);
    // The toolbar passes the current row, -1 when there is none; a double-click passes the clicked
    // row.
    connect(drillAction, &QAction::triggered, this, [this] { drillDown(currentRow()); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { drillDown(index.row()); });
    connect(filterAction, &QAction::triggered, this, [this] { showCriteria(); });
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(cancelButton, &QPushButton::clicked, this, &TReportWindow::cancelBuild);
}

void TReportWindow::applyColumns()
{
    // Runs on each gridChanged, once the model holds the new grid.
    const ReportGrid &built = m_model->grid();
    header->setCells(built.headerCells(), built.headerRowCount());
    for (int column = 0; column < built.columns.size(); ++column) {
        const ReportColumn &spec = built.columns.at(column);
        // Hidden columns keep their width. The cast below reaches sizeHintForColumn through
        // QAbstractItemView, where it is public, while QTableView declares its override protected.
        grid->setColumnHidden(column, spec.hidden);
        // The report's width at least, wider where this screen's font needs it
        // (only the rows in view are measured).
        if (!spec.hidden)
            grid->setColumnWidth(column, std::max(spec.width, static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(column)));
    }
}

void TReportWindow::showGrid(const ReportGrid &built)
{
    m_model->setGrid(built);
    // afterBuild is the subclass hook that runs once the model holds the grid, for background and
    // immediate builds alike.
    afterBuild();
}

void TReportWindow::showBuilding(bool building)
{
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("progressStrip")))
        strip->setVisible(building);
    if (building) {
        // Range 0..0 shows a busy indicator until the runner reports its first progress with a
        // total.
        progressBar->setRange(0, 0);
        progressBar->setValue(0);
    }
}

void TReportWindow::startBuild(ReportBuildRunner::Job job)
{
    showBuilding(true);
    // The runner is handed the data config, not the open business database connection that
    // buildNow uses.
    m_runner->start(m_context.data().config(), std::move(job));
}

bool TReportWindow::buildNow(const ReportBuildRunner::Job &job)
{
    // Runs the job in the calling thread with a local progress that nothing watches; the strip is
    // not shown and buildEnded is not emitted.
    ReportProgress progress;
    try {
        showGrid(job(m_context.data().businessDatabase(), progress));
        return true;
    } catch (const DatabaseError &error) {
        buildFailed(error.message());
    } catch (const DecimalError &error) {
        buildFailed(error.message());
    } catch (const ReportCancelled &) {
    }
    return false;
}

bool TReportWindow::isBuilding() const
{
    return m_runner->isRunning();
}

void TReportWindow::cancelBuild()
{
    m_runner->cancel();
}

void TReportWindow::waitForBuild()
{
    m_runner->wait();
}

void TReportWindow::buildFailed(const QString &message)
{
    MessageService::error(this, message);
}

int TReportWindow::currentRow() const
{
    const QModelIndex index = grid->currentIndex();
    // -1 when no cell is current, passed on as is to drillDown.
    return index.isValid() ? index.row() : -1;
}

QString TReportWindow::exportFileName() const
{
    return windowTitle() + QStringLiteral(".xlsx");
}

QString TReportWindow::chooseExportFile()
{
    // When set, this function replaces the file dialog, and its path is returned unchanged with no
    // suffix added.
    if (m_chooseExportFile)
        return m_chooseExportFile(this);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出"), QDir::home().filePath(exportFileName()),
                                                QStringLiteral("Excel 工作簿 (*.xlsx)"));
    // An empty path means the dialog was cancelled and is returned as is; any other suffix gets
    // .xlsx appended, e.g. "report.xls" becomes "report.xls.xlsx", while "Report.XLSX" is kept
    // since the check ignores case.
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    return path;
}

void TReportWindow::exportGrid()
{
    // Returns at once while export is disabled, even when called directly rather than through the
    // action.
    if (!exportAction->isEnabled())
        return;
    const QString path = chooseExportFile();
    if (!path.isEmpty())
        exportTo(path);
}

bool TReportWindow::exportTo(const QString &path)
{
    QString failure;
    if (ReportExport::write(path, m_model->grid(), &failure))
        return true;
    // The writer's failure text is shown as a warning, and false tells the caller the file was not
    // written.
    MessageService::warning(this, failure);
    return false;
}
