/*
 * Steers the cursor and editors of the line grid over LineGridModel. Key, mouse and editor events
 * first pass the entry guard. F7 or a double click in an open code cell emits
 * materialPickRequested. Enter moves to the next shown, editable cell, or to the entry column
 * after a code whose line now holds a material id. Enter typed inside an editor only sets
 * m_enterPending; the overridden closeEditor then makes the move once the editor has closed.
 * currentChanged asks the model to check the code of the row just left, and on refusal moves back
 * to it. The totals row stays hidden here and is drawn by a LineTotalsBar in the bottom viewport
 * margin.
 */
#include "documents/linegridview.h"

#include "documents/linecelldelegate.h"
#include "documents/linegridmodel.h"
#include "documents/linetotalsbar.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

LineGridView::LineGridView(QWidget *parent)
    : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The editor stands open on the current cell, as on a paper form.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // LineTotalsBar::sizeHint reads this default row height, so the bar is two pixels taller than
    // a row (24 gives 26).
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
}

void LineGridView::setLineModel(LineGridModel *model)
{
    m_model = model;
    setModel(model);
    // The delegate has the view as its parent, so the view deletes it.
    setItemDelegate(new LineCellDelegate(model, this));
    for (int column : model->columns().hidden)
        setColumnHidden(column, true);
    // Overrides any earlier setEntryColumn: the counted quantity on a stock-take, else the
    // quantity.
    m_entryColumn = model->kind().isStockTake() ? model->columns().counted : model->columns().quantity;
    m_totals = new LineTotalsBar(this, model);
    // Inserts, removals and resets move the totals row to a new last row, so the hiding is redone
    // each time.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &LineGridView::hideTotalsRow);
    connect(model, &QAbstractItemModel::modelReset, this, &LineGridView::hideTotalsRow);
    hideTotalsRow();
    updateGeometries();
}

void LineGridView::hideTotalsRow()
{
    // Shows every other row again, so the row that was the totals row before an insert becomes
    // visible as a data row.
    for (int row = 0; row < m_model->rowCount(); ++row)
        setRowHidden(row, row == m_model->totalsRow());
}

void LineGridView::updateGeometries()
{
    QTableView::updateGeometries();
    // Before setLineModel there is no bar to place.
    if (!m_totals)
        return;
    const QMargins margins = viewportMargins();
    const int height = m_totals->sizeHint().height();
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect port = viewport()->geometry();
    // QRect::bottom() is inclusive, so bottom() + 1 is the first pixel below the viewport, inside
    // the reserved margin.
    m_totals->setGeometry(port.left(), port.bottom() + 1, port.width(), height);
}

void LineGridView::moveTo(int row, int column)
{
    if (!m_model || row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_model->columnCount())
        return;
    const QModelIndex target = m_model->index(row, column);
    // setCurrentIndex on the current cell fires no currentChanged, so the CurrentChanged trigger
    // would open no editor; edit() opens it, unless one is already open.
    if (currentIndex() == target) {
        // Already there (the picker wrote into this cell): open its editor afresh.
        if (state() == QAbstractItemView::EditingState)
            return;
        edit(target);
        return;
    }
    setCurrentIndex(target);
    scrollTo(target);
}

void LineGridView::commitEdit()
{
    // Calls the base closeEditor directly, which skips the override: a pending Enter is neither
    // used nor cleared, and the cursor does not move.
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void LineGridView::abandonEdit()
{
    // Nothing is committed, so the model keeps the cell's previous text.
    if (QWidget *editor = indexWidget(currentIndex()))
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool LineGridView::isShown(int column) const
{
    // A column squeezed to zero width counts as hidden too.
    return !isColumnHidden(column) && columnWidth(column) > 0;
}

bool LineGridView::isCodeCell(int row, int column) const
{
    return m_model && column == m_model->columns().code && row >= 0 && row < m_model->dataRowCount();
}

bool LineGridView::isOpenRow(int row) const
{
    // Follows the model's rule of at most one row below the last filled row. With lastFilledRow()
    // 3, rows 0 to 4 are open; with -1, only row 0.
    return m_model && row >= 0 && row < m_model->dataRowCount() && row <= m_model->lastFilledRow() + 1;
}

int LineGridView::nextColumn(int row, int column) const
{
    const int count = m_model->columnCount();
    const bool rowTakesInput = m_model->editingAllowed() && isOpenRow(row);
    for (int next = column + 1; next < count; ++next) {
        if (!isShown(next))
            continue;
        // In a row that cannot take input, any shown column counts, so Enter still walks along it.
        // Otherwise only columns flagged editable count, and flags() leaves out the price lock.
        if (!rowTakesInput || (m_model->flags(m_model->index(row, next)) & Qt::ItemIsEditable))
            return next;
    }
    return -1;
}

void LineGridView::moveToNextCell(int row, int column)
{
    if (!m_model)
        return;
    const LineGridModel::Columns &columns = m_model->columns();
    // A known code has filled its line: on to the quantity.
    if (column == columns.code && row < m_model->dataRowCount()
        && !m_model->cellText(row, columns.itemId).isEmpty() && m_model->cellText(row, columns.itemId) != QLatin1String("0")) {
        moveTo(row, m_entryColumn);
        return;
    }
    const int next = nextColumn(row, column);
    if (next >= 0) {
        moveTo(row, next);
        return;
    }
    // Past the last input column, Enter wraps to the code column of the next data row. The last
    // data row stays put, and the totals row is never reached.
    if (row + 1 < m_model->dataRowCount())
        moveTo(row + 1, columns.code);
}

bool LineGridView::guardPasses(bool byKey)
{
    if (!m_entryGuard)
        return true;
    // While the lines may not be edited, keys skip the guard so the read-only grid can still be
    // moved through; clicks always ask.
    if (byKey && m_model && !m_model->editingAllowed())
        return true;
    return m_entryGuard();
}

bool LineGridView::requestPick(int row, int column)
{
    if (!isCodeCell(row, column) || !m_model->editingAllowed() || !isOpenRow(row))
        return false;
    emit materialPickRequested(row);
    return true;
}

bool LineGridView::handleKey(QKeyEvent *event, int row, int column)
{
    // F7 is swallowed even when requestPick refuses, so it never reaches the base view.
    if (event->key() == Qt::Key_F7) {
        requestPick(row, column);
        return true;
    }
    return false;
}

void LineGridView::keyPressEvent(QKeyEvent *event)
{
    if (!guardPasses(true))
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && handleKey(event, current.row(), current.column()))
        return;
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // From an editor, the move waits until the editor has committed and closed.
        if (!m_enterPending)
            moveToNextCell(current.row(), current.column());
        return;
    }
    QTableView::keyPressEvent(event);
}

void LineGridView::mousePressEvent(QMouseEvent *event)
{
    if (!guardPasses(false))
        return;
    const QModelIndex at = indexAt(event->position().toPoint());
    // A left click anywhere in an open row whose code is blank is turned into a move to that code
    // cell, and the click itself is dropped.
    if (event->button() == Qt::LeftButton && at.isValid() && m_model && isOpenRow(at.row())
        && at.column() != m_model->columns().code
        && m_model->cellText(at.row(), m_model->columns().code).trimmed().isEmpty()) {
        // A line is begun at its code.
        moveTo(at.row(), m_model->columns().code);
        return;
    }
    QTableView::mousePressEvent(event);
}

void LineGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && requestPick(at.row(), at.column()))
        return;
    QTableView::mouseDoubleClickEvent(event);
}

bool LineGridView::eventFilter(QObject *watched, QEvent *event)
{
    // The cell editors of the grid.
    if (watched->isWidgetType() && static_cast<QWidget *>(watched)->parentWidget() == viewport()) {
        const QModelIndex current = currentIndex();
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!guardPasses(true))
                return true;
            if (current.isValid() && handleKey(key, current.row(), current.column()))
                return true;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                m_enterPending = true;
            break;
        }
        case QEvent::MouseButtonPress:
            if (!guardPasses(false))
                return true;
            break;
        case QEvent::MouseButtonDblClick:
            if (current.isValid() && requestPick(current.row(), current.column()))
                return true;
            break;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void LineGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex edited = currentIndex();
    // Reading and clearing the flag in one step gives one move per Enter. NoHint stops the base
    // view from making a second move of its own.
    const bool enter = std::exchange(m_enterPending, false);
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter && edited.isValid())
        moveToNextCell(edited.row(), edited.column());
}

void LineGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Any cursor move cancels a pending Enter move.
    m_enterPending = false;
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_lastMovedRow = current.row();
    // The row number of the current row is drawn highlighted.
    viewport()->update();
    // m_movingBack keeps the move back from checking the row again. Only a data row that was left
    // is checked.
    if (m_movingBack || !m_model || !previous.isValid() || previous.row() >= m_model->dataRowCount())
        return;
    const std::optional<QString> refused = m_model->checkLeftCode(previous.row());
    if (!refused)
        return;
    m_movingBack = true;
    moveTo(previous.row(), m_model->columns().code);
    m_movingBack = false;
    // Emitted only after the cursor is back on the code cell and the flag is cleared.
    emit codeRefused(*refused);
}
