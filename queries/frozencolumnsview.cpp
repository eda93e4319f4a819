/*
 * Keeps the leading columns in place by laying a second QTableView over the left edge of the
 * grid's viewport. The two views share the model and the selection model, their vertical scroll
 * bars drive each other, and the overlay copies column widths and hidden state from the grid. The
 * overlay's geometry is recomputed on each resize and relayout. Keyboard moves and scrollTo push
 * cells out from under the overlay.
 */
#include "queries/frozencolumnsview.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

FrozenColumnsView::FrozenColumnsView(QWidget *parent)
    : QTableView(parent)
{
    // The overlay is a child of the grid. It takes no focus and cannot edit, so keyboard work
    // stays in the grid.
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("frozenColumns"));
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setVerticalScrollMode(ScrollPerPixel);
    m_frozen->hide();
    // Stacking the viewport under the overlay lets the frozen cells paint over the scrolled ones.
    viewport()->stackUnder(m_frozen);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FrozenColumnsView::sectionResized);
    // These two connections do not loop, because setValue with an unchanged value emits nothing.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    // A click in the overlay acts on the grid itself.
    connect(m_frozen, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
    connect(m_frozen, &QAbstractItemView::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
}

void FrozenColumnsView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    m_frozen->setModel(model);
    // QTableView::setModel installs a new selection model, so the grid's own one is handed over
    // only after both views have their model.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setSelectionBehavior(selectionBehavior());
    m_frozen->setSelectionMode(selectionMode());
    syncFrozenColumns();
}

void FrozenColumnsView::setFrozenColumns(int count)
{
    m_count = count;
    syncFrozenColumns();
}

void FrozenColumnsView::syncFrozenColumns()
{
    if (!model())
        return;
    m_frozen->setSelectionBehavior(selectionBehavior());
    m_frozen->setSelectionMode(selectionMode());
    m_frozen->setWordWrap(wordWrap());
    m_frozen->setShowGrid(showGrid());
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The overlay hides every column past m_count and every frozen column the grid hides. Only the
    // frozen columns get their widths copied.
    for (int column = 0; column < model()->columnCount(); ++column) {
        const bool frozen = column < m_count;
        m_frozen->setColumnHidden(column, !frozen || isColumnHidden(column));
        if (frozen)
            m_frozen->setColumnWidth(column, columnWidth(column));
    }
    m_frozen->setVisible(m_count > 0);
    updateFrozenGeometry();
}

int FrozenColumnsView::frozenWidth() const
{
    int width = 0;
    // Only visible frozen columns count, up to the column count. For example, three frozen columns
    // of 80, hidden and 60 give 140.
    for (int column = 0; model() && column < std::min(m_count, model()->columnCount()); ++column) {
        if (!isColumnHidden(column))
            width += columnWidth(column);
    }
    return width;
}

void FrozenColumnsView::sectionResized(int logicalIndex, int, int newSize)
{
    // Only a resize of a frozen column changes the overlay's width.
    if (logicalIndex < m_count) {
        m_frozen->setColumnWidth(logicalIndex, newSize);
        updateFrozenGeometry();
    }
}

void FrozenColumnsView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void FrozenColumnsView::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

void FrozenColumnsView::updateFrozenGeometry()
{
    if (!m_frozen)
        return;
    // The overlay starts right of the frame and the vertical header. Its height includes the
    // horizontal header, so its own header covers the grid's.
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    m_frozen->setGeometry(left, frameWidth(), frozenWidth(), viewport()->height() + horizontalHeader()->height());
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

QModelIndex FrozenColumnsView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    const int covered = frozenWidth();
    // With per-pixel scrolling the scroll bar value is in pixels. A cell reached by moving left
    // whose left edge is at 100 under a covered width of 140 scrolls back by 40.
    if (cursorAction == MoveLeft && current.column() >= m_count && visualRect(current).left() < covered)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() - covered);
    return current;
}

void FrozenColumnsView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    if (index.column() >= m_count) {
        QTableView::scrollTo(index, hint);
        // Not beneath the frozen columns.
        const int covered = frozenWidth();
        if (visualRect(index).left() < covered)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(index).left() - covered);
        return;
    }
    // A frozen cell is always in sight sideways; only the row needs scrolling to.
    const QModelIndex firstScrolling = model()->index(index.row(), std::min(m_count, model()->columnCount() - 1));
    const int keep = horizontalScrollBar()->value();
    QTableView::scrollTo(firstScrolling.isValid() ? firstScrolling : index, hint);
    horizontalScrollBar()->setValue(keep);
}
