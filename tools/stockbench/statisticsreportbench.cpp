// The statistics report of the board over a year of sales issues, grouped
// by the material's group, beside the plain statement that reads the same
// grouped sums.
#include "tools/stockbench/reportbench.h"

#include "data/sqlexec.h"
#include "reports/statisticsreport.h"

#include <QDate>

namespace {

constexpr int Kind = 30;
constexpr int Year = 2021;

void statisticsReport(const QSqlDatabase &db)
{
    StatisticsRequest request;
    request.title = QStringLiteral("货物销售表");
    request.groupTitle = QStringLiteral("货物类");
    request.kindCode = Kind;
    request.startDate = QDate(Year, 1, 1);
    request.endDate = QDate(Year, 12, 31);
    request.grouping = ReportGrouping{QStringLiteral("FParentID"), QStringLiteral("wlfname"), QStringLiteral("wlfnumber"),
                                      QStringLiteral("货物类别")};
    ReportProgress progress;
    StatisticsReport::build(db, request, progress);
}

// The year's sums per material and material group, read plainly.
void bareSums(const QSqlDatabase &db)
{
    Sql::rows(db,
              QStringLiteral("SELECT e.FItemID, m.FNumber, m.FName, m.FParentID, g.FName, g.FNumber, SUM(e.FQty * b.FROB), "
                             "SUM(e.FAmount * b.FROB), SUM(e.xsamount * b.FROB) "
                             "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                             "LEFT JOIN ta_Item m ON m.FItemID = e.FItemID LEFT JOIN ta_Item g ON g.FItemID = m.FParentID "
                             "WHERE b.FTranType = ? AND b.FDate >= ? AND b.FDate <= ? "
                             "GROUP BY e.FItemID, m.FNumber, m.FName, m.FParentID, g.FName, g.FNumber "
                             "ORDER BY g.FNumber, m.FParentID, m.FNumber"),
              {Kind, QDate(Year, 1, 1), QDate(Year, 12, 31)});
}

} // namespace

QList<ReportBenchCase> statisticsReportCases()
{
    return {{QStringLiteral("statistics report by material group, a year of sales issues"), statisticsReport, bareSums}};
}
