#pragma once

#include "documents/numbercelldelegate.h"

class QAbstractItemView;

// The line grid's cells as the document windows draw and edit them: the row
// number of the current row stands out like the current cell, and every
// editor reports its keys and clicks to the grid first (F7 and a double
// click in the code column open the material picker even while a cell is
// being edited), and an editor left unchanged commits nothing.
class LineCellDelegate : public NumberCellDelegate
{
    Q_OBJECT
public:
    LineCellDelegate(LineGridModel *model, QAbstractItemView *view);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Only what the clerk changed is committed: moving through a cell
    // leaves its line (and a price typed by hand) as it was.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
};
