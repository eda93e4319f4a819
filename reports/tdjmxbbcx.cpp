/*
 * Criteria dialog of the document detail report: openReport passes the request and its range and
 * date texts to a Tdjmxbb window, returning false when no window opens.
 */
#include "reports/tdjmxbbcx.h"

#include "reports/reportwindowopener.h"
#include "reports/tdjmxbb.h"

Tdjmxbbcx::Tdjmxbbcx(AppContext &context, QWidget *parent)
    : TDocumentReportCriteria(context, QStringLiteral("djmxbbcx"), QStringLiteral("明细单据报表"), parent)
{
}

bool Tdjmxbbcx::openReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText)
{
    auto *window = openReportWindow<Tdjmxbb>(context(), QStringLiteral("Tdjmxbb"));
    if (!window)
        return false;
    window->showReport(request, rangeText, datesText);
    return true;
}
