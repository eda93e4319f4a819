#include "reports/monthrangebox.h"

#include "admin/calendarstore.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <functional>

MonthRangeBox::MonthRangeBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    const QDate today = QDate::currentDate();
    m_fromYear = yearBox(QStringLiteral("fromYear"), QStringLiteral("起始年度"));
    m_fromMonth = monthBox(QStringLiteral("fromMonth"), QStringLiteral("起始月份"));
    m_toYear = yearBox(QStringLiteral("toYear"), QStringLiteral("截止年度"));
    m_toMonth = monthBox(QStringLiteral("toMonth"), QStringLiteral("截止月份"));
    setFrom(today.year(), today.month());
    setTo(today.year(), today.month());

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    const auto addRow = [&](int row, const QString &caption, QSpinBox *year, QSpinBox *month) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(year);
        grid->addWidget(label, row, 0);
        grid->addWidget(year, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("年"), this), row, 2);
        grid->addWidget(month, row, 3);
        grid->addWidget(new QLabel(QStringLiteral("月"), this), row, 4);
        grid->setColumnMinimumWidth(5, 8);
        const QList<QToolButton *> steps = stepButtons(year, month, caption.left(1));
        for (int i = 0; i < steps.size(); ++i)
            grid->addWidget(steps[i], row, 6 + i);
    };
    addRow(0, QStringLiteral("起："), m_fromYear, m_fromMonth);
    addRow(1, QStringLiteral("至："), m_toYear, m_toMonth);
}

int MonthRangeBox::fromYear() const { return m_fromYear->value(); }
int MonthRangeBox::fromMonth() const { return m_fromMonth->value(); }
int MonthRangeBox::toYear() const { return m_toYear->value(); }
int MonthRangeBox::toMonth() const { return m_toMonth->value(); }

void MonthRangeBox::setFrom(int year, int month)
{
    m_fromYear->setValue(year);
    m_fromMonth->setValue(month);
}

void MonthRangeBox::setTo(int year, int month)
{
    m_toYear->setValue(year);
    m_toMonth->setValue(month);
}

QSpinBox *MonthRangeBox::yearBox(const QString &name, const QString &accessibleName)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setRange(CalendarStore::FirstYear, CalendarStore::LastYear);
    box->setMinimumWidth(72);
    return box;
}

QSpinBox *MonthRangeBox::monthBox(const QString &name, const QString &accessibleName)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setRange(1, 12);
    box->setMinimumWidth(52);
    return box;
}

QList<QToolButton *> MonthRangeBox::stepButtons(QSpinBox *year, QSpinBox *month, const QString &row)
{
    struct Step
    {
        QString hint;
        QString symbol;
        std::function<void()> act;
    };
    const QList<Step> steps{
        {QStringLiteral("上一年"), QStringLiteral("«"), [year] { year->setValue(year->value() - 1); }},
        {QStringLiteral("上一月"), QStringLiteral("‹"), [year, month] { stepMonth(year, month, -1); }},
        {QStringLiteral("下一月"), QStringLiteral("›"), [year, month] { stepMonth(year, month, 1); }},
        {QStringLiteral("下一年"), QStringLiteral("»"), [year] { year->setValue(year->value() + 1); }},
    };
    QList<QToolButton *> buttons;
    for (const Step &step : steps) {
        auto *button = new QToolButton(this);
        button->setObjectName(row == QStringLiteral("起") ? QStringLiteral("from") + step.hint
                                                          : QStringLiteral("to") + step.hint);
        button->setText(step.symbol);
        button->setToolTip(step.hint);
        button->setAccessibleName(step.hint);
        button->setAccessibleDescription(row);
        button->setFixedSize(24, 24);
        connect(button, &QToolButton::clicked, this, step.act);
        buttons << button;
    }
    return buttons;
}

void MonthRangeBox::stepMonth(QSpinBox *year, QSpinBox *month, int by)
{
    const int next = month->value() + by;
    if (next >= 1 && next <= 12) {
        month->setValue(next);
        return;
    }
    const int nextYear = year->value() + by;
    if (nextYear < year->minimum() || nextYear > year->maximum())
        return;
    year->setValue(nextYear);
    month->setValue(by < 0 ? 12 : 1);
}
