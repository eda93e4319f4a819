/*
 * Builds a two-row editor for a range of months. Each row has a year spin bounded by
 * CalendarStore's years, a month spin of 1–12 and four step buttons, all in a grid that owners can
 * adjust through grid(). The step buttons run lambdas that either set the year spin directly or go
 * through stepMonth. range() reads the four spins at the moment it is called.
 */
#include "admin/monthrangeedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

MonthRangeEdit::MonthRangeEdit(QWidget *parent)
    : QWidget(parent)
{
    m_fromYear = spinBox(QStringLiteral("fromYear"), QStringLiteral("起始年度"), CalendarStore::FirstYear, CalendarStore::LastYear, 72);
    m_fromMonth = spinBox(QStringLiteral("fromMonth"), QStringLiteral("起始月份"), 1, 12, 52);
    m_toYear = spinBox(QStringLiteral("toYear"), QStringLiteral("截止年度"), CalendarStore::FirstYear, CalendarStore::LastYear, 72);
    m_toMonth = spinBox(QStringLiteral("toMonth"), QStringLiteral("截止月份"), 1, 12, 52);
    // The row text 起 or 至 picks the object-name prefix and becomes each button's accessible
    // description.
    m_fromSteps = stepButtons(m_fromYear, m_fromMonth, QStringLiteral("起"));
    m_toSteps = stepButtons(m_toYear, m_toMonth, QStringLiteral("至"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    // Both rows use the same columns, so years, months and step buttons line up vertically, with
    // the buttons starting at column 6.
    const auto addRow = [&](int row, const QString &caption, QSpinBox *year, QSpinBox *month,
                            const QList<QToolButton *> &steps) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(year);
        grid->addWidget(label, row, 0);
        grid->addWidget(year, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("年"), this), row, 2);
        grid->addWidget(month, row, 3);
        grid->addWidget(new QLabel(QStringLiteral("月"), this), row, 4);
        // Column 5 stays empty and keeps a gap of at least 8 pixels between the 月 label and the
        // buttons.
        grid->setColumnMinimumWidth(5, 8);
        for (int i = 0; i < steps.size(); ++i)
            grid->addWidget(steps[i], row, 6 + i);
    };
    addRow(0, QStringLiteral("起："), m_fromYear, m_fromMonth, m_fromSteps);
    addRow(1, QStringLiteral("至："), m_toYear, m_toMonth, m_toSteps);
    // In a wide frame the rows keep together on the left.
    grid->setColumnStretch(10, 1);
}

QGridLayout *MonthRangeEdit::grid() const
{
    // The cast relies on the constructor having installed a QGridLayout on this widget.
    return static_cast<QGridLayout *>(layout());
}

MonthRange MonthRangeEdit::range() const
{
    return MonthRange{m_fromYear->value(), m_fromMonth->value(), m_toYear->value(), m_toMonth->value()};
}

void MonthRangeEdit::setFrom(int year, int month)
{
    m_fromYear->setValue(year);
    m_fromMonth->setValue(month);
}

void MonthRangeEdit::setTo(int year, int month)
{
    m_toYear->setValue(year);
    m_toMonth->setValue(month);
}

QSpinBox *MonthRangeEdit::spinBox(const QString &name, const QString &accessibleName, int minimum, int maximum, int width)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setRange(minimum, maximum);
    box->setMinimumWidth(width);
    return box;
}

QList<QToolButton *> MonthRangeEdit::stepButtons(QSpinBox *year, QSpinBox *month, const QString &row)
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
        // Names come out as, for example, "from上一年" or "to下一月".
        button->setObjectName((row == QStringLiteral("起") ? QStringLiteral("from") : QStringLiteral("to")) + step.hint);
        button->setText(step.symbol);
        button->setToolTip(step.hint);
        button->setAccessibleName(step.hint);
        button->setAccessibleDescription(row);
        button->setFixedSize(24, 24);
        // The connection uses this widget as its context, so it ends when the widget is destroyed.
        connect(button, &QToolButton::clicked, this, step.act);
        buttons << button;
    }
    return buttons;
}

// Inside 1–12 only the month changes. Past either end the year moves by the same step and the
// month wraps, so 2009/12 plus 1 gives 2010/1 and 2009/1 minus 1 gives 2008/12.
void MonthRangeEdit::stepMonth(QSpinBox *year, QSpinBox *month, int by)
{
    const int next = month->value() + by;
    if (next >= 1 && next <= 12) {
        month->setValue(next);
        return;
    }
    const int nextYear = year->value() + by;
    // Checked before either spin changes, so a blocked step at the year limit leaves both spins as
    // they were.
    if (nextYear < year->minimum() || nextYear > year->maximum())
        return;
    year->setValue(nextYear);
    month->setValue(by < 0 ? 12 : 1);
}
