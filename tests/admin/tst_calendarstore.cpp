/*
 * Tests CalendarStore against each database engine, using 24 accounting months of 2009 and 2010.
 * Each month runs from the 26th of the previous month to the 25th. Every test starts with
 * storeTwoYears, which empties kjzq and saves those months, then reads ranges back with months()
 * or rewrites a range with replaceRange. wholeTable reads every stored month, so a test can check
 * that a save left other months alone or rolled back completely.
 */
#include "admin/calendarstore.h"
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"

#include <QTest>

// Needed so MonthRange can be a QTest data column.
Q_DECLARE_METATYPE(MonthRange)

namespace {

// Accounting months of 2009 and 2010 that run from the 26th to the 25th,
// so that a date that slipped by a day would show.
QList<CalendarMonth> twoYears()
{
    QList<CalendarMonth> months;
    for (int year = 2009; year <= 2010; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // January 2009 ends on 2009-01-25 and starts one day after 2008-12-25, on 2008-12-26.
            const QDate end(year, month, 25);
            months << CalendarMonth{year, month, end.addMonths(-1).addDays(1), end};
        }
    }
    return months;
}

void storeTwoYears(const QSqlDatabase &db)
{
    // Emptied first so only the 24 months saved here exist.
    Sql::exec(db, QStringLiteral("DELETE FROM kjzq"));
    CalendarStore(db).replaceRange(MonthRange{2009, 1, 2010, 12}, twoYears());
}

QList<CalendarMonth> wholeTable(const QSqlDatabase &db)
{
    // 1900 to 3000 is the year bound named in the no-year error below, so this covers the whole
    // table.
    return CalendarStore(db).months(MonthRange{1900, 1, 3000, 12});
}

// Compares every field position by position, so the same months in another order count as
// different.
bool same(const QList<CalendarMonth> &a, const QList<CalendarMonth> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].year != b[i].year || a[i].month != b[i].month || a[i].start != b[i].start || a[i].end != b[i].end)
            return false;
    }
    return true;
}

QString keys(const QList<CalendarMonth> &months)
{
    QStringList list;
    // Joined as year-month without padding, for example "2009-11 2010-1".
    for (const CalendarMonth &month : months)
        list << QStringLiteral("%1-%2").arg(month.year).arg(month.month);
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestCalendarStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void monthsOfARange_data();
    void monthsOfARange();
    void datesSurviveTheRoundTrip();
    void monthMovesToAnotherYear();
    void badRowRollsTheWholeSaveBack_data();
    void badRowRollsTheWholeSaveBack();
};

void TestCalendarStore::monthsOfARange_data()
{
    QTest::addColumn<MonthRange>("range");
    QTest::addColumn<QString>("expected");
    QTest::newRow("across the year end") << MonthRange{2009, 11, 2010, 2} << QStringLiteral("2009-11 2009-12 2010-1 2010-2");
    QTest::newRow("one month") << MonthRange{2010, 7, 2010, 7} << QStringLiteral("2010-7");
    // The range runs past December 2010, so it stops at the last stored month; the next two rows
    // give no months, one for a year with nothing stored and one whose start is after its end.
    QTest::newRow("ends beyond the stored months") << MonthRange{2010, 11, 2011, 6} << QStringLiteral("2010-11 2010-12");
    QTest::newRow("no months") << MonthRange{2012, 1, 2012, 12} << QString();
    QTest::newRow("from after to") << MonthRange{2010, 3, 2009, 3} << QString();
}

void TestCalendarStore::monthsOfARange()
{
    QFETCH(MonthRange, range);
    QFETCH(QString, expected);
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    storeTwoYears(database.db());

    // Compared as text, so a wrong order or a missing month shows in the failure.
    QCOMPARE(keys(CalendarStore(database.db()).months(range)), expected);
}

void TestCalendarStore::datesSurviveTheRoundTrip()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    storeTwoYears(db);
    const CalendarStore calendar(db);
    const MonthRange yearEnd{2009, 11, 2010, 2};
    QList<CalendarMonth> months = calendar.months(yearEnd);
    // Index 0 is November 2009, which starts on 2009-10-26; index 3 is February 2010.
    QCOMPARE(months[0].start, QDate(2009, 10, 26));
    QCOMPARE(months[3].end, QDate(2010, 2, 25));

    // Moves the boundary between December and January to the calendar month end; two rows change
    // and the table still holds 24.
    months[1].end = QDate(2009, 12, 31);
    months[2].start = QDate(2010, 1, 1);
    calendar.replaceRange(yearEnd, months);

    QVERIFY(same(calendar.months(yearEnd), months));
    QCOMPARE(wholeTable(db).size(), 24);
}

void TestCalendarStore::monthMovesToAnotherYear()
{
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    storeTwoYears(db);
    const CalendarStore calendar(db);
    const MonthRange yearEnd{2009, 11, 2010, 2};
    QList<CalendarMonth> months = calendar.months(yearEnd);
    months[1].year = 2008; // December 2009 becomes December 2008

    calendar.replaceRange(yearEnd, months);

    // The range has lost December 2009 and the table has gained December 2008, which no stored
    // month had, so the total stays 24.
    QCOMPARE(keys(calendar.months(yearEnd)), QStringLiteral("2009-11 2010-1 2010-2"));
    const QList<CalendarMonth> moved = calendar.months(MonthRange{2008, 12, 2008, 12});
    QCOMPARE(moved.size(), 1);
    // The dates move with the row unchanged.
    QCOMPARE(moved[0].start, QDate(2009, 11, 26));
    QCOMPARE(moved[0].end, QDate(2009, 12, 25));
    QCOMPARE(wholeTable(db).size(), 24);
}

void TestCalendarStore::badRowRollsTheWholeSaveBack_data()
{
    QTest::addColumn<int>("badRow");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("problem");
    // The range is November 2009 to February 2010; rows count from 1.
    QTest::newRow("start that cannot be read") << 3 << 2010 << 1 << QDate() << QDate(2010, 1, 25)
                                               << QStringLiteral("第3行：开始日期不是有效的日期");
    QTest::newRow("end that cannot be read") << 4 << 2010 << 2 << QDate(2010, 1, 26) << QDate()
                                             << QStringLiteral("第4行：截止日期不是有效的日期");
    QTest::newRow("month 13") << 2 << 2009 << 13 << QDate(2009, 11, 26) << QDate(2009, 12, 25)
                              << QStringLiteral("第2行：月份应在1到12之间");
    QTest::newRow("no year") << 2 << 0 << 12 << QDate(2009, 11, 26) << QDate(2009, 12, 25)
                             << QStringLiteral("第2行：年度应在1900到3000之间");
    QTest::newRow("start after end") << 4 << 2010 << 2 << QDate(2010, 2, 26) << QDate(2010, 2, 25)
                                     << QStringLiteral("第4行：开始日期晚于截止日期");
    // Row 4 repeats 2009-11, which row 1 holds in the same save.
    QTest::newRow("same month as another row") << 4 << 2009 << 11 << QDate(2010, 1, 26) << QDate(2010, 2, 25)
                                               << QStringLiteral("第4行：2009年11月已经有月历");
    // March 2010 lies outside the range being saved but is already stored, so a row claiming it
    // collides.
    QTest::newRow("month stored outside the range") << 2 << 2010 << 3 << QDate(2009, 11, 26) << QDate(2009, 12, 25)
                                                    << QStringLiteral("第2行：2010年3月已经有月历");
}

void TestCalendarStore::badRowRollsTheWholeSaveBack()
{
    QFETCH(int, badRow);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, problem);
    TestDatabase database(TestDatabase::engineFromRow());
    QVERIFY2(database.errorText().isEmpty(), qPrintable(database.errorText()));
    const QSqlDatabase db = database.db();
    storeTwoYears(db);
    const CalendarStore calendar(db);
    const MonthRange yearEnd{2009, 11, 2010, 2};
    const QList<CalendarMonth> before = wholeTable(db);
    QList<CalendarMonth> months = calendar.months(yearEnd);
    // Lets the final check also show that a valid row saved together with the bad one was undone.
    months[0].end = QDate(2009, 11, 30); // a good change ahead of the bad row
    // badRow counts from 1, so row 3 replaces index 2.
    months[badRow - 1] = CalendarMonth{year, month, start, end};

    try {
        calendar.replaceRange(yearEnd, months);
        QFAIL("a bad row was saved");
    } catch (const DatabaseError &error) {
        // Only the prefix is compared, so text after the row and problem may vary.
        QVERIFY2(error.message().startsWith(problem), qPrintable(error.message()));
    }
    // The whole table must match its state before the call, not just the range.
    QVERIFY(same(wholeTable(db), before));
}

QTEST_GUILESS_MAIN(TestCalendarStore)
#include "tst_calendarstore.moc"
