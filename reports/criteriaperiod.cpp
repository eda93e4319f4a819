/*
 * Date helpers for the criteria dialogs: a default start date derived from an end date, a month's
 * bounds read from the calendar store, and the date and month range captions.
 */
#include "reports/criteriaperiod.h"

#include "admin/calendarstore.h"

#include <QLocale>

namespace {

std::optional<CalendarMonth> calendarMonth(const QSqlDatabase &db, int year, int month)
{
    // Asks the store for the single month; none found gives nullopt, so monthStart and monthEnd
    // return an invalid QDate.
    const QList<CalendarMonth> months = CalendarStore(db).months({year, month, year, month});
    if (months.isEmpty())
        return std::nullopt;
    return months.first();
}

QString shortDate(const QDate &date)
{
    // An invalid date prints as empty, leaving the caption's labels in place.
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

} // namespace

bool CriteriaPeriod::isMonthEnd(const QDate &date)
{
    return date.day() == date.daysInMonth();
}

QDate CriteriaPeriod::defaultStart(const QDate &end)
{
    // A month end gives that month's first day (2024-03-31 to 2024-03-01); any other day goes back
    // one month, clamped, so 2024-03-30 gives 2024-02-29.
    return isMonthEnd(end) ? QDate(end.year(), end.month(), 1) : end.addMonths(-1);
}

QDate CriteriaPeriod::monthStart(const QSqlDatabase &db, int year, int month)
{
    const auto found = calendarMonth(db, year, month);
    return found ? found->start : QDate();
}

QDate CriteriaPeriod::monthEnd(const QSqlDatabase &db, int year, int month)
{
    const auto found = calendarMonth(db, year, month);
    return found ? found->end : QDate();
}

QString CriteriaPeriod::dateRangeText(const QDate &start, const QDate &end)
{
    return QStringLiteral(" 日期：") + shortDate(start) + QStringLiteral("至") + shortDate(end) + QStringLiteral("     ");
}

QString CriteriaPeriod::monthRangeText(int fromYear, int fromMonth, int toYear, int toMonth)
{
    const auto month = [](int year, int month) { return QStringLiteral("%1年%2月").arg(year).arg(month); };
    // A single month is named once, without the "至" range.
    if (fromYear == toYear && fromMonth == toMonth)
        return QStringLiteral(" 年月：") + month(fromYear, fromMonth) + QStringLiteral("        ");
    return QStringLiteral(" 年月：") + month(fromYear, fromMonth) + QStringLiteral("至") + month(toYear, toMonth)
           + QStringLiteral("        ");
}
