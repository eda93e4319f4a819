/*
 * Turns the builder's ledger rows into a ReportGrid with seven text columns followed by three
 * groups of quantity, price and amount. The header cells are placed by row, column, row span and
 * column span. Each ledger row becomes one grid row: its kind picks the row style, its date cell
 * carries the label of a summary row, and only document lines carry keys.
 */
#include "reports/stockledgertable.h"

#include <QVariant>

namespace {

// Zero becomes a null variant, so the grid shows an empty cell instead of 0.
QVariant cellOf(const Decimal &value)
{
    return value.isZero() ? QVariant() : QVariant::fromValue(value);
}

QVariant textOf(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

ReportColumn column(const QString &title, int width, ReportColumn::Format format)
{
    ReportColumn column;
    column.title = title;
    column.width = width;
    column.format = format;
    return column;
}

// Opening rows and the period sums share the subtotal style, the closing balance is a total, and
// the sum over several materials is a grand total. A document line falls through to Detail.
ReportRowKind kindOf(LedgerRow::Kind kind)
{
    switch (kind) {
    case LedgerRow::Kind::Opening:
    case LedgerRow::Kind::Period:
        return ReportRowKind::Subtotal;
    case LedgerRow::Kind::Cumulative:
        return ReportRowKind::Total;
    case LedgerRow::Kind::Total:
        return ReportRowKind::GrandTotal;
    case LedgerRow::Kind::Line:
        break;
    }
    return ReportRowKind::Detail;
}

// A summary row has no date of its own, so its label takes the date cell; only a Line shows its
// date.
QVariant dateCell(const LedgerRow &row)
{
    switch (row.kind) {
    case LedgerRow::Kind::Opening:
        return QStringLiteral("期  初");
    case LedgerRow::Kind::Period:
        return QStringLiteral("本期");
    case LedgerRow::Kind::Cumulative:
        return QStringLiteral("累计");
    case LedgerRow::Kind::Total:
        return QStringLiteral("合计");
    case LedgerRow::Kind::Line:
        break;
    }
    return row.date;
}

} // namespace

ReportGrid StockLedgerTable::grid(const QList<LedgerRow> &rows)
{
    using Format = ReportColumn::Format;
    ReportGrid grid;
    // Bill numbers and dates get the room their ten characters take in our font.
    grid.columns << column(QStringLiteral("年度月份"), 60, Format::Text) << column(QStringLiteral("单据编号"), 100, Format::Code)
                 << column(QStringLiteral("单据日期"), 84, Format::Date)
                 << column(QStringLiteral("供应商/客户"), 80, Format::Text) << column(QStringLiteral("摘要"), 80, Format::Text)
                 << column(QStringLiteral("收入仓库"), 60, Format::Text) << column(QStringLiteral("发出仓库"), 60, Format::Text);
    // Each of the seven text columns takes one cell on row 0 that spans both header rows and one
    // column.
    for (int column = 0; column < grid.columns.size(); ++column)
        grid.header << ReportHeaderCell{0, column, 2, 1, grid.columns.at(column).title};
    // The group cell's column is read before its three columns are added, so it spans exactly
    // those three on row 0, with one sub-title per column on row 1. The sums are 7 + 3 × 3 = 16
    // columns, and a column's own title is the group plus the sub-title, e.g. 收入数量.
    for (const QString &group : {QStringLiteral("收入"), QStringLiteral("发出"), QStringLiteral("结存")}) {
        const int first = int(grid.columns.size());
        grid.header << ReportHeaderCell{0, first, 1, 3, group};
        for (const QString &title : {QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额")}) {
            grid.header << ReportHeaderCell{1, int(grid.columns.size()), 1, 1, title};
            grid.columns << column(group + title, 60, Format::Number);
        }
    }

    // Only a trailing Total row marks a ledger of several materials. An empty list, or a
    // single-material block ending in 累计, keeps the notes as they are.
    const bool severalMaterials = !rows.isEmpty() && rows.last().kind == LedgerRow::Kind::Total;
    grid.rows.reserve(rows.size());
    for (const LedgerRow &line : rows) {
        ReportRow row;
        row.kind = kindOf(line.kind);
        row.cells.reserve(grid.columns.size());
        QString note = line.note;
        // In a multi-material ledger each block's opening row is labelled with its material, e.g.
        // the number, a space and the name.
        if (severalMaterials && line.kind == LedgerRow::Kind::Opening)
            note = line.materialNumber + QLatin1Char(' ') + line.materialName;
        // The first cell (年度月份) is always empty.
        row.cells << QVariant() << textOf(line.billNo) << dateCell(line) << textOf(line.partner) << textOf(note)
                  << textOf(line.receivingWarehouse) << textOf(line.issuingWarehouse);
        // On the Total row the three quantity cells stay empty, while prices and amounts are still
        // shown.
        const bool total = line.kind == LedgerRow::Kind::Total;
        row.cells << (total ? QVariant() : cellOf(line.receiptQuantity)) << cellOf(line.receiptPrice)
                  << cellOf(line.receiptAmount);
        row.cells << (total ? QVariant() : cellOf(line.issueQuantity)) << cellOf(line.issuePrice) << cellOf(line.issueAmount);
        // The balance price cell is always empty; a balance shows only its quantity and amount.
        row.cells << (total ? QVariant() : cellOf(line.balanceQuantity)) << QVariant() << cellOf(line.balanceAmount);
        // Keys go in the order of TranTypeKey then InterIdKey. Summary rows get none, so only
        // document lines can open their document.
        if (line.kind == LedgerRow::Kind::Line)
            row.keys << line.tranType << line.interId;
        grid.rows << std::move(row);
    }
    return grid;
}
