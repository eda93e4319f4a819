#pragma once

#include <QGroupBox>
#include <QList>

class QSpinBox;
class QToolButton;

// The month group of the report criteria dialogs: "起：" and "至：" year and
// month spins, each row with 上一年 / 上一月 / 下一月 / 下一年. Both rows start
// at the current year and month.
class MonthRangeBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit MonthRangeBox(const QString &title, QWidget *parent = nullptr);

    int fromYear() const;
    int fromMonth() const;
    int toYear() const;
    int toMonth() const;
    void setFrom(int year, int month);
    void setTo(int year, int month);

    // One step of a month spin: past 12 into January of the next year, before 1 into December of the last.
    static void stepMonth(QSpinBox *year, QSpinBox *month, int by);

private:
    QSpinBox *yearBox(const QString &name, const QString &accessibleName);
    QSpinBox *monthBox(const QString &name, const QString &accessibleName);
    QList<QToolButton *> stepButtons(QSpinBox *year, QSpinBox *month, const QString &row);

    QSpinBox *m_fromYear = nullptr;
    QSpinBox *m_fromMonth = nullptr;
    QSpinBox *m_toYear = nullptr;
    QSpinBox *m_toMonth = nullptr;
};
