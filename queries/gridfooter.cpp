/*
 * Paints a one-line footer under a QTableView whose cells line up with the grid's columns and hold
 * texts set per logical column. It repaints whenever the header's sections resize, move or change
 * geometry, or the grid scrolls sideways. Each cell is placed from the header's viewport position.
 */
#include "queries/gridfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

GridFooter::GridFooter(QTableView *grid, QWidget *parent)
    : QWidget(parent), m_grid(grid)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    QHeaderView *header = grid->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void GridFooter::setText(int column, const QString &text, Qt::Alignment alignment)
{
    // A second text for the same column replaces the first, along with its alignment.
    m_cells.insert(column, Cell{text, alignment});
    updateAccessibleText();
    update();
}

void GridFooter::updateAccessibleText()
{
    QStringList parts;
    const QHeaderView *header = m_grid->horizontalHeader();
    // The accessible description joins the non-empty texts in visual column order, with whitespace
    // simplified. It is rebuilt only here, in setText.
    for (int visual = 0; visual < header->count(); ++visual) {
        const QString shown = m_cells.value(header->logicalIndex(visual)).text.simplified();
        if (!shown.isEmpty())
            parts << shown;
    }
    setAccessibleDescription(parts.join(QLatin1Char(' ')));
}

QSize GridFooter::sizeHint() const
{
    // One line of the font plus 8 pixels of padding.
    return QSize(m_grid->sizeHint().width(), fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QHeaderView *header = m_grid->horizontalHeader();
    // The footer spans the grid's frame; its cells start where the viewport does.
    const int offset = m_grid->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    // Clipping to the viewport's width keeps the columns scrolled off either side from painting
    // outside it.
    painter.setClipRect(QRect(offset, 0, m_grid->viewport()->width(), height()));
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        // sectionViewportPosition turns negative for columns scrolled off to the left, and the
        // clip hides those. Cells start at y = 1, below the top line.
        const QRect cell(offset + header->sectionViewportPosition(column), 1, header->sectionSize(column), height() - 1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        const auto found = m_cells.constFind(column);
        if (found == m_cells.constEnd() || found->text.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::ButtonText));
        // The text is inset 4 pixels on each side, inside the separator lines.
        painter.drawText(cell.adjusted(4, 0, -4, 0), int(found->alignment), found->text);
    }
}
