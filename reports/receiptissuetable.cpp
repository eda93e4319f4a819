/*
 * Turns the builder's materials into a ReportGrid: three leading text columns, then a quantity and
 * amount column pair for each title of the report type, one row per material with its item id and
 * number as keys, and a footer row that sums every figure column. appendAnalysis later widens that
 * same grid with one pair per analysis warehouse. It fills the detail rows by their item id key
 * and sums only the new footer columns, so it expects a grid whose last row is the footer.
 */
#include "reports/receiptissuetable.h"

#include "reports/movementreportcriteria.h"

#include <QVariant>

namespace {

constexpr int HeaderRows = 3;
constexpr int FigureWidth = 80;

QVariant cellOf(const Decimal &value)
{
    // Zero becomes an invalid QVariant, so the cell shows empty; decimalOf reads such a cell back
    // as a default Decimal, which lets sumFooter add empty cells.
    return value.isZero() ? QVariant() : QVariant::fromValue(value);
}

Decimal decimalOf(const QVariant &cell)
{
    return cell.isValid() ? cell.value<Decimal>() : Decimal();
}

// The figures of one material for a report type, as pairs in column order.
QList<StockFigure> figuresOf(const MaterialMovement &material, int reportType)
{
    switch (reportType) {
    case MovementReportCriteria::Receipts:
        // Before, within and their sum: 5 received before and 3 within give 8 in the third pair.
        return {material.receiptsBefore, material.receipts, material.receiptsBefore + material.receipts};
    case MovementReportCriteria::Issues:
        return {material.issuesBefore, material.issues, material.issuesBefore + material.issues};
    default:
        // Receipts before 10, issues before 4, receipts 6 and issues 2 give an opening of 6 and a
        // closing of 10.
        return {material.opening(), material.receipts, material.issues, material.closing()};
    }
}

QStringList titlesOf(int reportType)
{
    switch (reportType) {
    case MovementReportCriteria::Receipts:
        return {QStringLiteral("期初收入"), QStringLiteral("本期收入"), QStringLiteral("期末收入合计")};
    case MovementReportCriteria::Issues:
        return {QStringLiteral("期初发出"), QStringLiteral("本期发出"), QStringLiteral("期末发出合计")};
    default:
        return {QStringLiteral("期初库存数"), QStringLiteral("本期收入数"), QStringLiteral("本期发出数"),
                QStringLiteral("期末库存数")};
    }
}

ReportColumn figureColumn(const QString &title)
{
    ReportColumn column;
    column.title = title;
    column.width = FigureWidth;
    column.format = ReportColumn::Format::Number;
    return column;
}

// The footer sums every figure column from `first` on.
void sumFooter(ReportGrid &grid, int first)
{
    ReportRow &footer = grid.rows.last();
    // The footer starts with three cells, so it is padded to the column count before the index
    // assignment below, also after appendAnalysis has added columns.
    while (footer.cells.size() < grid.columns.size())
        footer.cells << QVariant();
    for (int column = first; column < grid.columns.size(); ++column) {
        Decimal sum;
        // Stops before the last row, the footer itself, so a footer total is never added into its
        // own column.
        for (int row = 0; row + 1 < grid.rows.size(); ++row)
            sum += decimalOf(grid.rows.at(row).cell(column));
        footer.cells[column] = cellOf(sum);
    }
}

} // namespace

void ReceiptIssueTable::addPair(ReportGrid &grid, const QString &title, int titleRows)
{
    const int first = int(grid.columns.size());
    grid.columns << figureColumn(title + QStringLiteral("数量")) << figureColumn(title + QStringLiteral("金额"));
    // The title spans titleRows rows ending just above the last header row: with HeaderRows 3 and
    // titleRows 2 it covers rows 0 and 1, and 数量 and 金额 take row 2.
    grid.header << ReportHeaderCell{HeaderRows - 1 - titleRows, first, titleRows, 2, title};
    grid.header << ReportHeaderCell{HeaderRows - 1, first, 1, 1, QStringLiteral("数量")};
    grid.header << ReportHeaderCell{HeaderRows - 1, first + 1, 1, 1, QStringLiteral("金额")};
}

ReportGrid ReceiptIssueTable::grid(const QList<MaterialMovement> &materials, int reportType)
{
    ReportGrid grid;
    const QList<std::pair<QString, int>> leading{
        {QStringLiteral("物料代码"), 100}, {QStringLiteral("物料名称"), 120}, {QStringLiteral("单位"), 80}};
    for (const auto &[title, width] : leading) {
        ReportColumn column;
        column.title = title;
        column.width = width;
        column.format = title == QStringLiteral("物料代码") ? ReportColumn::Format::Code : ReportColumn::Format::Text;
        // Each leading title spans all three header rows.
        grid.header << ReportHeaderCell{0, int(grid.columns.size()), HeaderRows, 1, title};
        grid.columns << column;
    }
    for (const QString &title : titlesOf(reportType))
        addPair(grid, title, 2);

    for (const MaterialMovement &material : materials) {
        ReportRow row;
        row.cells << material.number << material.name << material.unit;
        for (const StockFigure &figure : figuresOf(material, reportType))
            row.cells << cellOf(figure.quantity) << cellOf(figure.amount);
        // The keys follow the Key enum: index 0 is the item id, index 1 the number.
        row.keys << material.itemId << material.number;
        grid.rows << row;
    }
    ReportRow footer;
    footer.kind = ReportRowKind::Total;
    footer.cells << footerText() << QVariant() << QVariant();
    grid.rows << footer;
    // Sums from column 3, after the number, name and unit.
    sumFooter(grid, 3);
    return grid;
}

QString ReceiptIssueTable::analysisTitle(ReceiptIssueBuilder::Direction direction)
{
    return direction == ReceiptIssueBuilder::Direction::Receipts ? QStringLiteral("各仓库收入数分析")
                                                                 : QStringLiteral("各仓库发出数分析");
}

void ReceiptIssueTable::appendAnalysis(ReportGrid &grid, const WarehouseAnalysis &analysis,
                                       ReceiptIssueBuilder::Direction direction)
{
    const int first = int(grid.columns.size());
    // With no warehouses nothing is added, not even the analysis title.
    if (analysis.warehouses.isEmpty())
        return;
    // The title lies across row 0 over two columns per warehouse, each warehouse's number and name
    // in row 1, its 数量 and 金额 in row 2, so the header keeps three rows.
    grid.header << ReportHeaderCell{0, first, 1, int(analysis.warehouses.size()) * 2, analysisTitle(direction)};
    for (const AnalysisWarehouse &warehouse : analysis.warehouses) {
        const int column = int(grid.columns.size());
        grid.columns << figureColumn(warehouse.number + QStringLiteral("-数量"))
                     << figureColumn(warehouse.number + QStringLiteral("-金额"));
        grid.header << ReportHeaderCell{1, column, 1, 2, warehouse.number + QLatin1Char('-') + warehouse.name};
        grid.header << ReportHeaderCell{2, column, 1, 1, warehouse.number + QStringLiteral("-数量")};
        grid.header << ReportHeaderCell{2, column + 1, 1, 1, warehouse.number + QStringLiteral("-金额")};
    }
    // Every row except the footer gets a pair per warehouse, in the order of the columns just
    // added; a warehouse without figures for that material yields a default-constructed
    // StockFigure.
    for (int index = 0; index + 1 < grid.rows.size(); ++index) {
        ReportRow &row = grid.rows[index];
        const int itemId = row.key(ItemIdKey).toInt();
        for (const AnalysisWarehouse &warehouse : analysis.warehouses) {
            const StockFigure figure = analysis.figure(itemId, warehouse.id);
            row.cells << cellOf(figure.quantity) << cellOf(figure.amount);
        }
    }
    // Sums only the new columns; the earlier footer cells keep the sums grid computed.
    sumFooter(grid, first);
}
