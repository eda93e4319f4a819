#include "tests/kiosk/materialfixture.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testdatabase.h"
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

private:
    QString cell(int row, int column) const;
    void click(Timagebutton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10)); }

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<Twlcx> m_screen;
    std::unique_ptr<RecordingMessages> m_messages;
};

void TestTwlcx::initTestCase_data()
{
    TestDatabase::addEngineRows();
}

void TestTwlcx::init()
{
    m_database = std::make_unique<TestDatabase>(TestDatabase::engineFromRow());
    QVERIFY2(m_database->errorText().isEmpty(), qPrintable(m_database->errorText()));
    MaterialFixture::addSeries(m_database->db(), 1, 25, QStringLiteral("01."), QStringLiteral("螺栓"));
    m_screen = std::make_unique<Twlcx>(m_database->db());
    m_messages = std::make_unique<RecordingMessages>();
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

void TestTwlcx::cleanup()
{
    m_messages.reset();
    m_screen.reset();
    m_database.reset();
}

QString TestTwlcx::cell(int row, int column) const
{
    const QTableWidgetItem *item = m_screen->grid->item(row, column);
    return item ? item->text() : QString();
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
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(1/3)页"));
    QCOMPARE(cell(0, 0), QStringLiteral("1"));
    QCOMPARE(cell(0, 1), QStringLiteral("01.001"));
    QCOMPARE(cell(0, 2), QStringLiteral("螺栓 1"));
    QCOMPARE(cell(0, 3), QStringLiteral("规格1"));
    QCOMPARE(cell(0, 4), QStringLiteral("11"));
    QCOMPARE(cell(0, 5), QString());

    click(m_screen->lastButton);
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(3/3)页"));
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
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(1/1)页"));
    for (int row = 0; row < 10; ++row)
        QCOMPARE(cell(row, 1), QString());
    QVERIFY(m_messages->messages().isEmpty());
}

void TestTwlcx::messagesForEmptyTextAndPagingFirst()
{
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
    QVERIFY(m_screen->byCodeButton->picture().toImage() != codeOn);
    click(m_screen->byModelButton);
    QCOMPARE(m_screen->modeLabel->text(), QStringLiteral("按规格型号"));
    m_screen->searchBox->setText(QStringLiteral("规格2"));
    click(m_screen->searchButton);
    // 规格2 and 规格20 … 规格25.
    QCOMPARE(m_screen->pageLabel->text(), QStringLiteral("第(1/1)页"));
    QCOMPARE(cell(6, 3), QStringLiteral("规格25"));
    QCOMPARE(cell(7, 3), QString());
    click(m_screen->byCodeButton);
    QCOMPARE(m_screen->byCodeButton->picture().toImage(), codeOn);
}

QTEST_MAIN(TestTwlcx)
#include "tst_twlcx.moc"
