#pragma once

#include <QStyledItemDelegate>

// Editors of the calendar grid: number boxes for the year and month columns,
// date pickers for the first and last day. Cells hold numbers and dates, not
// text, so a date goes back to the database exactly as it was read.
class CalendarGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Column { RowNumber = 0, Year = 1, Month = 2, Start = 3, End = 4 };

    using QStyledItemDelegate::QStyledItemDelegate;

    // Years and months as plain numbers ("2009", never "2,009").
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
