/*
 * Builds a statistics grid from one SummaryStatement read. columns picks seven or ten columns by
 * kind, and summaryRequest copies the range, filters and grouping. build walks the lines in the
 * order read: a detail row per line when details are shown, and a subtotal whenever the group id
 * changes, then the overall total. Rows are built ten cells wide and cut to the column count at
 * the end, so the same helpers serve every kind.
 */
#include "reports/statisticsreport.h"

#include "reports/summarysums.h"
#include "reports/unitprice.h"

namespace {

using Report = StatisticsReport;

using Sums = SummarySums;

QVariant number(const std::optional<Decimal> &value)
{
    // An absent value leaves the cell null, which displays as empty text.
    return value ? QVariant::fromValue(*value) : QVariant();
}

ReportRow emptyRow(ReportRowKind kind)
{
    ReportRow row;
    row.kind = kind;
    // Every row starts with SalesColumnCount empty cells, enough for the widest layout.
    row.cells = QVariantList(Report::SalesColumnCount);
    return row;
}

void fillFigures(ReportRow &row, const Sums &sums)
{
    row.cells[Report::Quantity] = QVariant::fromValue(sums.quantity);
    row.cells[Report::Amount] = QVariant::fromValue(sums.amount);
    row.cells[Report::SalesAmount] = QVariant::fromValue(sums.salesAmount);
    // Gross profit is the sales amount minus the cost amount: 150.00 − 120.00 gives 30.00.
    row.cells[Report::Profit] = QVariant::fromValue(sums.salesAmount - sums.amount);
    // Unit prices come from the summed amount and quantity, not from averaging the lines' prices.
    row.cells[Report::Price] = number(unitPrice(sums.amount, sums.quantity));
    row.cells[Report::SalesPrice] = number(unitPrice(sums.salesAmount, sums.quantity));
}

ReportRow sumRow(ReportRowKind kind, const QString &caption, const Sums &sums)
{
    ReportRow row = emptyRow(kind);
    row.cells[Report::Name] = caption;
    fillFigures(row, sums);
    return row;
}

ReportRow materialRow(const SummaryLine &line, const StatisticsRequest &request)
{
    ReportRow row = emptyRow(ReportRowKind::Detail);
    row.cells[Report::MaterialNumber] = line.number;
    row.cells[Report::Name] = line.name;
    row.cells[Report::GroupName] = line.groupName;
    Sums sums;
    sums.add(line);
    fillFigures(row, sums);
    // Ordered to match GroupKey, StartKey and EndKey: the group id, then the range's first and
    // last day.
    row.keys = {line.groupId, request.startDate, request.endDate};
    return row;
}

} // namespace

QList<ReportColumn> StatisticsReport::columns(int kindCode, const QString &groupTitle, bool showDetails)
{
    using Format = ReportColumn::Format;
    // Only kind code 30 gets the cost captions and the three extra sales columns.
    const bool sales = kindCode == 30;
    QList<ReportColumn> list{
        {QStringLiteral("年度月份"), 0, Format::Text, true},
        {QStringLiteral("物料代码"), showDetails ? 120 : 0, Format::Code, !showDetails},
        {groupTitle + (showDetails ? QStringLiteral("/物料名称") : QStringLiteral("名称")), 220, Format::Text},
        {groupTitle, 0, Format::Text, true},
        {QStringLiteral("数量"), 100, Format::Number},
        {sales ? QStringLiteral("成本单价") : QStringLiteral("单价"), 100, Format::Number},
        {sales ? QStringLiteral("成本金额") : QStringLiteral("金额"), 100, Format::Number},
    };
    if (sales) {
        list << ReportColumn{QStringLiteral("销售单价"), 100, Format::Number}
             << ReportColumn{QStringLiteral("销售金额"), 100, Format::Number}
             << ReportColumn{QStringLiteral("毛利润"), 80, Format::Number};
    }
    return list;
}

SummaryRequest StatisticsReport::summaryRequest(const StatisticsRequest &request)
{
    SummaryRequest summary;
    summary.kindCode = request.kindCode;
    summary.start = request.startDate;
    summary.end = request.endDate;
    summary.materials = request.materials;
    summary.partners = request.partners;
    summary.grouping = request.grouping;
    return summary;
}

ReportGrid StatisticsReport::build(const QSqlDatabase &db, const StatisticsRequest &request, ReportProgress &progress)
{
    ReportGrid grid;
    grid.columns = columns(request.kindCode, request.groupTitle, request.showDetails);
    grid.titleLines = {request.title};
    progress.setTotal(1);
    // Checks before and after the read; a cancel made during the query takes effect only once it
    // returns.
    progress.checkpoint();
    const QList<SummaryLine> lines = SummaryStatement::read(db, summaryRequest(request));
    progress.checkpoint();

    Sums total;
    Sums group;
    for (int at = 0; at < lines.size(); ++at) {
        const SummaryLine &line = lines.at(at);
        // Subtotals rely on the lines arriving grouped: a group id that reappears later starts a
        // second subtotal. The previous group's subtotal is emitted before the current line is
        // added.
        if (at > 0 && request.showSubtotals && line.groupId != lines.at(at - 1).groupId) {
            grid.rows << sumRow(ReportRowKind::Subtotal, lines.at(at - 1).groupName, group);
            group = Sums();
        }
        if (request.showDetails)
            grid.rows << materialRow(line, request);
        group.add(line);
        total.add(line);
    }
    // The last group has no following change, so its subtotal is added here. An empty result gets
    // only the total row.
    if (!lines.isEmpty() && request.showSubtotals)
        grid.rows << sumRow(ReportRowKind::Subtotal, lines.last().groupName, group);
    grid.rows << sumRow(ReportRowKind::Total, QStringLiteral("合计"), total);

    // The other kinds end with the cost amount.
    const int columnCount = int(grid.columns.size());
    for (ReportRow &row : grid.rows)
        row.cells = row.cells.mid(0, columnCount);
    // A single step, matching setTotal(1).
    progress.advance();
    return grid;
}
