/*
 * Turns a built grid into a GridPrint. make keeps only the visible columns and gives each a
 * caption stacked from the header cells that span it. Each column takes its on-screen width where
 * one is known. The rows are filled with the same text the grid model displays.
 */
#include "reports/reportgridprint.h"

#include "reports/reportgrid.h"
#include "reports/reportgridmodel.h"

#include <QMap>

QString ReportGridPrint::caption(const ReportGrid &grid, int column)
{
    // Keyed by header row, so the parts come out top row first, whatever order headerCells returns
    // them in.
    QMap<int, QString> byRow;
    for (const ReportHeaderCell &cell : grid.headerCells()) {
        if (column >= cell.column && column < cell.column + cell.columnSpan && !cell.text.trimmed().isEmpty())
            byRow.insert(cell.row, cell.text.trimmed());
    }
    QStringList parts = byRow.values();
    // Text repeated across header rows prints only once.
    parts.removeDuplicates();
    // When no non-blank header cell covers the column, its plain title is used.
    return parts.isEmpty() ? grid.columns.at(column).title : parts.join(QLatin1Char(' '));
}

GridPrint ReportGridPrint::make(const ReportGrid &grid, const QList<int> &widths, const QString &title,
                                const QString &rangeText)
{
    GridPrint print(title);
    print.setRangeText(rangeText);
    QList<int> shown;
    QList<GridPrint::Column> columns;
    for (int column = 0; column < grid.columns.size(); ++column) {
        const ReportColumn &spec = grid.columns.at(column);
        if (spec.hidden)
            continue;
        // shown maps printed positions back to grid columns for the row loop below.
        shown << column;
        GridPrint::Column printed;
        printed.caption = caption(grid, column);
        // A column that widths does not reach, as with a short list, falls back to the column's
        // own width.
        printed.width = widths.value(column, spec.width);
        printed.alignment = spec.format == ReportColumn::Format::Number ? Qt::AlignRight : Qt::AlignLeft;
        columns << printed;
    }
    print.setColumns(columns);
    for (const ReportRow &row : grid.rows) {
        QStringList texts;
        texts.reserve(shown.size());
        for (const int column : shown)
            texts << ReportGridModel::displayText(row.cell(column), grid.columns.at(column).format);
        print.addRow(texts);
    }
    return print;
}
