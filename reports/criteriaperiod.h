#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The period of a report as its criteria dialogs give it: dates, or a range
// of accounting months turned into dates through the calendar (kjzq).
class CriteriaPeriod
{
public:
    // True when the date is the last day of its month.
    static bool isMonthEnd(const QDate &date);
    // The start the dialogs offer for a given end: the first of the month on
    // its last day, otherwise the same day a month earlier.
    static QDate defaultStart(const QDate &end);

    // The first day of the start month and the last day of the end month;
    // an invalid date where the calendar lacks the month.
    static QDate monthStart(const QSqlDatabase &db, int year, int month);
    static QDate monthEnd(const QSqlDatabase &db, int year, int month);

    // The header texts.
    static QString dateRangeText(const QDate &start, const QDate &end);
    static QString monthRangeText(int fromYear, int fromMonth, int toYear, int toMonth);
};
