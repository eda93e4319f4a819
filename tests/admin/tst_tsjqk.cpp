/*
 * Drives the Tsjqk data-clear dialog through its buttons, with answers queued on the recording
 * message service. ClearFixture adds a warehouse and two materials, each with a receipt by user 1,
 * giving two documents and three master records. The master-data button stays disabled until the
 * documents have been cleared. Each clear first asks a question and acts only on a Yes reply.
 */
#include "admin/tsjqk.h"
#include "data/sqlexec.h"
#include "tests/admin/adminfixture.h"
#include "tests/shell/shelltestenvironment.h"

#include <QPushButton>
#include <QTest>

using namespace AdminFixture;
using Answer = MessageService::Answer;

namespace {

// Two materials in a warehouse, with a receipt each.
struct ClearFixture : ShellTestEnvironment
{
    explicit ClearFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        if (!database.errorText().isEmpty())
            return;
        const QSqlDatabase db = database.db();
        const int store = masterRecord(db, Warehouse, QStringLiteral("A"));
        for (const QString &number : {QStringLiteral("01"), QStringLiteral("02")})
            receipt(db, 1, 0, masterRecord(db, Material, number), store, QStringLiteral("3"));
    }
    // Returns the row count of one table in the fixture database.
    int rows(const QString &table) const { return count(database.db(), table); }
};

#define CLEAR_FIXTURE(name) SHELL_FIXTURE(ClearFixture, name)

} // namespace

class TestTsjqk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void nothingGoesWithoutConfirmation();
    void documentsFirstThenMasterData();
};

void TestTsjqk::nothingGoesWithoutConfirmation()
{
    CLEAR_FIXTURE(f);
    Tsjqk dialog(f.context);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("数据清空"));
    // Master data cannot be cleared while documents exist.
    QVERIFY(!dialog.masterDataButton->isEnabled());

    // The queued No becomes the reply to the dialog's next question.
    f.messages.answerNext(Answer::No);
    dialog.documentsButton->click();

    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().constFirst().kind, MessageService::Kind::Question);
    // The question gives the document count and mentions the stock.
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("全部单据（共 2 张")), qPrintable(f.messages.lastText()));
    QVERIFY(f.messages.lastText().contains(QStringLiteral("库存")));
    QCOMPARE(f.rows(QStringLiteral("CK_StockBill")), 2);
    QCOMPARE(f.rows(QStringLiteral("CK_StockBillEntry")), 2);
    QCOMPARE(f.rows(QStringLiteral("CK_ICInventory")), 2);
    QVERIFY(!dialog.masterDataButton->isEnabled());
}

void TestTsjqk::documentsFirstThenMasterData()
{
    CLEAR_FIXTURE(f);
    // Users, grants and calendar months are counted up front to show that neither clear touches
    // them.
    const int users = f.rows(QStringLiteral("tuser"));
    const int grants = f.rows(QStringLiteral("qxsz"));
    const int months = f.rows(QStringLiteral("kjzq"));
    Tsjqk dialog(f.context);

    f.messages.answerNext(Answer::Yes);
    dialog.documentsButton->click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("所有单据已清空。"));
    QCOMPARE(f.rows(QStringLiteral("CK_StockBill")), 0);
    QCOMPARE(f.rows(QStringLiteral("CK_StockBillEntry")), 0);
    QCOMPARE(f.rows(QStringLiteral("CK_ICInventory")), 0);
    // The warehouse and the two materials stay after the document clear.
    QCOMPARE(f.rows(QStringLiteral("ta_Item")), 3);
    QVERIFY(dialog.masterDataButton->isEnabled());

    // The dialog is kept between uses: the second button stays enabled.
    dialog.hide();
    dialog.show();
    QVERIFY(dialog.masterDataButton->isEnabled());

    // Empties the recorded messages so that lastText below refers to the master-data question.
    f.messages.clear();
    f.messages.answerNext(Answer::No);
    dialog.masterDataButton->click();
    // Three master records: the two materials and the warehouse.
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("全部基础资料（共 3 条")), qPrintable(f.messages.lastText()));
    QCOMPARE(f.rows(QStringLiteral("ta_Item")), 3);

    f.messages.answerNext(Answer::Yes);
    dialog.masterDataButton->click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("基础资料已清空。"));
    QCOMPARE(f.rows(QStringLiteral("ta_Item")), 0);
    QCOMPARE(f.rows(QStringLiteral("ta_lb_wl")), 0);
    QCOMPARE(f.rows(QStringLiteral("ta_lb_ck")), 0);
    QCOMPARE(f.rows(QStringLiteral("tuser")), users);
    QCOMPARE(f.rows(QStringLiteral("qxsz")), grants);
    QCOMPARE(f.rows(QStringLiteral("kjzq")), months);
}

QTEST_MAIN(TestTsjqk)
#include "tst_tsjqk.moc"
