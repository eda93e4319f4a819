/*
 * Draws a multi-row horizontal header from merged ReportHeaderCell spans. setCells stores the
 * cells and row count, and both size methods make the header tall enough for every row. cellRect
 * turns a cell's column span into viewport pixels from the current section positions. paintSection
 * has each section draw its slice of every cell that covers it. With no cells set, the ordinary
 * header is painted.
 */
#include "reports/reportheaderview.h"

#include <QPainter>
#include <QStyleOptionHeader>

ReportHeaderView::ReportHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Clicking and section highlighting are off, since a merged cell spans several sections.
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void ReportHeaderView::setCells(const QList<ReportHeaderCell> &cells, int rowCount)
{
    m_cells = cells;
    // A zero or negative count still gives one row, so the header height never collapses to zero.
    m_rowCount = std::max(1, rowCount);
    // updateGeometry makes the layout ask sizeHint again for the new height, and update repaints
    // the cells.
    updateGeometry();
    viewport()->update();
}

int ReportHeaderView::rowHeight() const
{
    // One text line plus eight pixels of padding per header row.
    return fontMetrics().height() + 8;
}

QSize ReportHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(rowHeight() * m_rowCount);
    return size;
}

QSize ReportHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(rowHeight() * m_rowCount);
    return size;
}

QRect ReportHeaderView::cellRect(const ReportHeaderCell &cell) const
{
    int left = -1;
    int right = -1;
    // Stops at count(), so a span past the last section is cut short. Hidden columns are skipped:
    // a cell over columns 2–4 with 3 hidden runs from 2's left edge to 4's right edge.
    for (int column = cell.column; column < cell.column + cell.columnSpan && column < count(); ++column) {
        if (isSectionHidden(column))
            continue;
        const int position = sectionViewportPosition(column);
        if (left < 0)
            left = position;
        right = position + sectionSize(column);
    }
    // When every spanned column is hidden or out of range, the rect is empty and paintSection
    // skips the cell.
    if (left < 0)
        return QRect();
    const int height = rowHeight();
    const int top = cell.row * height;
    // A cell that reaches the last row stretches to the viewport's bottom and takes up any extra
    // height. With two rows of height 22, a cell at row 1 spans from 22 to the viewport height.
    const int bottom = cell.row + cell.rowSpan >= m_rowCount ? viewport()->height() : (cell.row + cell.rowSpan) * height;
    return QRect(left, top, right - left, bottom - top);
}

void ReportHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (m_cells.isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    for (const ReportHeaderCell &cell : m_cells) {
        if (logicalIndex < cell.column || logicalIndex >= cell.column + cell.columnSpan)
            continue;
        const QRect whole = cellRect(cell);
        if (whole.isEmpty())
            continue;
        // Each section paints its slice of the merged cell, so the cell's
        // text stays centred over all its columns.
        painter->save();
        // The clip limits drawing to this section's slice. option.rect below covers the whole
        // cell, so the style centres the text over all its columns.
        painter->setClipRect(QRect(rect.left(), whole.top(), rect.width(), whole.height()));
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = whole;
        option.section = logicalIndex;
        option.text = cell.text;
        option.textAlignment = Qt::AlignCenter;
        // Middle keeps the style from drawing the first-section or last-section edges on a slice.
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }
}
