/*
 * Paints a footer row under a FrozenColumnsView, with one cell per model column. Its texts and
 * right-aligned columns are keyed by the grid's column numbers. It repaints whenever the grid's
 * header resizes or changes geometry, or the grid scrolls sideways. Each paint runs in two passes.
 * Scrolling columns are clipped to the area right of the frozen block and placed by their viewport
 * positions. The frozen columns are then drawn at their unscrolled positions, so they stay put as
 * they do in the grid.
 */
#include "queries/journalfooter.h"

#include "queries/frozencolumnsview.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

JournalFooter::JournalFooter(FrozenColumnsView *grid, QWidget *parent)
    : QWidget(parent), m_grid(grid)
{
    setAccessibleName(QStringLiteral("合计"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Any of these signals only schedules a repaint, since every paint recomputes all cell
    // positions from the header.
    const auto repaint = [this] { update(); };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, repaint);
}

void JournalFooter::setTexts(const QHash<int, QString> &texts)
{
    m_texts = texts;
    update();
}

void JournalFooter::setRightAligned(const QList<int> &columns)
{
    m_rightAligned = columns;
    update();
}

QSize JournalFooter::sizeHint() const
{
    // The height follows the font plus padding. The fixed vertical size policy keeps the row at
    // this height; 200 is only a width hint.
    return QSize(200, fontMetrics().height() + 10);
}

void JournalFooter::paintCell(QPainter &painter, int column, const QRect &cell) const
{
    // The right-edge rule is drawn for every visible cell, including empty ones.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    const QString text = m_texts.value(column);
    if (text.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    const Qt::Alignment alignment =
        (m_rightAligned.contains(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // The cell is inset by 4 pixels on each side.
    painter.drawText(cell.adjusted(4, 0, -4, 0), int(alignment), text);
}

void JournalFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const QHeaderView *header = m_grid->horizontalHeader();
    // Without a model only the background is painted.
    if (!m_grid->model())
        return;
    // Offsets by the frame and any vertical header so the cells line up with the grid's viewport.
    const int left = m_grid->frameWidth() + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    const int frozen = m_grid->frozenColumns();
    const int frozenWidth = m_grid->frozenWidth();
    const int viewportRight = left + m_grid->viewport()->width();
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);

    painter.save();
    // sectionViewportPosition already subtracts the scroll offset. The clip keeps cells scrolled
    // under the frozen block from drawing over it.
    painter.setClipRect(QRect(left + frozenWidth, 0, std::max(0, viewportRight - left - frozenWidth), height()));
    for (int column = frozen; column < m_grid->model()->columnCount(); ++column) {
        if (m_grid->isColumnHidden(column))
            continue;
        paintCell(painter, column,
                  QRect(left + header->sectionViewportPosition(column), 0, header->sectionSize(column), height()));
    }
    painter.restore();
    painter.setClipRect(QRect(left, 0, frozenWidth, height()));
    // sectionPosition ignores scrolling, which keeps these cells fixed. std::min guards against a
    // frozen count larger than the model's column count.
    for (int column = 0; column < std::min(frozen, m_grid->model()->columnCount()); ++column) {
        if (m_grid->isColumnHidden(column))
            continue;
        paintCell(painter, column, QRect(left + header->sectionPosition(column), 0, header->sectionSize(column), height()));
    }
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::Dark));
    // Drawn after the clip is dropped so it spans the whole width.
    painter.drawLine(0, 0, width(), 0);
}
