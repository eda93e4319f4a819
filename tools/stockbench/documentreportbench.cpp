// The detail and summary reports of one kind over a year, by dates and by
// accounting months, each beside the plain statement that reads the same
// lines or the same grouped sums.
#include "tools/stockbench/reportbench.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "reports/documentdetailreport.h"
#include "reports/documentsummaryreport.h"

#include <QDate>

namespace {

// Kind 1 is the receipt kind whose reports are measured; every statement below filters on it.
constexpr int Kind = 1;
constexpr int Year = 2021;

// Fills both the date range and the month range, so the same request serves either mode and only
// the mode decides which range is read. The summary groups by warehouse through ckid together with
// its name and number columns.
DocumentReportRequest yearOfReceipts(DocumentReportRequest::Mode mode)
{
    DocumentReportRequest request;
    request.kindCode = Kind;
    request.kindName = QStringLiteral("采购入库");
    request.mode = mode;
    request.startDate = QDate(Year, 1, 1);
    request.endDate = QDate(Year, 12, 31);
    request.startYear = Year;
    request.startMonth = 1;
    request.endYear = Year;
    request.endMonth = 12;
    request.grouping = ReportGrouping{QStringLiteral("ckid"), QStringLiteral("ckfname"), QStringLiteral("ckfnumber"),
                                      QStringLiteral("仓库")};
    return request;
}

void detailReport(const QSqlDatabase &db, DocumentReportRequest::Mode mode)
{
    // Makes a fresh progress object for each call; nothing reads the build's progress afterwards.
    ReportProgress progress;
    DocumentDetailReport::build(db, yearOfReceipts(mode), progress);
}

void summaryReport(const QSqlDatabase &db, DocumentReportRequest::Mode mode)
{
    ReportProgress progress;
    DocumentSummaryReport::build(db, yearOfReceipts(mode), progress);
}

// The year's lines with their names, read plainly.
void bareLines(const QSqlDatabase &db)
{
    // Compares the material code in the form the dialect's codeKey gives, between "0" and "zz", so
    // the plain statement carries a code range filter alongside the date range, like the report.
    const QString code = SqlDialect::forDatabase(db).codeKey(QStringLiteral("m.FNumber"));
    Sql::rows(db,
              QStringLiteral("SELECT b.FInterID, b.FTranType, b.FBillNo, b.FDate, b.FNote, b.FROB, m.FNumber, m.FName, wl.fdw, "
                             "wl.fgg, p.FName, w.FName, y.FName, e.FQty, e.FPrice, e.FAmount, e.xsprice, e.xsamount "
                             "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                             "LEFT JOIN ta_Item m ON m.FItemID = e.FItemID LEFT JOIN ta_lb_wl wl ON wl.FItemID = e.FItemID "
                             "LEFT JOIN ta_Item p ON p.FItemID = b.FSupplyID LEFT JOIN ta_Item w ON w.FItemID = b.ckid "
                             "LEFT JOIN ta_Item y ON y.FItemID = b.ykid "
                             "WHERE b.FTranType = ? AND b.FDate >= ? AND b.FDate <= ? AND %1 >= ? AND %1 <= ? "
                             "ORDER BY b.FDate, b.FInterID, e.FEntryID")
                  .arg(code),
              {Kind, QDate(Year, 1, 1), QDate(Year, 12, 31), QStringLiteral("0"), QStringLiteral("zz")});
}

// The year's sums per material and warehouse, read plainly.
void bareSums(const QSqlDatabase &db)
{
    // Each sum is multiplied by FROB, so a document with FROB -1 counts negatively and nets
    // against the others.
    Sql::rows(db,
              QStringLiteral("SELECT e.FItemID, m.FNumber, m.FName, b.ckid, w.FName, w.FNumber, SUM(e.FQty * b.FROB), "
                             "SUM(e.FAmount * b.FROB), SUM(e.xsamount * b.FROB) "
                             "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                             "LEFT JOIN ta_Item m ON m.FItemID = e.FItemID LEFT JOIN ta_Item w ON w.FItemID = b.ckid "
                             "WHERE b.FTranType = ? AND b.FDate >= ? AND b.FDate <= ? "
                             "GROUP BY e.FItemID, m.FNumber, m.FName, b.ckid, w.FName, w.FNumber ORDER BY w.FNumber, b.ckid, m.FNumber"),
              {Kind, QDate(Year, 1, 1), QDate(Year, 12, 31)});
}

// The same sums per accounting month of the year, in one statement.
void bareMonthlySums(const QSqlDatabase &db)
{
    // Joins each document to the accounting period whose Qsrq..czrq range holds its date, so it is
    // summed into that period's group. The year filter compares the dialect's year-month
    // expression with the month keys of January and December.
    Sql::rows(db,
              QStringLiteral("SELECT k.KjYear, k.yf, e.FItemID, m.FNumber, m.FName, b.ckid, w.FName, w.FNumber, "
                             "SUM(e.FQty * b.FROB), SUM(e.FAmount * b.FROB), SUM(e.xsamount * b.FROB) "
                             "FROM kjzq k JOIN CK_StockBill b ON b.FDate >= k.Qsrq AND b.FDate <= k.czrq "
                             "JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                             "LEFT JOIN ta_Item m ON m.FItemID = e.FItemID LEFT JOIN ta_Item w ON w.FItemID = b.ckid "
                             "WHERE b.FTranType = ? AND %1 >= ? AND %1 <= ? "
                             "GROUP BY k.KjYear, k.yf, e.FItemID, m.FNumber, m.FName, b.ckid, w.FName, w.FNumber "
                             "ORDER BY k.KjYear, k.yf, w.FNumber, b.ckid, m.FNumber")
                  .arg(SqlDialect::yearMonth(QStringLiteral("k.KjYear"), QStringLiteral("k.yf"))),
              {Kind, SqlDialect::monthKey(Year, 1), SqlDialect::monthKey(Year, 12)});
}

} // namespace

// Each case names a report run and the plain statement it is compared with. Both detail modes are
// set against the same bareLines, while the monthly summary gets its own grouped statement.
QList<ReportBenchCase> documentReportCases()
{
    using Mode = DocumentReportRequest::Mode;
    return {
        {QStringLiteral("detail report, a year of purchase receipts by dates"),
         [](const QSqlDatabase &db) { detailReport(db, Mode::Dates); }, bareLines},
        {QStringLiteral("detail report, the same year by months"), [](const QSqlDatabase &db) { detailReport(db, Mode::Months); },
         bareLines},
        {QStringLiteral("summary report by warehouse, a year by dates"),
         [](const QSqlDatabase &db) { summaryReport(db, Mode::Dates); }, bareSums},
        {QStringLiteral("summary report by warehouse, the same year by months"),
         [](const QSqlDatabase &db) { summaryReport(db, Mode::Months); }, bareMonthlySums},
    };
}
