/*
 * Wraps a MonthRangeEdit in a group box and passes its four spin box values and both setters
 * straight through.
 */
#include "reports/monthrangebox.h"

#include "admin/monthrangeedit.h"

#include <QDate>
#include <QSpinBox>
#include <QVBoxLayout>

MonthRangeBox::MonthRangeBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    m_months = new MonthRangeEdit(this);
    // Both ends start at today's year and month, so an untouched range covers only the current
    // month.
    const QDate today = QDate::currentDate();
    setFrom(today.year(), today.month());
    setTo(today.year(), today.month());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_months);
}

int MonthRangeBox::fromYear() const
{
    return m_months->fromYear()->value();
}

int MonthRangeBox::fromMonth() const
{
    return m_months->fromMonth()->value();
}

int MonthRangeBox::toYear() const
{
    return m_months->toYear()->value();
}

int MonthRangeBox::toMonth() const
{
    return m_months->toMonth()->value();
}

void MonthRangeBox::setFrom(int year, int month)
{
    m_months->setFrom(year, month);
}

void MonthRangeBox::setTo(int year, int month)
{
    m_months->setTo(year, month);
}
