#pragma once

#include "admin/calendarstore.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QSpinBox;
class QToolButton;

// A range of accounting months: rows "起：" and "至：" of year and month
// spins, each with 上一年 / 上一月 / 下一月 / 下一年. A month step past either
// end of the year moves into the neighbouring year when the year spin allows
// it. The calendar query and the report criteria dialogs share it.
class MonthRangeEdit : public QWidget
{
    Q_OBJECT

public:
    explicit MonthRangeEdit(QWidget *parent = nullptr);

    QSpinBox *fromYear() const { return m_fromYear; }
    QSpinBox *fromMonth() const { return m_fromMonth; }
    QSpinBox *toYear() const { return m_toYear; }
    QSpinBox *toMonth() const { return m_toMonth; }
    // Per row: 上一年, 上一月, 下一月, 下一年.
    QList<QToolButton *> fromSteps() const { return m_fromSteps; }
    QList<QToolButton *> toSteps() const { return m_toSteps; }

    MonthRange range() const;
    void setFrom(int year, int month);
    void setTo(int year, int month);
    QGridLayout *grid() const;

    static void stepMonth(QSpinBox *year, QSpinBox *month, int by);

private:
    QSpinBox *spinBox(const QString &name, const QString &accessibleName, int minimum, int maximum, int width);
    QList<QToolButton *> stepButtons(QSpinBox *year, QSpinBox *month, const QString &row);

    QSpinBox *m_fromYear = nullptr;
    QSpinBox *m_fromMonth = nullptr;
    QSpinBox *m_toYear = nullptr;
    QSpinBox *m_toMonth = nullptr;
    QList<QToolButton *> m_fromSteps;
    QList<QToolButton *> m_toSteps;
};
