#pragma once

#include "reports/reportgrid.h"
#include "reports/reportprogress.h"
#include "reports/statisticsrequest.h"
#include "reports/summarystatement.h"

#include <QSqlDatabase>

// A statistics report of the board: the date-mode summary of the document
// reports (the same SummaryStatement, one run) shown with the group name in
// place of "小计" and the gross profit (sales amount − cost amount) beside
// the sales columns. Ten columns for sales issues, seven for the other
// kinds. Each material row keeps out of sight its group id and the range's
// first and last day (keys 0, 1 and 2) for the drill-down.
class StatisticsReport
{
public:
    enum Column { Period = 0, MaterialNumber, Name, GroupName, Quantity, Price, Amount, SalesPrice, SalesAmount, Profit,
                  SalesColumnCount };
    static constexpr int ColumnCount = Amount + 1;
    enum Key { GroupKey = 0, StartKey = 1, EndKey = 2 };

    static QList<ReportColumn> columns(int kindCode, const QString &groupTitle, bool showDetails);
    static SummaryRequest summaryRequest(const StatisticsRequest &request);

    // Throws DatabaseError, ReportCancelled.
    static ReportGrid build(const QSqlDatabase &db, const StatisticsRequest &request, ReportProgress &progress);
};
