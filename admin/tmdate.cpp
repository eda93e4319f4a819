/*
 * Shows a range of accounting months in an editable five-column table and writes the table back
 * through CalendarStore. mdate must be called first: it stores the range and loads the months, and
 * saveClick later replaces exactly that range with whatever rows the grid holds. Cells carry ints
 * and QDates under Qt::EditRole and are edited through CalendarGridDelegate. gridMonths reads them
 * back, turning missing or unreadable cells into 0 or an invalid date so that CalendarStore's row
 * checks report them. Database errors on load and save are shown in a message box rather than
 * passed on.
 */
#include "admin/tmdate.h"

#include "admin/calendargriddelegate.h"
#include "data/databaseerror.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Column = CalendarGridDelegate::Column;

// The value is stored under EditRole as given, so an int or QDate keeps its type for the delegate
// and for cellNumber and cellDate.
QTableWidgetItem *cell(const QVariant &value, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::EditRole, value);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

Tmdate::Tmdate(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_context(context)
{
    setObjectName(QStringLiteral("Tmdate"));
    setWindowTitle(QStringLiteral("月开始结束日期设置"));
    resize(560, 480);

    auto *toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(24, 24));
    saveButton = toolButton(QStringLiteral("保存"), QStringLiteral("saveButton"), QStyle::SP_DialogSaveButton);
    refreshButton = toolButton(QStringLiteral("刷新"), QStringLiteral("refreshButton"), QStyle::SP_BrowserReload);
    queryButton = toolButton(QStringLiteral("查询"), QStringLiteral("queryButton"), QStyle::SP_FileDialogContentsView);
    closeButton = toolButton(QStringLiteral("关闭"), QStringLiteral("closeButton"), QStyle::SP_DialogCloseButton);
    // Neither has a function of its own here: the range is chosen before the window opens.
    refreshButton->setEnabled(false);
    queryButton->setEnabled(false);
    for (QToolButton *button : {saveButton, refreshButton, queryButton})
        toolBar->addWidget(button);
    toolBar->addSeparator();
    toolBar->addWidget(closeButton);

    auto *title = new QLabel(QStringLiteral("月历设置"), this);
    title->setObjectName(QStringLiteral("Panel1"));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title->setMinimumHeight(32);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);

    grid = new QTableWidget(0, 5, this);
    grid->setObjectName(QStringLiteral("AdvStringGrid1"));
    grid->setAccessibleName(QStringLiteral("月历"));
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("行次"), QStringLiteral("年度"), QStringLiteral("月份"), QStringLiteral("开始日期"),
         QStringLiteral("截止日期")});
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->hide();
    // The delegate is parented to the grid, which owns it.
    grid->setItemDelegate(new CalendarGridDelegate(grid));
    // AnyKeyPressed lets typing start an edit directly in the selected cell.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumnWidth(Column::RowNumber, 60);
    grid->setColumnWidth(Column::Year, 80);
    grid->setColumnWidth(Column::Month, 70);
    grid->horizontalHeader()->setSectionResizeMode(Column::Start, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(Column::End, QHeaderView::Stretch);
    title->setBuddy(grid);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(toolBar);
    layout->addWidget(title);
    layout->addWidget(grid, 1);

    connect(saveButton, &QToolButton::clicked, this, &Tmdate::saveClick);
    connect(closeButton, &QToolButton::clicked, this, &Tmdate::reject);
}

QToolButton *Tmdate::toolButton(const QString &caption, const QString &name, int standardIcon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(52);
    return button;
}

void Tmdate::mdate(const MonthRange &range)
{
    m_range = range;
    QList<CalendarMonth> months;
    try {
        // On failure the error is shown and the grid is left with no rows, while m_range is still
        // kept.
        months = CalendarStore(m_context.data().businessDatabase()).months(range);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
    showMonths(months);
}

void Tmdate::showMonths(const QList<CalendarMonth> &months)
{
    // clearContents followed by setRowCount replaces every item and drops the rows of any earlier
    // range.
    grid->clearContents();
    grid->setRowCount(int(months.size()));
    for (int row = 0; row < months.size(); ++row) {
        const CalendarMonth &month = months[row];
        QTableWidgetItem *number = cell(row + 1, Qt::AlignCenter);
        // The row-number cell is read-only and painted in the button colour so it looks like a
        // header. gridMonths never reads it.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        number->setBackground(palette().button());
        grid->setItem(row, Column::RowNumber, number);
        grid->setItem(row, Column::Year, cell(month.year, Qt::AlignCenter));
        grid->setItem(row, Column::Month, cell(month.month, Qt::AlignCenter));
        grid->setItem(row, Column::Start, cell(month.start, Qt::AlignCenter));
        grid->setItem(row, Column::End, cell(month.end, Qt::AlignCenter));
    }
}

int Tmdate::cellNumber(int row, int column) const
{
    const QTableWidgetItem *item = grid->item(row, column);
    bool ok = false;
    // A missing item or non-numeric text gives 0, which rowProblem rejects as an out-of-range year
    // or month.
    const int number = item ? item->data(Qt::EditRole).toInt(&ok) : 0;
    return ok ? number : 0;
}

QDate Tmdate::cellDate(int row, int column) const
{
    const QTableWidgetItem *item = grid->item(row, column);
    if (!item)
        return QDate();
    const QVariant value = item->data(Qt::EditRole);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    // Fallback for a cell holding text: only yyyy-MM-dd parses, and anything else gives an invalid
    // date that rowProblem reports.
    return QDate::fromString(value.toString().trimmed(), Qt::ISODate);
}

QList<CalendarMonth> Tmdate::gridMonths() const
{
    QList<CalendarMonth> months;
    // Rows come out in grid order, so their positions match the row numbers in CalendarStore's
    // error messages.
    for (int row = 0; row < grid->rowCount(); ++row) {
        months << CalendarMonth{cellNumber(row, Column::Year), cellNumber(row, Column::Month),
                                cellDate(row, Column::Start), cellDate(row, Column::End)};
    }
    return months;
}

void Tmdate::commitEditing()
{
    // Moving the current cell away commits an editor that is still open.
    const QModelIndex current = grid->currentIndex();
    // The committed value passes through CalendarGridDelegate::setModelData, including
    // interpretText for a number that is only partly typed.
    grid->setCurrentIndex(QModelIndex());
    grid->setCurrentIndex(current);
}

void Tmdate::saveClick()
{
    commitEditing();
    try {
        // The dialog stays open after a save; on failure the grid keeps its edits so they can be
        // corrected and saved again.
        CalendarStore(m_context.data().businessDatabase()).replaceRange(m_range, gridMonths());
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}
