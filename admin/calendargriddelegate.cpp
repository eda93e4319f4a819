/*
 * Supplies typed editors for the calendar grid: spin boxes for the year and month columns, bounded
 * by CalendarStore's years or by 1–12, and ISO-formatted date pickers for the start and end
 * columns. Any other column gets the default editor. setEditorData and setModelData choose their
 * path by the editor's actual type rather than by the column, so they always match what
 * createEditor returned. Values travel as int and QDate under Qt::EditRole.
 */
#include "admin/calendargriddelegate.h"

#include "admin/calendarstore.h"

#include <QDateEdit>
#include <QSpinBox>

QString CalendarGridDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Only int values take this path; a QDate or text falls through to the base class formatting.
    if (value.typeId() == QMetaType::Int)
        return QString::number(value.toInt());
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget *CalendarGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    switch (index.column()) {
    case Year:
    case Month: {
        auto *box = new QSpinBox(parent);
        box->setFrame(false);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == Year)
            box->setRange(CalendarStore::FirstYear, CalendarStore::LastYear);
        else
            box->setRange(1, 12);
        return box;
    }
    case Start:
    case End: {
        auto *box = new QDateEdit(parent);
        box->setFrame(false);
        box->setCalendarPopup(true);
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        box->setDateRange(QDate(CalendarStore::FirstYear, 1, 1), QDate(CalendarStore::LastYear, 12, 31));
        return box;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void CalendarGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto *box = qobject_cast<QSpinBox *>(editor)) {
        bool ok = false;
        const int number = value.toInt(&ok);
        // A cell with no readable number opens at the box minimum, for example 1900 for a year or
        // 1 for a month.
        box->setValue(ok ? number : box->minimum());
    } else if (auto *box = qobject_cast<QDateEdit *>(editor)) {
        const QDate date = value.toDate();
        // An empty or unparseable cell opens on today's date, so the picker always has a valid
        // date to show.
        box->setDate(date.isValid() ? date : QDate::currentDate());
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void CalendarGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QSpinBox *>(editor)) {
        // interpretText pushes typed text that has not yet been accepted into value(), so a number
        // typed without pressing Enter is still saved.
        box->interpretText();
        model->setData(index, box->value(), Qt::EditRole);
    } else if (auto *box = qobject_cast<QDateEdit *>(editor)) {
        // Stored as a QDate rather than text, which Tmdate::cellDate reads back directly.
        model->setData(index, box->date(), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}
