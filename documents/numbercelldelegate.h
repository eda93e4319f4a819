#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class LineGridModel;

// The line grid's cell editor. Opening an editor is the moment the grid asks
// whether a cell may be edited: the model answers afresh (price locks read
// from the settings now, the stock-take's empty quantity set to 0 first) and
// a refused cell gets no editor. Number cells edit right-aligned; what is
// typed goes to the model, which refuses text that is not a number.
class NumberCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NumberCellDelegate(LineGridModel *model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QPointer<LineGridModel> m_model;
};
