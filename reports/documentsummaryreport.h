#pragma once

#include "reports/documentreportrequest.h"
#include "reports/reportgrid.h"
#include "reports/reportprogress.h"
#include "reports/summarystatement.h"

#include <QSqlDatabase>

// The summary report of one document kind: the lines summed per material
// within the chosen grouping (one SummaryStatement per accounting month, or
// one for a date range), with "小计" rows per group, a "本期合计" row per
// period, and in month mode the "总计" row. Unit prices are amount ÷
// quantity to two places, left empty where the quantity is zero. Each
// material row keeps out of sight the group id and its period's first and
// last day (keys 0, 1 and 2) for the drill-down.
class DocumentSummaryReport
{
public:
    enum Column { Period = 0, MaterialNumber, MaterialName, GroupName, Quantity, Price, Amount, SalesPrice, SalesAmount, ColumnCount };
    enum Key { GroupKey = 0, StartKey = 1, EndKey = 2 };

    // The 9 columns for the kind and the grouping's display name.
    static QList<ReportColumn> columns(int kindCode, const QString &groupTitle);

    // The summary request of one period.
    static SummaryRequest summaryRequest(const DocumentReportRequest &request, const QDate &start, const QDate &end);

    // Throws DatabaseError, ReportCancelled.
    static ReportGrid build(const QSqlDatabase &db, const DocumentReportRequest &request, ReportProgress &progress);
};
