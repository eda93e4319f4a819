#pragma once

#include <QGroupBox>

class MonthRangeEdit;

// The month group of the report criteria dialogs: a MonthRangeEdit in a
// titled frame, both rows at the current year and month.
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

private:
    MonthRangeEdit *m_months = nullptr;
};
