/*
 * The receipt and issue report window. clkbb stores the criteria, fills the header labels and
 * starts a build that makes the main grid and, for the Movements type, both per-warehouse
 * analyses. The two header buttons each append one analysis to the grid already shown, in a build
 * of its own. updateAnalysisButtons enables a button only when all of these hold: a grid exists,
 * no build runs, the report type allows that direction, and the header lacks that analysis's
 * title. After each build the print and export permissions are applied, and a double click on a
 * detail row opens the stock ledger for that material.
 */
#include "reports/tclkbb.h"

#include "data/databaseerror.h"
#include "reports/receiptissuetable.h"
#include "reports/reportgridmodel.h"
#include "reports/reportwindowopener.h"
#include "reports/tclkmszbb.h"
#include "shell/appcontext.h"
#include "shell/permissionstore.h"
#include "shell/commanddispatcher.h"
#include "shell/tmain.h"
#include "widgets/messageservice.h"
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using Direction = ReceiptIssueBuilder::Direction;

Tclkbb::Tclkbb(AppContext &context, QWidget *parent)
    : TReportWindow(context, QStringLiteral("出入库报表"), QStringLiteral("明细"), parent)
{
    setObjectName(QStringLiteral("Tclkbb"));
    // Nothing connects this action, so it stays disabled; it only takes its place before the
    // filter action.
    analysisAction = new QAction(QStringLiteral("分析"), toolBar);
    analysisAction->setObjectName(QStringLiteral("analysisAction"));
    analysisAction->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    analysisAction->setEnabled(false);
    toolBar->insertAction(filterAction, analysisAction);
    // The header row must exist before updateAnalysisButtons, which reads both buttons.
    addHeaderRow();
    updateAnalysisButtons();
    // A cancelled analysis leaves the grid without it, and its button ready again.
    connect(this, &TReportWindow::buildEnded, this, &Tclkbb::updateAnalysisButtons);
}

void Tclkbb::addHeaderRow()
{
    // The new row goes into the widget that holds rangeLabel, and only if that widget's layout is
    // a QVBoxLayout; otherwise the label and buttons are created but never placed in a layout.
    auto *heading = rangeLabel->parentWidget();
    auto *row = new QHBoxLayout;
    warehouseLabel = new QLabel(heading);
    warehouseLabel->setObjectName(QStringLiteral("warehouseLabel"));
    issuesButton = new QPushButton(ReceiptIssueTable::analysisTitle(Direction::Issues), heading);
    issuesButton->setObjectName(QStringLiteral("issuesButton"));
    receiptsButton = new QPushButton(ReceiptIssueTable::analysisTitle(Direction::Receipts), heading);
    receiptsButton->setObjectName(QStringLiteral("receiptsButton"));
    row->addWidget(warehouseLabel);
    row->addStretch(1);
    row->addWidget(issuesButton);
    row->addWidget(receiptsButton);
    if (auto *layout = qobject_cast<QVBoxLayout *>(heading->layout()))
        layout->addLayout(row);
    connect(issuesButton, &QPushButton::clicked, this, [this] { analyse(Direction::Issues); });
    connect(receiptsButton, &QPushButton::clicked, this, [this] { analyse(Direction::Receipts); });
}

void Tclkbb::clkbb(const MovementReportCriteria &criteria)
{
    m_criteria = criteria;
    titleLabel->setText(criteria.reportName);
    warehouseLabel->setText(QStringLiteral("仓库：") + criteria.warehouseText);
    rangeLabel->setText(criteria.rangeText);
    datesLabel->setText(criteria.actualDates);
    datesLabel->setVisible(!criteria.actualDates.isEmpty());

    // The lambda captures plain values and not this, so the build reads nothing of the window.
    const StockMovementRequest request = criteria.request;
    const int reportType = criteria.reportType;
    const bool bothAnalyses = reportType == MovementReportCriteria::Movements;
    // Taken from the labels just set, so an export repeats the header as shown.
    const QStringList titles = titleLines();
    startBuild([request, reportType, bothAnalyses, titles](const QSqlDatabase &db, ReportProgress &progress) {
        // Movements builds in three steps: the grid, then receipts, then issues. Every other type
        // builds the grid alone in one step.
        progress.setTotal(bothAnalyses ? 3 : 1);
        const ReceiptIssueBuilder builder(db);
        ReportGrid grid = ReceiptIssueTable::grid(builder.build(request), reportType);
        grid.titleLines = titles;
        progress.advance();
        if (bothAnalyses) {
            for (const Direction direction : {Direction::Receipts, Direction::Issues}) {
                progress.checkpoint();
                ReceiptIssueTable::appendAnalysis(grid, builder.analysis(request, direction), direction);
                progress.advance();
            }
        }
        return grid;
    });
    // Called with the build already started, so both buttons are disabled until buildEnded calls
    // this again.
    updateAnalysisButtons();
}

void Tclkbb::analyse(Direction direction)
{
    QPushButton *button = direction == Direction::Receipts ? receiptsButton : issuesButton;
    // A disabled button or a running build ignores the click, so the same analysis is never
    // appended twice.
    if (!button->isEnabled() || isBuilding())
        return;
    button->setEnabled(false);
    // The analysis is appended to a copy of the shown grid, so the window keeps its current grid
    // until the build returns.
    const ReportGrid current = model()->grid();
    const StockMovementRequest request = m_criteria.request;
    startBuild([current, request, direction](const QSqlDatabase &db, ReportProgress &progress) {
        progress.setTotal(1);
        ReportGrid grid = current;
        ReceiptIssueTable::appendAnalysis(grid, ReceiptIssueBuilder(db).analysis(request, direction), direction);
        progress.advance();
        return grid;
    });
}

QStringList Tclkbb::titleLines() const
{
    // The second line joins warehouse, range and dates with no separator. A hidden dates label
    // adds nothing, because clkbb hides it only when its text is empty.
    return {titleLabel->text(), warehouseLabel->text() + rangeLabel->text() + datesLabel->text()};
}

bool Tclkbb::hasAnalysis(Direction direction) const
{
    // An analysis counts as present when any header cell's text equals its title.
    const QString title = ReceiptIssueTable::analysisTitle(direction);
    for (const ReportHeaderCell &cell : model()->grid().header)
        if (cell.text == title)
            return true;
    return false;
}

void Tclkbb::updateAnalysisButtons()
{
    // Which analysis a report type offers; each once per build.
    const bool built = !model()->grid().columns.isEmpty() && !isBuilding();
    const int type = m_criteria.reportType;
    receiptsButton->setEnabled(built && type != MovementReportCriteria::Issues && !hasAnalysis(Direction::Receipts));
    issuesButton->setEnabled(built && type != MovementReportCriteria::Receipts && !hasAnalysis(Direction::Issues));
}

void Tclkbb::afterBuild()
{
    applyPermissions();
}

bool Tclkbb::holds(const QString &permission) const
{
    try {
        // Each check opens a PermissionStore on the business database. A DatabaseError is shown
        // and counts as no permission.
        return PermissionStore(context().data().businessDatabase()).has(context().session().currentUser().id, permission);
    } catch (const DatabaseError &error) {
        MessageService::error(const_cast<Tclkbb *>(this), error.message());
        return false;
    }
}

void Tclkbb::applyPermissions()
{
    // Code "33722" gates both print and preview; "33723" gates export.
    const bool printing = holds(QStringLiteral("33722"));
    printAction->setEnabled(printing);
    previewAction->setEnabled(printing);
    exportAction->setEnabled(holds(QStringLiteral("33723")));
}

void Tclkbb::drillDown(int row)
{
    // Only rows of kind Detail drill down; out-of-range rows and rows of any other kind do
    // nothing.
    if (row < 0 || row >= model()->rowCount() || model()->row(row).kind != ReportRowKind::Detail)
        return;
    if (!holds(QStringLiteral("33711"))) {
        MessageService::information(this, QStringLiteral("没有明细收发报表的查看权！"));
        return;
    }
    StockMovementRequest request = m_criteria.request;
    // The ledger gets this report's request, narrowed to the row's material number as both ends of
    // the material range.
    request.materialFrom = request.materialTo = model()->row(row).key(ReceiptIssueTable::NumberKey).toString();
    // clmxckbb builds without touching the ledger's header texts.
    if (Tclkmszbb *ledger = openReportWindow<Tclkmszbb>(context(), QStringLiteral("Tclkmszbb")))
        ledger->clmxckbb(request);
}

void Tclkbb::showCriteria()
{
    // The criteria dialog is looked up through the main window's dispatcher and run modally;
    // without a main window nothing happens.
    if (Tmain *main = Tmain::instance())
        if (QDialog *criteria = main->dispatcher().dialog(QStringLiteral("Tclbbcx")))
            criteria->exec();
}
