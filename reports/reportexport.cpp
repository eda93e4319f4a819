/*
 * Converts a ReportGrid into XlsxExport's report description and writes it. Hidden columns are
 * dropped, and every width, header cell and row cell is mapped onto the shown columns only. Rows
 * are produced on demand through a callback that captures the grid by reference, so the grid must
 * outlive writeReport.
 */
#include "reports/reportexport.h"

#include "queries/xlsxexport.h"
#include "reports/reportgridmodel.h"

#include <QDate>

namespace ReportExport {

bool write(const QString &path, const ReportGrid &grid, QString *failure)
{
    // Sheet column of each shown grid column.
    QList<int> shown;
    // Grid column to sheet column, -1 when hidden: with column 1 hidden, columns 0, 1 and 2 map to
    // 0, -1 and 1.
    QList<int> sheetColumnOf(grid.columns.size(), -1);
    for (int column = 0; column < grid.columns.size(); ++column) {
        if (grid.columns.at(column).hidden)
            continue;
        sheetColumnOf[column] = int(shown.size());
        shown << column;
    }

    XlsxExport::Report report;
    report.titleLines = grid.titleLines;
    report.footer = grid.footer;
    report.headerRows = grid.headerRowCount();
    for (const int column : shown)
        report.widths << std::max(8.0, grid.columns.at(column).width / 6.0);
    for (const ReportHeaderCell &cell : grid.headerCells()) {
        // A merged cell keeps the shown columns it covers.
        int first = -1;
        int last = -1;
        for (int column = cell.column; column < cell.column + cell.columnSpan && column < grid.columns.size(); ++column) {
            if (sheetColumnOf.at(column) < 0)
                continue;
            if (first < 0)
                first = sheetColumnOf.at(column);
            last = sheetColumnOf.at(column);
        }
        // A header cell that covers only hidden columns is dropped.
        if (first >= 0)
            report.header << XlsxExport::Report::HeaderCell{cell.row, first, cell.rowSpan, last - first + 1, cell.text};
    }
    report.rowCount = int(grid.rows.size());
    report.row = [&grid, &shown](int index) {
        const ReportRow &row = grid.rows.at(index);
        XlsxExport::Report::Row sheetRow;
        sheetRow.fill = ReportGridModel::background(row.kind);
        sheetRow.bold = row.kind != ReportRowKind::Detail;
        for (const int column : shown) {
            const QVariant value = row.cell(column);
            const ReportColumn::Format format = grid.columns.at(column).format;
            // Code and text cells are written as their displayed text; numbers and dates keep
            // their values.
            if (format == ReportColumn::Format::Code || format == ReportColumn::Format::Text)
                sheetRow.cells << QVariant(ReportGridModel::displayText(value, format));
            else
                sheetRow.cells << value;
        }
        return sheetRow;
    };
    return XlsxExport::writeReport(path, report, failure);
}

} // namespace ReportExport
