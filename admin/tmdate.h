#pragma once

#include "admin/calendarstore.h"

#include <QDialog>

class AppContext;
class QTableWidget;
class QToolButton;

// 月开始结束日期设置: the accounting months of a range in a grid, written
// back as a whole.
class Tmdate : public QDialog
{
    Q_OBJECT

public:
    explicit Tmdate(AppContext &context, QWidget *parent = nullptr);

    // Fills the grid with the months of the range and keeps the range for the save.
    void mdate(const MonthRange &range);
    const MonthRange &range() const { return m_range; }

    // The months as the grid holds them now.
    QList<CalendarMonth> gridMonths() const;

    QToolButton *saveButton = nullptr;    // 保存
    QToolButton *refreshButton = nullptr; // 刷新
    QToolButton *queryButton = nullptr;   // 查询
    QToolButton *closeButton = nullptr;   // 关闭
    QTableWidget *grid = nullptr;

private slots:
    void saveClick();

private:
    QToolButton *toolButton(const QString &caption, const QString &name, int standardIcon);
    void showMonths(const QList<CalendarMonth> &months);
    void commitEditing();
    int cellNumber(int row, int column) const;
    QDate cellDate(int row, int column) const;

    AppContext &m_context;
    MonthRange m_range;
};
