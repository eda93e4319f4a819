/*
 * Tests ColumnLayoutStore, which reads and saves grid column widths for one document kind in the
 * layout database that TData opens. Some kinds keep their widths in a table of their own, while
 * others share djwith and are told apart by djlx. widths() lists one value per column in lid order
 * and gives 0 for a column that is not shown. saveWidths writes back only shown columns with a
 * nonzero reported width, and leaves other kinds' rows alone. An empty layout table gives no
 * widths, both before and after a save.
 */
#include "data/sqlexec.h"
#include "data/tdata.h"
#include "documents/columnlayoutstore.h"
#include "documents/documentkind.h"
#include "tests/support/testdatabase.h"

#include <QTest>

// The layout database is a local file whatever engine the business
// database runs on, so these tests use one engine.
class TestColumnLayoutStore : public QObject
{
    Q_OBJECT

private slots:
    void storedWidthsInColumnOrder_data();
    void storedWidthsInColumnOrder();
    void columnNotShownHasNoWidth();
    void savedWidthsComeBack_data();
    void savedWidthsComeBack();
    void emptyTableGivesNoWidths();
};

void TestColumnLayoutStore::storedWidthsInColumnOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("purchase receipt (cgdjsz)")
        << int(DocumentKind::PurchaseReceipt) << QList<int>{45, 100, 160, 110, 50, 80, 80, 90, 160, 0, 0, 0};
    QTest::newRow("sales issue (djwith, djlx 30)")
        << int(DocumentKind::SalesIssue) << QList<int>{45, 100, 160, 110, 50, 80, 80, 90, 80, 90, 160, 0, 0};
    QTest::newRow("product receipt (cpdjsz)")
        << int(DocumentKind::ProductReceipt) << QList<int>{45, 100, 160, 110, 50, 80, 80, 90, 160, 0, 0, 0};
}

void TestColumnLayoutStore::storedWidthsInColumnOrder()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, widths);
    TEST_DATABASE_ON(database, DatabaseKind::Access);
    TData data(database.config());

    QCOMPARE(ColumnLayoutStore(data.layoutDatabase(), *DocumentKind::forCode(kind)).widths(), widths);
}

void TestColumnLayoutStore::columnNotShownHasNoWidth()
{
    TEST_DATABASE_ON(database, DatabaseKind::Access);
    TData data(database.config());
    const QSqlDatabase layout = data.layoutDatabase();
    // Column 3 keeps a stored width of 75 but is hidden, so it must still read as 0; a kind-31 row
    // with width 999 must not change the size of the sales issue's grid or its first width.
    Sql::exec(layout, QStringLiteral("UPDATE djwith SET xs = ?, colwith = 75 WHERE djlx = 30 AND lid = 3"), {false});
    // Rows of another kind in the shared table stay out of the sales issue's grid.
    Sql::exec(layout, QStringLiteral("INSERT INTO djwith (djlx, lid, lmc, colwith, xs) VALUES (31, 0, '行次', 999, ?)"),
              {true});

    const QList<int> widths = ColumnLayoutStore(layout, *DocumentKind::forCode(DocumentKind::SalesIssue)).widths();
    QCOMPARE(widths.size(), 13);
    QCOMPARE(widths.at(0), 45);
    QCOMPARE(widths.at(3), 0);
}

void TestColumnLayoutStore::savedWidthsComeBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::newRow("purchase receipt, table with a kind column") << int(DocumentKind::PurchaseReceipt) << "cgdjsz";
    QTest::newRow("sales issue, shared table") << int(DocumentKind::SalesIssue) << "djwith";
    QTest::newRow("stock-take loss, table of its own") << int(DocumentKind::StockTakeLoss) << "bkdjsz";
}

void TestColumnLayoutStore::savedWidthsComeBack()
{
    QFETCH(int, kind);
    QFETCH(QString, table);
    TEST_DATABASE_ON(database, DatabaseKind::Access);
    TData data(database.config());
    const QSqlDatabase layout = data.layoutDatabase();
    // Only the shared table holds several kinds, so the extra kind-31 row there shows whether a
    // save reaches rows of another djlx.
    const bool shared = table == QLatin1String("djwith");
    if (shared) {
        Sql::exec(layout,
                  QStringLiteral("INSERT INTO djwith (djlx, lid, lmc, colwith, xs) VALUES (31, 1, '物料代码', 77, ?)"),
                  {true});
    }
    const DocumentKind &documentKind = *DocumentKind::forCode(kind);
    ColumnLayoutStore store(layout, documentKind);
    const QList<int> before = store.widths();

    // Every column widened by 7; the last (hidden, xs false) reports a width
    // too and must keep its stored one, and a column the view reports as 0 is skipped.
    QList<int> saved;
    for (int column = 0; column < before.size(); ++column)
        saved << before.at(column) + 7;
    // Reporting 0 for column 2 checks that a zero-width column keeps its stored value.
    saved[2] = 0;
    store.saveWidths(saved);

    QList<int> expected;
    // Columns that read as 0 and column 2 stay as they were, and every other column grows by 7, so
    // a first width of 45 becomes 52.
    for (int column = 0; column < before.size(); ++column)
        expected << (before.at(column) == 0 || column == 2 ? before.at(column) : before.at(column) + 7);
    QCOMPARE(ColumnLayoutStore(layout, documentKind).widths(), expected);
    // The last column's lid is size minus one, for example 12 for the 13 sales issue columns, and
    // its stored colwith must stay 0 even though 7 more was offered for it.
    const QString hiddenWidth = QStringLiteral("SELECT colwith FROM %1 WHERE lid = %2").arg(table).arg(before.size() - 1)
                                + (shared ? QStringLiteral(" AND djlx = 30") : QString());
    QCOMPARE(Sql::scalar(layout, hiddenWidth).toInt(), 0);
    if (shared) {
        QCOMPARE(Sql::scalar(layout, QStringLiteral("SELECT colwith FROM djwith WHERE djlx = 31 AND lid = 1")).toInt(),
                 77);
    }
}

void TestColumnLayoutStore::emptyTableGivesNoWidths()
{
    TEST_DATABASE_ON(database, DatabaseKind::Access);
    TData data(database.config());
    // Clearing qcdjsz leaves the other issue kind without any layout rows.
    Sql::exec(data.layoutDatabase(), QStringLiteral("DELETE FROM qcdjsz"));
    ColumnLayoutStore store(data.layoutDatabase(), *DocumentKind::forCode(DocumentKind::OtherIssue));
    QVERIFY(store.widths().isEmpty());
    // Saving into a table with no rows must not create any.
    store.saveWidths({50, 60});
    QVERIFY(store.widths().isEmpty());
}

QTEST_MAIN(TestColumnLayoutStore)
#include "tst_columnlayoutstore.moc"
