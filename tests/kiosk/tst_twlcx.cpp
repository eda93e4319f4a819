/*
 * Tests the Twlcx material look-up screen on each database engine row from TestDatabase, with 25
 * seeded materials coded 01.001 to 01.025. It reads back the grid, the page label and the messages
 * caught by RecordingMessages. Searches start from Return in the search box or from the search
 * button. Paging goes through the first, previous, next and last buttons. One data-driven test
 * renames the material table so a page fetch fails, then renames it back to check that the failed
 * turn left the screen unchanged.
 */
#include "tests/kiosk/materialfixture.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testdatabase.h"
#include "data/sqlexec.h"
#include "widgets/timagebutton.h"
#include "kiosk/twlcx.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using kiosk::Twlcx;

class TestTwlcx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void gridAndPageLabel();
    void emptyResultClearsTheGrid();
    void messagesForEmptyTextAndPagingFirst();
    void modeButtonsShowTheChosenMode();
    void failedPageTurnKeepsThePage_data();
    void failedPageTurnKeepsThePage();

private:
    QString cell(int row, int column) const;
    Timagebutton *pageButton(const QString &name) const;
    // The look-up's table goes away and comes back, as a restore of the database would do.
    void hideMaterialTable(bool hidden);
    void click(Timagebutton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10)); }

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<Twlcx> m_screen;
    std::unique_ptr<RecordingMessages> m_messages;
};

void TestTwlcx::initTestCase_data()
{
    // The engine rows make every test run once per engine.
    TestDatabase::addEngineRows();
}

void TestTwlcx::init()
{
    // Each test function gets a fresh database and seed.
    m_database = std::make_unique<TestDatabase>(TestDatabase::engineFromRow());
    VERIFY_TEST_DATABASE(*m_database);
    MaterialFixture::addSeries(m_database->db(), 1, 25, QStringLiteral("01."), QStringLiteral("螺栓"));
    m_screen = std::make_unique<Twlcx>(m_database->db());
    m_messages = std::make_unique<RecordingMessages>();
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

void TestTwlcx::cleanup()
{
    // The screen is destroyed before its database.
    m_messages.reset();
    m_screen.reset();
    m_database.reset();
}

QString TestTwlcx::cell(int row, int column) const
{
    const QTableWidgetItem *item = m_screen->grid->item(row, column);
    // A missing item and an empty one both read as an empty string, so cleared rows compare equal.
    return item ? item->text() : QString();
}

Timagebutton *TestTwlcx::pageButton(const QString &name) const
{
    // Buttons are found by objectName, and the data rows name them by their captions.
    return m_screen->findChild<Timagebutton *>(name);
}

void TestTwlcx::hideMaterialTable(bool hidden)
{
    // Renaming makes queries on ta_lb_wl fail without losing any rows, and renaming back restores
    // them.
    Sql::exec(m_database->db(), hidden ? QStringLiteral("ALTER TABLE ta_lb_wl RENAME TO ta_lb_wl_away")
                                       : QStringLiteral("ALTER TABLE ta_lb_wl_away RENAME TO ta_lb_wl"));
}

void TestTwlcx::gridAndPageLabel()
{
    QTableWidget *grid = m_screen->grid;
    QCOMPARE(grid->columnCount(), 6);
    QCOMPARE(grid->rowCount(), 10);
    QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("销售价格"));
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(0/0)页"));

    m_screen->searchBox->setText(QStringLiteral("01."));
    QTest::keyClick(m_screen->searchBox, Qt::Key_Return);
    // 25 matches at 10 rows a page make 3 pages of 10, 10 and 5.
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(1/3)页"));
    QCOMPARE(cell(0, 0), QStringLiteral("1"));
    QCOMPARE(cell(0, 1), QStringLiteral("01.001"));
    QCOMPARE(cell(0, 2), QStringLiteral("螺栓 1"));
    QCOMPARE(cell(0, 3), QStringLiteral("规格1"));
    QCOMPARE(cell(0, 4), QStringLiteral("11"));
    QCOMPARE(cell(0, 5), QString());

    click(m_screen->lastButton);
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(3/3)页"));
    // The last page holds positions 21 to 25, and rows 5 to 9 must be cleared, not left over from
    // page 1.
    QCOMPARE(cell(0, 0), QStringLiteral("21"));
    QCOMPARE(cell(4, 1), QStringLiteral("01.025"));
    for (int row = 5; row < 10; ++row) {
        for (int column = 0; column < 6; ++column)
            QCOMPARE(cell(row, column), QString());
    }
    click(m_screen->previousButton);
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(2/3)页"));
    QCOMPARE(cell(9, 0), QStringLiteral("20"));
    click(m_screen->firstButton);
    QCOMPARE(cell(0, 0), QStringLiteral("1"));
    QVERIFY(m_messages->messages().isEmpty());
}

void TestTwlcx::emptyResultClearsTheGrid()
{
    m_screen->searchBox->setText(QStringLiteral("01."));
    click(m_screen->searchButton);
    QCOMPARE(cell(0, 1), QStringLiteral("01.001"));
    m_screen->searchBox->setText(QStringLiteral("没有的"));
    click(m_screen->searchButton);
    // No matches gives page 1/1, not 0/0, with every row cleared and no message.
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(1/1)页"));
    for (int row = 0; row < 10; ++row)
        QCOMPARE(cell(row, 1), QString());
    QVERIFY(m_messages->messages().isEmpty());
}

void TestTwlcx::messagesForEmptyTextAndPagingFirst()
{
    // Paging before any search and searching with empty text each raise their own warning. The
    // label stays at 0/0.
    click(m_screen->nextButton);
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("请输入查询条件")});
    m_messages->clear();
    click(m_screen->searchButton);
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("查询条件不能为空")});
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(0/0)页"));
}

void TestTwlcx::modeButtonsShowTheChosenMode()
{
    QCOMPARE(m_screen->modeLabel->text(), QStringLiteral("按物料代码"));
    QCOMPARE(m_screen->modeLabel->width(), 160);
    const QImage codeOn = m_screen->byCodeButton->picture().toImage();
    click(m_screen->byNameButton);
    QCOMPARE(m_screen->mode(), LookupMode::Name);
    QCOMPARE(m_screen->modeLabel->text(), QStringLiteral("按物料名称"));
    // Choosing another mode changes the code button's picture, and choosing code again restores
    // the exact image.
    QVERIFY(m_screen->byCodeButton->picture().toImage() != codeOn);
    click(m_screen->byModelButton);
    QCOMPARE(m_screen->modeLabel->text(), QStringLiteral("按规格型号"));
    m_screen->searchBox->setText(QStringLiteral("规格2"));
    click(m_screen->searchButton);
    // 规格2 and 规格20 … 规格25.
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(1/1)页"));
    // The seven matches fit on one page: the last is in row 6 and row 7 is empty.
    QCOMPARE(cell(6, 3), QStringLiteral("规格25"));
    QCOMPARE(cell(7, 3), QString());
    click(m_screen->byCodeButton);
    QCOMPARE(m_screen->byCodeButton->picture().toImage(), codeOn);
}

void TestTwlcx::failedPageTurnKeepsThePage_data()
{
    QTest::addColumn<QStringList>("before");  // page buttons tapped while the database works
    QTest::addColumn<QString>("turn");        // the page button whose fetch fails, then works
    QTest::addColumn<QString>("stayLabel");
    QTest::addColumn<QString>("stayFirst");   // position in the first grid row
    QTest::addColumn<QString>("nextLabel");
    QTest::addColumn<QString>("nextFirst");
    // The taps in before set the start page. In the previous row, the last button reaches page 3
    // at position 21, the failed turn stays there, and the retry reaches page 2 at 11.
    QTest::newRow("next") << QStringList{} << "下一页" << "第(1/3)页" << "1" << "第(2/3)页" << "11";
    QTest::newRow("previous") << QStringList{"尾页"} << "上一页" << "第(3/3)页" << "21" << "第(2/3)页" << "11";
    QTest::newRow("last") << QStringList{} << "尾页" << "第(1/3)页" << "1" << "第(3/3)页" << "21";
    QTest::newRow("first") << QStringList{"下一页"} << "首页" << "第(2/3)页" << "11" << "第(1/3)页" << "1";
}

void TestTwlcx::failedPageTurnKeepsThePage()
{
    QFETCH(QStringList, before);
    QFETCH(QString, turn);
    QFETCH(QString, stayLabel);
    QFETCH(QString, stayFirst);
    QFETCH(QString, nextLabel);
    QFETCH(QString, nextFirst);
    m_screen->searchBox->setText(QStringLiteral("01."));
    click(m_screen->searchButton);
    for (const QString &name : before)
        click(pageButton(name));
    QVERIFY(m_messages->messages().isEmpty());

    hideMaterialTable(true);
    click(pageButton(turn));
    QCOMPARE(m_messages->messages().size(), 1);
    // A failed turn reports exactly one error.
    QCOMPARE(m_messages->messages().constFirst().kind, MessageService::Kind::Error);
    // The grid, the label and the page the next turn starts from still agree.
    QCOMPARE(m_screen->pageLabel->text(), stayLabel);
    // The page digit is cut from the label, for example 3 from "第(3/3)页", which assumes one-digit
    // page numbers. The navigator must agree with the label.
    QCOMPARE(m_screen->lookup().navigator().currentPage(), stayLabel.mid(2, 1).toInt());
    QCOMPARE(cell(0, 0), stayFirst);

    hideMaterialTable(false);
    m_messages->clear();
    // Retrying the same button after the restore must start from the page that was kept.
    click(pageButton(turn));
    QVERIFY(m_messages->messages().isEmpty());
    QCOMPARE(m_screen->pageLabel->text(), nextLabel);
    QCOMPARE(cell(0, 0), nextFirst);
}

QTEST_MAIN(TestTwlcx)
#include "tst_twlcx.moc"
