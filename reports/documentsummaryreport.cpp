/*
 * Builds the summary report grid from SummaryStatement lines, read once for the whole range. For
 * each period it finds the lines that belong to it and lists them as material rows if asked. It
 * inserts a group subtotal whenever the group id changes and closes the period with a total; month
 * mode adds a grand total. Every level accumulates through SummarySums::add. fillFigures derives
 * the shown prices from summed amount and quantity, not from line prices. A group whose lines are
 * not adjacent gets more than one subtotal.
 */
#include "reports/documentsummaryreport.h"

#include "data/sqldialect.h"
#include "reports/reportperiod.h"
#include "reports/summarysums.h"
#include "reports/unitprice.h"

namespace {

using Report = DocumentSummaryReport;

using Sums = SummarySums;

// An absent figure gives an empty cell.
QVariant number(const std::optional<Decimal> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Quantity, amounts and, when the quantity is not zero, the unit prices.
void fillFigures(ReportRow &row, const Sums &sums)
{
    row.cells[Report::Quantity] = number(sums.quantity);
    row.cells[Report::Amount] = number(sums.amount);
    row.cells[Report::SalesAmount] = number(sums.salesAmount);
    // The price comes from the totals, so amount 100 over quantity 3 gives one price for the whole
    // row rather than an average of line prices.
    row.cells[Report::Price] = number(unitPrice(sums.amount, sums.quantity));
    row.cells[Report::SalesPrice] = number(unitPrice(sums.salesAmount, sums.quantity));
}

ReportRow sumRow(ReportRowKind kind, const QString &label, const QString &caption, const Sums &sums)
{
    ReportRow row;
    row.kind = kind;
    row.cells = QVariantList(Report::ColumnCount);
    row.cells[Report::Period] = label;
    // These rows carry their caption in the material name column.
    row.cells[Report::MaterialName] = caption;
    fillFigures(row, sums);
    return row;
}

ReportRow materialRow(const SummaryLine &line, const ReportPeriod &period)
{
    ReportRow row;
    row.cells = QVariantList(Report::ColumnCount);
    row.cells[Report::MaterialNumber] = line.number;
    row.cells[Report::MaterialName] = line.name;
    row.cells[Report::GroupName] = line.groupName;
    Sums sums;
    // Passing the single line through a fresh Sums gives material rows the same figure and price
    // rules as the totals.
    sums.add(line);
    fillFigures(row, sums);
    // Drill-down keys: the group id, then the period's first and last day.
    row.keys = {line.groupId, period.start, period.end};
    return row;
}

} // namespace

QList<ReportColumn> DocumentSummaryReport::columns(int kindCode, const QString &groupTitle)
{
    using Format = ReportColumn::Format;
    // Code 30 retitles the cost columns and flags the sales columns with false.
    const bool sales = kindCode == 30;
    return {
        {QStringLiteral("年度月份"), 80, Format::Text},
        {QStringLiteral("物料代码"), 90, Format::Code},
        {QStringLiteral("物料名称"), 130, Format::Text},
        {groupTitle, 90, Format::Text},
        {QStringLiteral("数量"), 90, Format::Number},
        {sales ? QStringLiteral("成本单价") : QStringLiteral("单价"), 90, Format::Number},
        {sales ? QStringLiteral("成本金额") : QStringLiteral("金额"), 90, Format::Number},
        {QStringLiteral("销售单价"), 90, Format::Number, !sales},
        {QStringLiteral("销售金额"), 90, Format::Number, !sales},
    };
}

// Copies the shared filters and the grouping. groupColumn, groupId and the two display flags are
// not carried over.
SummaryRequest DocumentSummaryReport::summaryRequest(const DocumentReportRequest &request, const QDate &start, const QDate &end)
{
    SummaryRequest summary;
    summary.kindCode = request.kindCode;
    summary.start = start;
    summary.end = end;
    summary.materials = request.materials;
    summary.warehouses = request.warehouses;
    summary.partners = request.partners;
    summary.departmentId = request.departmentId;
    summary.salespersonId = request.salespersonId;
    summary.grouping = request.grouping;
    return summary;
}

ReportGrid DocumentSummaryReport::build(const QSqlDatabase &db, const DocumentReportRequest &request, ReportProgress &progress)
{
    ReportGrid grid;
    grid.columns = columns(request.kindCode, request.grouping.displayName);
    const bool byMonths = request.mode == DocumentReportRequest::Mode::Months;
    const QList<ReportPeriod> periods = ReportPeriod::of(db, request);
    progress.setTotal(int(periods.size()) + 1);
    progress.checkpoint();
    // One summary request covers the whole range; month mode also passes the start and end month
    // keys.
    const SummaryRequest summary = summaryRequest(request, request.startDate, request.endDate);
    const QList<SummaryLine> lines =
        byMonths ? SummaryStatement::readMonths(db, summary, SqlDialect::monthKey(request.startYear, request.startMonth),
                                                SqlDialect::monthKey(request.endYear, request.endMonth))
                 : SummaryStatement::read(db, summary);
    progress.advance();
    progress.checkpoint();
    Sums total;
    int at = 0;
    for (const ReportPeriod &period : periods) {
        // The period's lines follow each other, months in order.
        const int first = at;
        // Moves to the first line outside this period; in date mode that is the end of the list.
        while (at < lines.size() && (!byMonths || lines.at(at).monthKey == period.monthKey))
            ++at;
        Sums periodSums;
        Sums groupSums;
        for (int index = first; index < at; ++index) {
            const SummaryLine &line = lines.at(index);
            // A change of group id between neighbouring lines first emits the previous group's
            // subtotal, named after that group.
            if (index > first && request.showSubtotals && line.groupId != lines.at(index - 1).groupId) {
                grid.rows << sumRow(ReportRowKind::Subtotal, QString(), lines.at(index - 1).groupName + QStringLiteral("小计"),
                                    groupSums);
                groupSums = Sums();
            }
            // showDetails only hides the material rows; their figures still count toward the group
            // and period sums.
            if (request.showDetails)
                grid.rows << materialRow(line, period);
            groupSums.add(line);
            periodSums.add(line);
        }
        // The last group's subtotal, skipped for a period with no lines.
        if (at > first && request.showSubtotals)
            grid.rows << sumRow(ReportRowKind::Subtotal, QString(), lines.at(at - 1).groupName + QStringLiteral("小计"), groupSums);
        // Every period gets a total row, even one with no lines.
        grid.rows << sumRow(ReportRowKind::Total, period.label, QStringLiteral("本期合计"), periodSums);
        total.add(periodSums);
        progress.advance();
        progress.checkpoint();
    }
    // The grand total adds up every period total; a date range gets none.
    if (byMonths)
        grid.rows << sumRow(ReportRowKind::GrandTotal, QString(), QStringLiteral("总计"), total);
    return grid;
}
