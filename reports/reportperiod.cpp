/*
 * Builds the periods a report sums over. Date mode gives one unlabelled range. Month mode gives
 * one labelled period for each month the calendar store returns in the range.
 */
#include "reports/reportperiod.h"

#include "admin/calendarstore.h"

QList<ReportPeriod> ReportPeriod::of(const QSqlDatabase &db, const DocumentReportRequest &request)
{
    if (request.mode == DocumentReportRequest::Mode::Dates)
        return {ReportPeriod{QString(), request.startDate, request.endDate}};
    QList<ReportPeriod> periods;
    const MonthRange range{request.startYear, request.startMonth, request.endYear, request.endMonth};
    for (const CalendarMonth &month : CalendarStore(db).months(range))
        periods << ReportPeriod{QStringLiteral("%1.%2").arg(month.year).arg(month.month), month.start, month.end,
                                month.year * 100 + month.month};
    return periods;
}
