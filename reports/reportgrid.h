#pragma once

#include <QList>
#include <algorithm>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <Qt>

// What a report row stands for; the grid colours it by that.
enum class ReportRowKind {
    Detail,     // a line or a material: plain background
    Subtotal,   // "本期", "小计": the tooltip background
    Total,      // "合计", "本期合计": money green
    GrandTotal, // "总计": the highlighted menu item colour
};

// One column of a report grid.
struct ReportColumn
{
    enum class Format {
        Text,   // names, notes
        Code,   // numbers of records and bills: always text, in the grid and in an export
        Number, // Decimal, shown "%8.2n"; exported as a number with two places
        Date,   // QDate, shown yyyy-MM-dd
    };

    QString title;
    int width = 60;
    Format format = Format::Text;
    bool hidden = false;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
};

// A cell of a header of several rows; spans merge cells.
struct ReportHeaderCell
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    QString text;
};

// One built row: a value per column (QString, Decimal, QDate, or invalid
// for an empty cell) and the values kept out of sight for drill-downs.
struct ReportRow
{
    ReportRowKind kind = ReportRowKind::Detail;
    QVariantList cells;
    QVariantList keys;

    QVariant cell(int column) const { return cells.value(column); }
    QVariant key(int index) const { return keys.value(index); }
};

// A built report: columns, header, rows and footer, as a report window
// shows it and an export writes it. Plain data, no widgets.
struct ReportGrid
{
    QList<ReportColumn> columns;
    // Empty: one header row of the column titles.
    QList<ReportHeaderCell> header;
    QList<ReportRow> rows;
    // Lines written above the header in an export: the title, the range.
    QStringList titleLines;
    // Lines written below the rows in an export (and shown under the grid).
    QStringList footer;

    int headerRowCount() const
    {
        int count = 1;
        for (const ReportHeaderCell &cell : header)
            count = std::max(count, cell.row + cell.rowSpan);
        return count;
    }
    // The header as cells: the given ones, or one row of column titles.
    QList<ReportHeaderCell> headerCells() const
    {
        if (!header.isEmpty())
            return header;
        QList<ReportHeaderCell> cells;
        for (int column = 0; column < columns.size(); ++column)
            cells << ReportHeaderCell{0, column, 1, 1, columns.at(column).title};
        return cells;
    }
};
