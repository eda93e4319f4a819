#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the current row of a record grid green with white text, except
// the cell that holds the focus while the grid has it, which keeps the
// usual selection look so the clerk sees where the keyboard is.
class CurrentRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CurrentRowDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QColor currentRowColour();

private:
    QAbstractItemView *m_view;
};
