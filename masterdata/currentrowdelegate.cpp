/*
 * Paints each cell of the view's current row green with white text, except the cell that holds the
 * keyboard focus while the view has focus. That cell, like every cell of other rows, gets the
 * default painting.
 */
#include "masterdata/currentrowdelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>

CurrentRowDelegate::CurrentRowDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

QColor CurrentRowDelegate::currentRowColour()
{
    return QColor(0x00, 0x80, 0x00);
}

void CurrentRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QModelIndex current = m_view->currentIndex();
    const bool currentRow = current.isValid() && current.row() == index.row();
    const bool focusCell = m_view->hasFocus() && current == index;
    if (!currentRow || focusCell) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    // Clearing the selected and focus states keeps the style from drawing its highlight over the
    // green background. Both text colour roles are set white, so whichever one the style uses is
    // white.
    shown.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    shown.backgroundBrush = currentRowColour();
    shown.palette.setColor(QPalette::Text, Qt::white);
    shown.palette.setColor(QPalette::HighlightedText, Qt::white);
    // Drawn by the style directly: the delegate's own paint would take the
    // model's row colours back.
    const QWidget *widget = option.widget ? option.widget : m_view;
    widget->style()->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
}
