/*
 * Reads and rewrites the accounting calendar table kjzq through the project's Sql helpers. The
 * query and the delete both select rows by a year-month key expression from SqlDialect, compared
 * against MonthRange's two keys. replaceRange deletes the whole range and then inserts the given
 * months one by one inside a TransactionGuard. insertRow validates each row with rowProblem and
 * checks for an existing year and month before inserting, so any DatabaseError it throws leaves
 * commit unreached.
 */
#include "admin/calendarstore.h"

#include "data/databaseerror.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

namespace {

QString rowText(int rowNumber, const QString &problem)
{
    // Prefixes a problem with its row number counted from 1, so row 3 reads "第3行：" followed by the
    // problem.
    return QStringLiteral("第%1行：%2").arg(rowNumber).arg(problem);
}

QString rangeCondition()
{
    const QString key = SqlDialect::yearMonth(QStringLiteral("KjYear"), QStringLiteral("yf"));
    // The key expression appears twice with two placeholders, and callers bind fromKey and then
    // toKey in that order.
    return key + QStringLiteral(" >= ? AND ") + key + QStringLiteral(" <= ?");
}

} // namespace

int MonthRange::fromKey() const
{
    // Must be computed the same way as the SQL key from SqlDialect::yearMonth, or the range
    // comparison would select the wrong rows.
    return SqlDialect::monthKey(fromYear, fromMonth);
}

int MonthRange::toKey() const
{
    return SqlDialect::monthKey(toYear, toMonth);
}

CalendarStore::CalendarStore(QSqlDatabase db)
    : m_db(db)
{
}

QList<CalendarMonth> CalendarStore::months(const MonthRange &range) const
{
    QList<CalendarMonth> list;
    // The ORDER BY gives the grid its row order.
    const Sql::Rows rows = Sql::rows(
        m_db, QStringLiteral("SELECT KjYear, yf, Qsrq, czrq FROM kjzq WHERE ") + rangeCondition()
                  + QStringLiteral(" ORDER BY KjYear, yf"),
        {range.fromKey(), range.toKey()});
    for (const Sql::Row &row : rows) {
        list << CalendarMonth{int(row.integer(QStringLiteral("KjYear"))), int(row.integer(QStringLiteral("yf"))),
                              row.date(QStringLiteral("Qsrq")), row.date(QStringLiteral("czrq"))};
    }
    return list;
}

QString CalendarStore::rowProblem(const CalendarMonth &month)
{
    // Checks run in a fixed order and only the first failure is reported; year 1899 with month 13
    // reports only the year.
    if (month.year < FirstYear || month.year > LastYear)
        return QStringLiteral("年度应在%1到%2之间").arg(FirstYear).arg(LastYear);
    if (month.month < 1 || month.month > 12)
        return QStringLiteral("月份应在1到12之间");
    if (!month.start.isValid())
        return QStringLiteral("开始日期不是有效的日期");
    if (!month.end.isValid())
        return QStringLiteral("截止日期不是有效的日期");
    // An equal start and end pass, so a month of one day is accepted.
    if (month.start > month.end)
        return QStringLiteral("开始日期晚于截止日期");
    return QString();
}

void CalendarStore::replaceRange(const MonthRange &range, const QList<CalendarMonth> &months) const
{
    TransactionGuard transaction(m_db);
    // The delete covers the whole range even when months has fewer rows, so rows removed from the
    // grid disappear. Rows outside the range stay, which is why insertRow still checks for
    // duplicates.
    Sql::exec(m_db, QStringLiteral("DELETE FROM kjzq WHERE ") + rangeCondition(), {range.fromKey(), range.toKey()});
    for (int i = 0; i < months.size(); ++i)
        insertRow(i + 1, months[i]);
    transaction.commit();
}

void CalendarStore::insertRow(int rowNumber, const CalendarMonth &month) const
{
    const QString problem = rowProblem(month);
    // The check comes before this row is written, but earlier rows of the same call have already
    // been inserted inside the open transaction.
    if (!problem.isEmpty())
        throw DatabaseError(rowText(rowNumber, problem) + QStringLiteral("，月历没有保存。"));
    // Asked first: on PostgreSQL a refused insert would spoil the rest of the transaction.
    if (Sql::exists(m_db, QStringLiteral("SELECT KjYear FROM kjzq WHERE KjYear = ? AND yf = ?"), {month.year, month.month}))
        throw DatabaseError(rowText(rowNumber, QStringLiteral("%1年%2月已经有月历，不能重复").arg(month.year).arg(month.month))
                            + QStringLiteral("，月历没有保存。"));
    Sql::insert(m_db, QStringLiteral("kjzq"),
                {{QStringLiteral("KjYear"), month.year},
                 {QStringLiteral("yf"), month.month},
                 {QStringLiteral("Qsrq"), month.start},
                 {QStringLiteral("czrq"), month.end}});
}
