/*
 * Wraps the number-cell delegate for the line grid in three ways. Each editor it creates gets the
 * view as its event filter. The row-number cell of the view's current row is painted in the
 * highlight colours. An editor whose text still equals the cell's stored edit text commits
 * nothing.
 */
#include "documents/linecelldelegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPalette>

LineCellDelegate::LineCellDelegate(LineGridModel *model, QAbstractItemView *view)
    : NumberCellDelegate(model, view)
    , m_view(view)
{
}

QWidget *LineCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = NumberCellDelegate::createEditor(parent, option, index);
    // With the view filtering the editor, the view sees the editor's keys and clicks before the
    // editor does.
    if (editor)
        editor->installEventFilter(m_view);
    return editor;
}

void LineCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    NumberCellDelegate::initStyleOption(option, index);
    const QModelIndex current = m_view->currentIndex();
    // Only column 0 changes, and only on the row of the view's current index, whatever column that
    // index is in.
    if (index.column() == 0 && current.isValid() && current.row() == index.row()) {
        option->backgroundBrush = option->palette.brush(QPalette::Highlight);
        option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::HighlightedText));
    }
}

void LineCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The comparison is against EditRole, the raw stored text, so passing through an unchanged
    // cell never re-parses or rewrites it.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && line->text() == index.data(Qt::EditRole).toString())
        return;
    NumberCellDelegate::setModelData(editor, model, index);
}
