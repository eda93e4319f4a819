#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One accounting month (kjzq): its year and month numbers and its first and last day.
struct CalendarMonth
{
    int year = 0;
    int month = 0;
    QDate start;
    QDate end;
};

// A range of accounting months, both ends included.
struct MonthRange
{
    int fromYear = 0;
    int fromMonth = 0;
    int toYear = 0;
    int toMonth = 0;

    int fromKey() const;
    int toKey() const;
};

// The accounting calendar. Months are addressed by year × 100 + month,
// compared as numbers on both engines.
class CalendarStore
{
public:
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 3000;

    explicit CalendarStore(QSqlDatabase db);

    // The months of the range, by year and month.
    QList<CalendarMonth> months(const MonthRange &range) const;

    // Replaces the months of the range by `months` in one transaction. A row
    // that cannot be stored (a missing or impossible value, a start after its
    // end, a year and month another row already has) rolls everything back;
    // the DatabaseError names the row, counted from 1.
    void replaceRange(const MonthRange &range, const QList<CalendarMonth> &months) const;

    // What is wrong with one row, or an empty text.
    static QString rowProblem(const CalendarMonth &month);

private:
    void insertRow(int rowNumber, const CalendarMonth &month) const;

    QSqlDatabase m_db;
};
