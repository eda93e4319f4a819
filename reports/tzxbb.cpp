/*
 * Runs a statistics report in the shared report window. showStatistics stores the request, shows
 * its title and range, and starts a build on its own thread that adds the trimmed range text as a
 * title line. After each build, afterBuild calls bbqx, which looks up the statistics kind by the
 * shown title. It enables print and preview on one permission and export on another; all three
 * stay disabled from construction until then. A double click or 明细 turns a material row into a
 * detail request and opens Tdjmxbb with it when the user holds that kind's detail view permission.
 */
#include "reports/tzxbb.h"

#include "data/databaseerror.h"
#include "data/tdata.h"
#include "reports/documentreportkind.h"
#include "reports/reportgridmodel.h"
#include "reports/reportwindowopener.h"
#include "reports/statisticskind.h"
#include "reports/statisticsreport.h"
#include "reports/tdjmxbb.h"
#include "shell/appcontext.h"
#include "shell/commanddispatcher.h"
#include "shell/permissionstore.h"
#include "shell/tmain.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QDialog>
#include <QLabel>

namespace {

bool holds(AppContext &context, const QString &permission)
{
    // Reads the permission from the business database for the current session user. A failed read
    // surfaces as DatabaseError, which both callers here catch and show.
    return PermissionStore(context.data().businessDatabase()).has(context.session().currentUser().id, permission);
}

} // namespace

Tzxbb::Tzxbb(AppContext &context, QWidget *parent)
    : TReportWindow(context, QStringLiteral("报表"), QStringLiteral("明细"), parent)
{
    setObjectName(QStringLiteral("Tzxbb"));
    titleLabel->setMinimumWidth(300);
    for (QAction *action : {printAction, previewAction, exportAction})
        action->setEnabled(false);
}

void Tzxbb::showStatistics(const StatisticsRequest &request, const QString &rangeText)
{
    m_request = request;
    titleLabel->setText(request.title);
    rangeLabel->setText(rangeText);
    // The lambda captures copies of request and rangeText, so the build thread never reads
    // m_request or the labels while the window changes them.
    startBuild([request, rangeText](const QSqlDatabase &db, ReportProgress &progress) {
        ReportGrid grid = StatisticsReport::build(db, request, progress);
        grid.titleLines << rangeText.trimmed();
        return grid;
    });
}

void Tzxbb::afterBuild()
{
    bbqx();
}

void Tzxbb::bbqx()
{
    // An unknown title gives a null kind, which sets all three actions disabled rather than
    // leaving them as they were.
    const StatisticsKind *kind = StatisticsKind::forTitle(titleLabel->text());
    try {
        const bool print = kind && holds(context(), kind->printPermission);
        printAction->setEnabled(print);
        previewAction->setEnabled(print);
        exportAction->setEnabled(kind && holds(context(), kind->exportPermission));
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}

std::optional<DocumentReportRequest> Tzxbb::drillRequest(int row) const
{
    const ReportGrid &grid = model()->grid();
    // Rows outside the built grid, rows without a material number, and kinds with no detail report
    // give no request.
    if (row < 0 || row >= grid.rows.size())
        return std::nullopt;
    const ReportRow &line = grid.rows.at(row);
    const QString number = line.cell(StatisticsReport::MaterialNumber).toString();
    const StatisticsKind *kind = StatisticsKind::forTitle(m_request.title);
    const DocumentReportKind *detailKind = kind ? kind->detailKind() : nullptr;
    if (number.isEmpty() || !detailKind)
        return std::nullopt;
    DocumentReportRequest detail;
    detail.kindCode = detailKind->code;
    detail.kindName = detailKind->name;
    detail.mode = DocumentReportRequest::Mode::Dates;
    detail.startDate = line.key(StatisticsReport::StartKey).toDate();
    detail.endDate = line.key(StatisticsReport::EndKey).toDate();
    // The detail is narrowed to this one material, the row's own period keys and group key, and
    // the partner range of the statistics request.
    detail.materials = CodeRange::of(number, number);
    detail.partners = m_request.partners;
    detail.groupColumn = m_request.grouping.idColumn;
    detail.groupId = line.key(StatisticsReport::GroupKey);
    return detail;
}

void Tzxbb::drillDown(int row)
{
    const std::optional<DocumentReportRequest> detail = drillRequest(row);
    if (!detail)
        return;
    // Not null here: drillRequest returns a request only when both the kind and its detail kind
    // were found, so the dereference below holds.
    const StatisticsKind *kind = StatisticsKind::forTitle(m_request.title);
    try {
        if (!holds(context(), kind->detailKind()->detailView)) {
            MessageService::information(this, kind->detailRefusal());
            return;
        }
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    if (auto *window = openReportWindow<Tdjmxbb>(context(), QStringLiteral("Tdjmxbb")))
        window->showReport(*detail, rangeLabel->text(), QString());
}

void Tzxbb::showCriteria()
{
    // The criteria as they were last used, title and rows included.
    if (Tmain *main = Tmain::instance()) {
        if (QDialog *criteria = main->dispatcher().dialog(QStringLiteral("Tbbcx")))
            criteria->exec();
    }
}

QString Tzxbb::exportFileName() const
{
    // Before any request has been shown, the title is empty and the window title names the file
    // instead.
    return (m_request.title.isEmpty() ? windowTitle() : m_request.title) + QStringLiteral(".xlsx");
}
