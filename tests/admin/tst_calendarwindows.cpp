/*
 * Drives the month-calendar windows through their widgets against a real database, once per engine
 * row. CalendarFixture seeds kjzq with 24 months and reads them back through CalendarStore, so
 * each test can compare what the windows save with what is stored. Tmdatecx picks a year-month
 * range with spin boxes and step buttons, and its OK button opens Tmdate modally on that range.
 * Tmdate lists the months in a grid and writes the edited cells when saved. The helpers keys and
 * rowTexts turn stored months and drawn rows into strings, so a mismatch shows as readable text.
 */
#include "admin/calendarstore.h"
#include "admin/tmdate.h"
#include "admin/tmdatecx.h"
#include "data/sqlexec.h"
#include "tests/shell/shelltestenvironment.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Accounting months of 2009 and 2010 from the 26th to the 25th.
struct CalendarFixture : ShellTestEnvironment
{
    // When the database failed to open, the seeding is skipped and the error is left for the
    // fixture's caller to report. Each month ends on the 25th and starts the day after the
    // previous month's 25th, so January 2009 runs from 2008-12-26 to 2009-01-25.
    explicit CalendarFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        if (!database.errorText().isEmpty())
            return;
        QList<CalendarMonth> months;
        for (int year = 2009; year <= 2010; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const QDate end(year, month, 25);
                months << CalendarMonth{year, month, end.addMonths(-1).addDays(1), end};
            }
        }
        // The table is emptied first so the 24 seeded months are the only rows, which the size
        // check on everything() relies on.
        Sql::exec(database.db(), QStringLiteral("DELETE FROM kjzq"));
        CalendarStore(database.db()).replaceRange(MonthRange{2009, 1, 2010, 12}, months);
    }

    QList<CalendarMonth> stored(const MonthRange &range) const { return CalendarStore(database.db()).months(range); }
    // Reads every year from 1900 to 3000, the span that the grid's year check accepts.
    QList<CalendarMonth> everything() const { return stored(MonthRange{1900, 1, 3000, 12}); }
};

#define CALENDAR_FIXTURE(name) SHELL_FIXTURE(CalendarFixture, name)

// These four months cross a year end, so loading and saving must handle the year changing between
// rows.
const MonthRange YearEnd{2009, 11, 2010, 2};

// Formats each month as year-month start..end with an unpadded month, e.g. "2010-1
// 2009-12-26..2010-01-25", and joins them with commas in the given order. Comparing these strings
// shows the whole difference when a test fails.
QString keys(const QList<CalendarMonth> &months)
{
    QStringList list;
    for (const CalendarMonth &month : months)
        list << QStringLiteral("%1-%2 %3..%4").arg(month.year).arg(month.month).arg(month.start.toString(Qt::ISODate),
                                                                                   month.end.toString(Qt::ISODate));
    return list.join(QLatin1String(", "));
}

// The cells of a row as the grid draws them.
QStringList rowTexts(const QTableWidget *grid, int row)
{
    // Going through the delegate applies the default locale set in initTestCase. A date cell
    // therefore comes back in that locale's short form, such as 2009/10/26, rather than as the raw
    // QDate.
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegate());
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << delegate->displayText(grid->model()->index(row, column).data(Qt::DisplayRole), QLocale());
    return texts;
}

} // namespace

class TestCalendarWindows : public QObject
{
    Q_OBJECT

private slots:
    // Each test runs once for every database engine row added here.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    // As the program runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void rangeStartsWithThisYear();
    void steppingTheRange_data();
    void steppingTheRange();
    void okShowsTheRangeInTheCalendar();
    void editedCellsAreSavedEvenWhileEditing();
    void badCellRollsTheSaveBack_data();
    void badCellRollsTheSaveBack();
};

void TestCalendarWindows::rangeStartsWithThisYear()
{
    CALENDAR_FIXTURE(f);
    Tmdatecx dialog(f.context);
    const int year = QDate::currentDate().year();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("报表月历查询"));
    // Range keys are year * 100 + month, so the default range covers January to December of the
    // current year, e.g. 200901..200912 for 2009.
    QCOMPARE(dialog.range().fromKey(), year * 100 + 1);
    QCOMPARE(dialog.range().toKey(), year * 100 + 12);
    QStringList hints;
    for (QToolButton *button : dialog.fromSteps)
        hints << button->toolTip();
    // The from row's step buttons come in this order, and steppingTheRange uses the same indexes 0
    // to 3.
    QCOMPARE(hints, (QStringList{"上一年", "上一月", "下一月", "下一年"}));
}

void TestCalendarWindows::steppingTheRange_data()
{
    QTest::addColumn<bool>("toRow");
    QTest::addColumn<int>("step"); // 0 上一年, 1 上一月, 2 下一月, 3 下一年
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("expected");
    // One month back from January wraps to December of the year before, so 200901 becomes 200812.
    QTest::newRow("上一月 at January") << false << 1 << 2009 << 1 << 200812;
    QTest::newRow("上一月 within the year") << false << 1 << 2009 << 5 << 200904;
    QTest::newRow("下一月 at December") << true << 2 << 2009 << 12 << 201001;
    QTest::newRow("下一月 within the year") << true << 2 << 2009 << 5 << 200906;
    QTest::newRow("上一年") << false << 0 << 2009 << 5 << 200805;
    QTest::newRow("下一年") << true << 3 << 2009 << 12 << 201012;
    // At the year limits of 1900 and 3000, a step that would go past them leaves the value as it
    // was.
    QTest::newRow("上一月 at the first year") << false << 1 << 1900 << 1 << 190001;
    QTest::newRow("下一年 at the last year") << true << 3 << 3000 << 7 << 300007;
}

void TestCalendarWindows::steppingTheRange()
{
    QFETCH(bool, toRow);
    QFETCH(int, step);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, expected);
    CALENDAR_FIXTURE(f);
    Tmdatecx dialog(f.context);
    // toRow chooses which end of the range is set and stepped; the other end is only read.
    QSpinBox *yearBox = toRow ? dialog.toYear : dialog.fromYear;
    QSpinBox *monthBox = toRow ? dialog.toMonth : dialog.fromMonth;
    yearBox->setValue(year);
    monthBox->setValue(month);
    // Taken after the boxes are set, so the second comparison shows that the click changed only
    // its own end.
    const int otherBefore = toRow ? dialog.range().fromKey() : dialog.range().toKey();

    (toRow ? dialog.toSteps : dialog.fromSteps)[step]->click();

    QCOMPARE(toRow ? dialog.range().toKey() : dialog.range().fromKey(), expected);
    QCOMPARE(toRow ? dialog.range().fromKey() : dialog.range().toKey(), otherBefore);
}

void TestCalendarWindows::okShowsTheRangeInTheCalendar()
{
    CALENDAR_FIXTURE(f);
    Tmdatecx dialog(f.context);
    dialog.fromYear->setValue(2009);
    dialog.fromMonth->setValue(11);
    dialog.toYear->setValue(2010);
    dialog.toMonth->setValue(2);
    QString shownTitle;
    QStringList headers;
    int rows = -1;
    QStringList firstRow;
    // OK runs the calendar as a modal dialog, so this zero-delay timer fires inside its event
    // loop. The lambda copies what it sees into locals and closes the calendar so the click
    // returns. A failing QVERIFY here only leaves the lambda, and the comparisons after the click
    // then fail on the unset locals.
    QTimer::singleShot(0, &dialog, [&] {
        auto *calendar = qobject_cast<Tmdate *>(QApplication::activeModalWidget());
        QVERIFY(calendar);
        shownTitle = calendar->windowTitle();
        for (int column = 0; column < calendar->grid->columnCount(); ++column)
            headers << calendar->grid->horizontalHeaderItem(column)->text();
        rows = calendar->grid->rowCount();
        firstRow = rowTexts(calendar->grid, 0);
        calendar->closeButton->click();
    });

    dialog.okButton->click();

    QCOMPARE(shownTitle, QStringLiteral("月开始结束日期设置"));
    QCOMPARE(headers, (QStringList{"行次", "年度", "月份", "开始日期", "截止日期"}));
    // Four rows, for November, December, January and February.
    QCOMPARE(rows, 4);
    QCOMPARE(firstRow.mid(0, 3), (QStringList{"1", "2009", "11"}));
    // The first row is November 2009, which the fixture starts on 2009-10-26, drawn in the default
    // locale's date form.
    QCOMPARE(firstRow.mid(3), (QStringList{"2009/10/26", "2009/11/25"}));
    // Closing the calendar leaves the range dialog accepted, and the dialog keeps the calendar
    // object with the range it was given.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.calendar()->range().fromKey(), 200911);
    QCOMPARE(dialog.calendar()->range().toKey(), 201002);
    // An empty range shows no months.
    dialog.calendar()->mdate(MonthRange{2012, 1, 2012, 12});
    QCOMPARE(dialog.calendar()->grid->rowCount(), 0);
}

void TestCalendarWindows::editedCellsAreSavedEvenWhileEditing()
{
    CALENDAR_FIXTURE(f);
    Tmdate calendar(f.context);
    // Loads November 2009 to February 2010 into the grid, one row per month in order.
    calendar.mdate(YearEnd);
    calendar.show();
    QTableWidget *grid = calendar.grid;

    const QModelIndex end = grid->model()->index(0, 4);
    grid->setCurrentIndex(end);
    // The date editor is left open with a new value that has not been committed.
    grid->edit(end);
    auto *dateEditor = qobject_cast<QDateEdit *>(grid->indexWidget(end));
    QVERIFY(dateEditor);
    // The end of November 2009 moves from the 25th to the 30th.
    dateEditor->setDate(QDate(2009, 11, 30));
    // December 2009 moves to 2008, typed into a year box that is still open at the save.
    const QModelIndex year = grid->model()->index(1, 1);
    grid->setCurrentIndex(year);
    grid->edit(year);
    auto *yearEditor = qobject_cast<QSpinBox *>(grid->indexWidget(year));
    QVERIFY(yearEditor);
    QCOMPARE(yearEditor->value(), 2009);
    yearEditor->setValue(2008);

    // The save has to take in the value from the open year editor; without that, December 2009
    // would stay in 2009.
    calendar.saveButton->click();

    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    // December 2009 has left the range, and the three other months are stored with the changed end
    // date.
    QCOMPARE(keys(f.stored(YearEnd)),
             QStringLiteral("2009-11 2009-10-26..2009-11-30, 2010-1 2009-12-26..2010-01-25, 2010-2 2010-01-26..2010-02-25"));
    // The moved row keeps its dates; only its year changes.
    QCOMPARE(keys(f.stored(MonthRange{2008, 1, 2008, 12})), QStringLiteral("2008-12 2009-11-26..2009-12-25"));
    // There are still 24 rows in all, so the year change replaced the December 2009 row instead of
    // adding one.
    QCOMPARE(f.everything().size(), 24);
}

void TestCalendarWindows::badCellRollsTheSaveBack_data()
{
    // Row and column are grid indexes, while the messages count rows from 1, so grid row 2 is
    // reported as 第3行.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("date that cannot be read") << 2 << 3 << QVariant(QStringLiteral("2010-13-45"))
                                              << QStringLiteral("第3行：开始日期不是有效的日期");
    QTest::newRow("year that cannot be read") << 1 << 1 << QVariant(QStringLiteral("二〇〇九"))
                                              << QStringLiteral("第2行：年度应在1900到3000之间");
    // Setting row 3, February 2010, to month 1 gives a second January 2010.
    QTest::newRow("two rows for one month") << 3 << 2 << QVariant(1) << QStringLiteral("第4行：2010年1月已经有月历");
}

void TestCalendarWindows::badCellRollsTheSaveBack()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    CALENDAR_FIXTURE(f);
    const QList<CalendarMonth> before = f.everything();
    Tmdate calendar(f.context);
    calendar.mdate(YearEnd);
    // Values are set on the items directly, so the save sees data that no editor would allow, such
    // as text in a date or year cell.
    calendar.grid->item(0, 4)->setData(Qt::EditRole, QDate(2009, 11, 30)); // a good change ahead of the bad one
    calendar.grid->item(row, column)->setData(Qt::EditRole, value);

    calendar.saveButton->click();

    // Exactly one message is shown, for the bad cell.
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY2(f.messages.lastText().startsWith(message), qPrintable(f.messages.lastText()));
    // Every stored month is as it was before, including the row whose good change came ahead of
    // the bad one.
    QCOMPARE(keys(f.everything()), keys(before));
}

QTEST_MAIN(TestCalendarWindows)
#include "tst_calendarwindows.moc"
