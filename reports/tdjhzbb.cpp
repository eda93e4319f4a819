/*
 * The document summary report window. showReport stores the request, sets the kind and range
 * labels and starts a build through DocumentSummaryReport. The title row places the kind name
 * directly before the fixed title text, so the two read as one title. The DocumentReportKind named
 * by the kind label decides the print, preview and export permissions, which are checked in the
 * constructor and after each build. drillRequest turns a material row into a date-mode detail
 * request, and drillDown opens that request in a Tdjmxbb window once the kind's detail view
 * permission is held.
 */
#include "reports/tdjhzbb.h"

#include "data/databaseerror.h"
#include "data/tdata.h"
#include "reports/documentreportkind.h"
#include "reports/documentsummaryreport.h"
#include "reports/reportgridmodel.h"
#include "reports/reportwindowopener.h"
#include "reports/tdjmxbb.h"
#include "shell/appcontext.h"
#include "shell/commanddispatcher.h"
#include "shell/permissionstore.h"
#include "shell/tmain.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// This does not catch DatabaseError; each caller wraps it in its own try.
bool holds(AppContext &context, const QString &permission)
{
    return PermissionStore(context.data().businessDatabase()).has(context.session().currentUser().id, permission);
}

} // namespace

Tdjhzbb::Tdjhzbb(AppContext &context, QWidget *parent)
    : TReportWindow(context, QStringLiteral("单据汇总报表"), QStringLiteral("明细"), parent)
{
    // The title is the kind beside the fixed text.
    titleLabel->setText(QStringLiteral("单汇总报表"));
    // The kind label is aligned right and the title left, with equal stretch and no spacing, so
    // the two meet in the middle of the row.
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kindLabel = new QLabel(titleLabel->parentWidget());
    kindLabel->setObjectName(QStringLiteral("kindLabel"));
    kindLabel->setFont(titleLabel->font());
    kindLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->addWidget(kindLabel, 1);
    titleRow->addWidget(titleLabel, 1);
    // The title label moves out of the parent layout into the new row, which goes on top. If the
    // layout is not a QBoxLayout, the row is never placed.
    if (auto *layout = qobject_cast<QBoxLayout *>(titleLabel->parentWidget()->layout())) {
        layout->removeWidget(titleLabel);
        layout->insertLayout(0, titleRow);
    }
    // This runs before any request, while the kind label has not been set.
    hzbbqx();
}

void Tdjhzbb::showReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText)
{
    m_request = request;
    kindLabel->setText(request.kindName);
    rangeLabel->setText(rangeText);
    datesLabel->setText(datesText);
    // Dates are shown only for month mode.
    datesLabel->setVisible(request.mode == DocumentReportRequest::Mode::Months);
    // Example: range " A-B " and dates "" give "A-B  " after the inner trims, and the outer trim
    // leaves "A-B".
    const QStringList titleLines{request.kindName + titleLabel->text(),
                                 (rangeText.trimmed() + QStringLiteral("  ") + datesText.trimmed()).trimmed()};
    startBuild([request, titleLines](const QSqlDatabase &db, ReportProgress &progress) {
        ReportGrid grid = DocumentSummaryReport::build(db, request, progress);
        grid.titleLines = titleLines;
        return grid;
    });
}

void Tdjhzbb::afterBuild()
{
    hzbbqx();
}

void Tdjhzbb::hzbbqx()
{
    // The kind is looked up by the label's text; without a kind, all three actions end up
    // disabled.
    const DocumentReportKind *kind = DocumentReportKind::forName(kindLabel->text());
    bool printing = false;
    bool exporting = false;
    try {
        printing = kind && holds(context(), kind->summaryPrint);
        exporting = kind && holds(context(), kind->summaryExport);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
    printAction->setEnabled(printing);
    previewAction->setEnabled(printing);
    exportAction->setEnabled(exporting);
}

QString Tdjhzbb::exportFileName() const
{
    return kindLabel->text() + titleLabel->text() + QStringLiteral(".xlsx");
}

std::optional<DocumentReportRequest> Tdjhzbb::drillRequest(int row) const
{
    if (row < 0 || row >= model()->rowCount())
        return std::nullopt;
    const ReportRow &built = model()->row(row);
    const QString material = built.cell(DocumentSummaryReport::MaterialNumber).toString();
    // A row with no material number, or with fewer than three keys, has no detail request.
    if (material.isEmpty() || built.keys.size() < 3)
        return std::nullopt;
    // The detail request copies the summary request and switches to date mode, using the row's own
    // start and end dates in place of any months.
    DocumentReportRequest detail = m_request;
    detail.mode = DocumentReportRequest::Mode::Dates;
    detail.materials = CodeRange{material, material};
    detail.startDate = built.key(DocumentSummaryReport::StartKey).toDate();
    detail.endDate = built.key(DocumentSummaryReport::EndKey).toDate();
    // The group is narrowed by the grouping's id column, with the row's group key as its value.
    detail.groupColumn = m_request.grouping.idColumn;
    detail.groupId = built.key(DocumentSummaryReport::GroupKey);
    return detail;
}

void Tdjhzbb::drillDown(int row)
{
    const std::optional<DocumentReportRequest> detail = drillRequest(row);
    if (!detail)
        return;
    const DocumentReportKind *kind = DocumentReportKind::forName(kindLabel->text());
    try {
        // A missing kind counts as lacking the permission.
        if (!kind || !holds(context(), kind->detailView)) {
            MessageService::information(this, QStringLiteral("没有") + kindLabel->text() + QStringLiteral("单明细报表的查看权！"));
            return;
        }
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    auto *window = openReportWindow<Tdjmxbb>(context(), QStringLiteral("Tdjmxbb"));
    if (window)
        window->showReport(*detail, rangeLabel->text(), QString());
}

void Tdjhzbb::showCriteria()
{
    if (Tmain *main = Tmain::instance()) {
        if (QDialog *criteria = main->dispatcher().dialog(QStringLiteral("Tdjhzcx")))
            criteria->exec();
    }
}
