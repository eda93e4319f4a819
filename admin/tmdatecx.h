#pragma once

#include "admin/calendarstore.h"

#include <QDialog>

class AppContext;
class QPushButton;
class QSpinBox;
class QToolButton;
class Tmdate;

// 报表月历查询: picks the range of accounting months that the calendar
// window shows and edits.
class Tmdatecx : public QDialog
{
    Q_OBJECT

public:
    explicit Tmdatecx(AppContext &context, QWidget *parent = nullptr);

    MonthRange range() const;
    // The calendar window, made on first use and kept.
    Tmdate *calendar();

    QSpinBox *fromYear = nullptr;
    QSpinBox *fromMonth = nullptr;
    QSpinBox *toYear = nullptr;
    QSpinBox *toMonth = nullptr;
    // Per row: 上一年, 上一月, 下一月, 下一年.
    QList<QToolButton *> fromSteps;
    QList<QToolButton *> toSteps;
    QPushButton *okButton = nullptr;     // 确定
    QPushButton *cancelButton = nullptr; // 取消

private slots:
    void okClick();

private:
    AppContext &m_context;
    Tmdate *m_calendar = nullptr;
};
