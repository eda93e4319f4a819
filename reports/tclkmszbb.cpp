/*
 * The stock ledger window. showReport sets the header from the dialog's criteria and then calls
 * clmxckbb, which stores the request and starts a build of the ledger grid. A drill-down from the
 * receipt and issue report calls clmxckbb alone, so the header keeps whatever texts it already
 * had. After each build, print, preview and export follow the user's permissions. A double click
 * on a line opens its document with saving disabled.
 */
#include "reports/tclkmszbb.h"

#include "data/databaseerror.h"
#include "documents/documentkind.h"
#include "documents/tdocumentwindow.h"
#include "reports/reportgridmodel.h"
#include "reports/stockledgerbuilder.h"
#include "reports/stockledgertable.h"
#include "shell/appcontext.h"
#include "shell/permissionstore.h"
#include "shell/commanddispatcher.h"
#include "shell/tmain.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Tclkmszbb::Tclkmszbb(AppContext &context, QWidget *parent)
    : TReportWindow(context, QStringLiteral("出入库明细帐"), QStringLiteral("单据"), parent)
{
    setObjectName(QStringLiteral("Tclkmszbb"));
    auto *heading = rangeLabel->parentWidget();
    warehouseLabel = new QLabel(heading);
    warehouseLabel->setObjectName(QStringLiteral("warehouseLabel"));
    // The warehouse label is added below the other headings only when the heading layout is a
    // QVBoxLayout.
    if (auto *layout = qobject_cast<QVBoxLayout *>(heading->layout()))
        layout->addWidget(warehouseLabel);
}

void Tclkmszbb::showReport(const MovementReportCriteria &criteria)
{
    titleLabel->setText(criteria.reportName);
    warehouseLabel->setText(QStringLiteral("仓库:") + criteria.warehouseText);
    rangeLabel->setText(criteria.rangeText);
    datesLabel->setText(criteria.actualDates);
    datesLabel->setVisible(!criteria.actualDates.isEmpty());
    clmxckbb(criteria.request);
}

void Tclkmszbb::clmxckbb(const StockMovementRequest &request)
{
    m_request = request;
    // The titles are read from the labels at build time, so after a drill-down an export carries
    // the labels as they stand.
    const QStringList titles{titleLabel->text(), warehouseLabel->text() + rangeLabel->text() + datesLabel->text()};
    startBuild([request, titles](const QSqlDatabase &db, ReportProgress &progress) {
        progress.setTotal(1);
        ReportGrid grid = StockLedgerTable::grid(StockLedgerBuilder(db).build(request));
        grid.titleLines = titles;
        progress.advance();
        return grid;
    });
}

void Tclkmszbb::drillDown(int row)
{
    if (row < 0 || row >= model()->rowCount())
        return;
    const ReportRow &line = model()->row(row);
    // The row's keys give the document kind code and internal id; a code with no DocumentKind, or
    // an id of zero or less, makes the double click do nothing.
    const int kindCode = line.key(StockLedgerTable::TranTypeKey).toInt();
    const int documentId = line.key(StockLedgerTable::InterIdKey).toInt();
    const DocumentKind *kind = DocumentKind::forCode(kindCode);
    if (!kind || documentId <= 0)
        return;
    // The permission checked is the one the kind returns for 1.
    if (!holds(kind->permissionText(1))) {
        MessageService::information(this, QStringLiteral("没有权限！"));
        return;
    }
    Tmain *main = Tmain::instance();
    if (!main)
        return;
    auto *window = qobject_cast<TDocumentWindow *>(main->openchild(kind->windowClass));
    // A document that fails to load is left as openchild returned it. A loaded one has its save
    // action disabled, so it can only be viewed from here.
    if (window && window->loaddj(documentId))
        window->saveAction->setEnabled(false);
}

void Tclkmszbb::showCriteria()
{
    if (Tmain *main = Tmain::instance())
        if (QDialog *criteria = main->dispatcher().dialog(QStringLiteral("Tclmxbbcx")))
            criteria->exec();
}

void Tclkmszbb::afterBuild()
{
    applyPermissions();
}

bool Tclkmszbb::holds(const QString &permission) const
{
    try {
        // A DatabaseError is shown and counts as no permission.
        return PermissionStore(context().data().businessDatabase()).has(context().session().currentUser().id, permission);
    } catch (const DatabaseError &error) {
        MessageService::error(const_cast<Tclkmszbb *>(this), error.message());
        return false;
    }
}

void Tclkmszbb::applyPermissions()
{
    // Code "33712" gates print and preview; "33713" gates export.
    const bool printing = holds(QStringLiteral("33712"));
    printAction->setEnabled(printing);
    previewAction->setEnabled(printing);
    exportAction->setEnabled(holds(QStringLiteral("33713")));
}
