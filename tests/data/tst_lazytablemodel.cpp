/*
 * Tests a lazily loading table model and the keyset statements it pages with. A test database is
 * filled with scrambled documents and their lines, and each list is also read in one ordered
 * statement as the reference. The statement test runs each keyset statement against slices of that
 * reference. The model tests call reload, then wait for rows or the count, and compare what the
 * model shows, how often it resets and how many chunks it caches. Other tests cover failed loads
 * reaching the owner and the loader's connection ending with the model.
 */
#include "data/keysetquery.h"
#include "data/lazytablemodel.h"
#include "tests/support/testdatabase.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Every test runs once per engine row that initTestCase_data adds, so each case is checked against
// every supported database engine.
class TestLazyTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void statementsReadTheRowsOfTheFullQuery_data();
    void statementsReadTheRowsOfTheFullQuery();
    void modelShowsTheRowsOfTheFullQuery_data();
    void modelShowsTheRowsOfTheFullQuery();
    void endOfListIsReachedBeforeTheKeysAreScanned();
    void emptyResult();
    void reloadReplacesTheRows();
    void cacheStaysBoundedWhileScrollingTheWholeList();
    void failureReachesTheOwner_data();
    void failureReachesTheOwner();
    void loaderConnectionEndsWithTheModel();
};

// Declares the test database under the given name and fills it; an empty return from fillDocuments
// means all inserts succeeded, otherwise the test stops at once.
#define OPEN_DATABASE(name)                                                                                           \
    TEST_DATABASE(name);                                                                                               \
    QVERIFY2(fillDocuments(name.db()).isEmpty(), "the documents could not be written")

namespace {

using Rows = QList<QVariantList>;

// Enough documents that every filtered list the tests use passes the 400-row check and spans many
// 64-row chunks.
constexpr int Documents = 1200;

// Document i has 1 + i % 4 lines, kind 1 + i % 3 and a date within 60 days;
// documents go in scrambled, so only ORDER BY puts them in key order.
// Returns the engine's text when a write fails.
QString fillDocuments(const QSqlDatabase &db)
{
    // Rows are inserted in multi-row statements of this many, so 1200 documents take six
    // statements instead of 1200.
    constexpr int PerStatement = 200;
    QList<int> materials;
    for (int item = 1; item <= 100; ++item)
        materials << item;
    // Materials 1..100 cover every FItemID a line can get, since 1 + (id * entry) % 100 always
    // falls in that range.
    TestDatabase::addBareMaterials(db, materials);
    // The parameter is const, and transaction, commit and rollback need a non-const handle, so a
    // copy of the handle is used.
    QSqlDatabase connection = db;
    connection.transaction();
    QString error;
    // Binds each batch's values in one flat run of positional placeholders, with one "(?, ...)"
    // group per row. The loop stops at the first failed batch, and error keeps that engine
    // message.
    const auto insertRows = [&](const QString &head, const QString &row, const QList<QVariantList> &rows) {
        for (qsizetype start = 0; start < rows.size() && error.isEmpty(); start += PerStatement) {
            const QList<QVariantList> part = rows.mid(start, PerStatement);
            QStringList marks;
            for (qsizetype i = 0; i < part.size(); ++i)
                marks << row;
            QSqlQuery query(db);
            query.prepare(head + marks.join(QLatin1Char(',')));
            int position = 0;
            for (const QVariantList &values : part) {
                for (const QVariant &value : values)
                    query.bindValue(position++, value);
            }
            if (!query.exec())
                error = query.lastError().text();
        }
    };
    QList<QVariantList> documents;
    QList<QVariantList> lines;
    for (int n = 0; n < Documents; ++n) {
        // Ids are spread out instead of inserted in order, for example n = 0 gives id 1 and n = 1
        // gives 1 + 7919 % 1200 = 720.
        const int id = 1 + (n * 7919) % Documents;
        documents << QVariantList{id, 1 + id % 3, QStringLiteral("D%1").arg(id, 6, 10, QLatin1Char('0')),
                                  QDate(2024, 1, 1).addDays(id % 60)};
        // Lines are written from the highest entry number down, for example id 3 writes entries 4,
        // 3, 2, 1, so the key order has to come from ORDER BY and not from insertion order.
        for (int entry = 1 + id % 4; entry >= 1; --entry)
            lines << QVariantList{id, entry, 1 + (id * entry) % 100, (id * entry) % 97 + 0.125};
    }
    insertRows(QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate) VALUES "),
               QStringLiteral("(?, ?, ?, ?)"), documents);
    insertRows(QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES "),
               QStringLiteral("(?, ?, ?, ?)"), lines);
    // On a failed batch, everything written inside the transaction is rolled back before the
    // message is returned.
    if (!error.isEmpty()) {
        qWarning() << error;
        connection.rollback();
        return error;
    }
    connection.commit();
    return QString();
}

// The shapes of list the tests read: journal lines keyed by document and
// line, and documents keyed by their number.
KeysetQuery linesQuery()
{
    // Keyed by the line's document and entry number, which together are unique per row. The select
    // list repeats neither key column.
    KeysetQuery query(QStringLiteral("t.FBillNo, t.FDate, t.FTranType, t1.FEntryID, t1.FItemID, t1.FQty"),
                       QStringLiteral("CK_StockBill t JOIN CK_StockBillEntry t1 ON t1.FInterID = t.FInterID"),
                       {QStringLiteral("t1.FInterID"), QStringLiteral("t1.FEntryID")},
                       {QStringLiteral("FBillNo"), QStringLiteral("FDate"), QStringLiteral("FTranType"),
                        QStringLiteral("FEntryID"), QStringLiteral("FItemID"), QStringLiteral("FQty")});
    // The document key also exists as t.FInterID on the joined table.
    query.setJoinedKeyColumns({QStringLiteral("t.FInterID")});
    return query;
}

KeysetQuery documentsQuery()
{
    return KeysetQuery(QStringLiteral("t.FBillNo, t.FDate"), QStringLiteral("CK_StockBill t"),
                       {QStringLiteral("t.FInterID")}, {QStringLiteral("FBillNo"), QStringLiteral("FDate")});
}

// Any shape other than "documents" gives the lines query; an empty condition leaves the query
// unfiltered.
KeysetQuery listQuery(const QString &shape, const QString &condition, const QVariantList &values)
{
    KeysetQuery query = shape == QLatin1String("documents") ? documentsQuery() : linesQuery();
    if (!condition.isEmpty())
        query.addCondition(condition, values);
    return query;
}

// Both the reference rows and the statement results pass through here with the same precision
// policy, so FQty values compare equal however the engine returns decimals. On a prepare or exec
// failure it logs and returns no rows, which makes the calling comparison fail.
Rows readRows(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    Rows rows;
    if (!query.prepare(text)) {
        qWarning() << query.lastError().text() << text;
        return rows;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec()) {
        qWarning() << query.lastError().text() << text;
        return rows;
    }
    while (query.next()) {
        QVariantList row;
        // Each row becomes a flat list in column order, so a whole row can be compared to a model
        // row or a reference row with one ==.
        for (int column = 0; column < query.record().count(); ++column)
            row << query.value(column);
        rows << row;
    }
    return rows;
}

Rows readRows(const QSqlDatabase &db, const KeysetQuery::Statement &statement)
{
    return readRows(db, statement.text, statement.values);
}

// The whole list in one plain statement, each row followed by its key.
Rows fullList(const QSqlDatabase &db, const KeysetQuery &query)
{
    // The key columns are appended after the select list, so the last keyColumns values of each
    // row are its key. keysOf and withoutKeys split rows at that point.
    const QString keys = query.keyColumns().join(QStringLiteral(", "));
    QString text = QStringLiteral("SELECT %1, %2 FROM %3").arg(query.selectList(), keys, query.from());
    if (!query.conditions().isEmpty())
        text += QStringLiteral(" WHERE ") + query.conditions().join(QStringLiteral(" AND "));
    // Ordering by exactly the key columns gives the order the keyset statements and the model must
    // reproduce.
    return readRows(db, text + QStringLiteral(" ORDER BY ") + keys, query.conditionValues());
}

// For a lines row of eight values and two key columns, keeps values 6 and 7 (FInterID, FEntryID).
Rows keysOf(const Rows &rows, int keyColumns)
{
    Rows keys;
    for (const QVariantList &row : rows)
        keys << row.mid(row.size() - keyColumns);
    return keys;
}

Rows withoutKeys(const Rows &rows, int keyColumns)
{
    Rows values;
    for (const QVariantList &row : rows)
        values << row.first(row.size() - keyColumns);
    return values;
}

Rows reversed(Rows rows)
{
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Rows first..last of the model against the same rows of the full list.
bool sameRows(const LazyTableModel &model, const Rows &expected, int first, int last, QString &difference)
{
    // expected.value(row) gives an empty list past the end, so a row past the reference passes
    // only if the model also shows it empty. The first mismatch is described with both rows joined
    // by '|'.
    for (int row = first; row <= last; ++row) {
        const QVariantList shown = model.rowValues(row);
        if (shown != expected.value(row)) {
            QStringList texts;
            for (const QVariant &value : shown)
                texts << value.toString();
            QStringList wanted;
            for (const QVariant &value : expected.value(row))
                wanted << value.toString();
            difference = QStringLiteral("row %1: shown [%2], expected [%3]")
                             .arg(row)
                             .arg(texts.join(QLatin1Char('|')), wanted.join(QLatin1Char('|')));
            return false;
        }
    }
    return true;
}

// Waits for the range first, so the comparison never sees rows still loading. The do/while lets
// the macro stand as one statement after an if or for.
#define COMPARE_ROWS(model, expected, first, last)                                                                    \
    do {                                                                                                               \
        QVERIFY2((model).fetchRowsBlocking(first, last), "rows did not arrive");                                       \
        QString difference;                                                                                            \
        QVERIFY2(sameRows(model, expected, first, last, difference), qPrintable(difference));                          \
    } while (false)

LazyTableModel::Options smallChunks()
{
    LazyTableModel::Options options;
    // 64-row chunks with at most 8 cached keep at most 512 rows in memory, far fewer than a full
    // lines list.
    options.chunkRows = 64;
    options.cachedChunks = 8;
    // Several slices, so that requests are served between them.
    options.keyScanSliceRows = 64 * 5;
    return options;
}

} // namespace

void TestLazyTableModel::statementsReadTheRowsOfTheFullQuery_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("lines of one kind") << "lines" << "t.FTranType = ?" << QVariantList{2};
    QTest::newRow("lines in a date range") << "lines" << "t.FDate BETWEEN ? AND ?"
                                           << QVariantList{QDate(2024, 1, 10), QDate(2024, 2, 10)};
    QTest::newRow("documents of two kinds") << "documents" << "t.FTranType IN (?, ?)" << QVariantList{1, 3};
}

void TestLazyTableModel::statementsReadTheRowsOfTheFullQuery()
{
    QFETCH(QString, shape);
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    OPEN_DATABASE(database);
    const QSqlDatabase db = database.db();
    const KeysetQuery query = listQuery(shape, condition, values);
    // Lines queries have two key columns and documents one; the split below depends on this count.
    const int keyColumns = int(query.keyColumns().size());
    const Rows full = fullList(db, query);
    const Rows keys = keysOf(full, keyColumns);
    // The statement checks reach rows up to index 200 and keys up to index 129, so a shorter list
    // would index past its end.
    QVERIFY(full.size() > 400);

    QCOMPARE(readRows(db, query.countStatement()).value(0).value(0).toLongLong(), full.size());
    // keys.at(99) is the key of the 100th row, so the next chunk must start at row 100.
    QCOMPARE(readRows(db, query.firstChunkStatement(50)), full.first(50));
    QCOMPARE(readRows(db, query.nextChunkStatement(keys.at(99), 50)), full.mid(100, 50));
    // Only ten rows follow keys.at(size - 11), so a 50-row request returns just those ten.
    QCOMPARE(readRows(db, query.nextChunkStatement(keys.at(full.size() - 11), 50)), full.last(10));
    // The upper bound keys.at(129) stops the chunk there inclusively: rows 100..129, which is 30
    // rows.
    QCOMPARE(readRows(db, query.nextChunkStatement(keys.at(99), 50, keys.at(129))), full.mid(100, 30));
    QCOMPARE(readRows(db, query.firstChunkStatement(50, keys.at(19))), full.first(20));
    // Statements that read backwards return rows in descending key order, so they are reversed
    // before comparison.
    QCOMPARE(reversed(readRows(db, query.lastChunkStatement(30))), full.last(30));
    QCOMPARE(reversed(readRows(db, query.previousChunkStatement(keys.at(200), 50))), full.mid(150, 50));
    // Ten rows precede keys.at(10), so reading 50 back stops at the start of the list.
    QCOMPARE(reversed(readRows(db, query.previousChunkStatement(keys.at(10), 50))), full.first(10));
    QCOMPARE(readRows(db, query.keyScanStatement()), keys);
    QCOMPARE(readRows(db, query.keyScanStatement(keys.at(9), 20)), keys.mid(10, 20));
}

void TestLazyTableModel::modelShowsTheRowsOfTheFullQuery_data()
{
    statementsReadTheRowsOfTheFullQuery_data();
    // Adds the unfiltered lines list to the three filtered cases, only for the model test.
    QTest::newRow("all lines") << "lines" << QString() << QVariantList();
}

void TestLazyTableModel::modelShowsTheRowsOfTheFullQuery()
{
    QFETCH(QString, shape);
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    OPEN_DATABASE(database);
    const KeysetQuery query = listQuery(shape, condition, values);
    const Rows expected = withoutKeys(fullList(database.db(), query), int(query.keyColumns().size()));
    const int rows = int(expected.size());

    LazyTableModel model(database.config(), smallChunks());
    QSignalSpy failures(&model, &LazyTableModel::loadFailed);
    model.reload(query);
    // The columns and the header come from the query's column names as soon as reload returns,
    // before any row is read.
    QCOMPARE(model.columnCount(), int(query.columnNames().size()));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), query.columnNames().first());
    COMPARE_ROWS(model, expected, 0, 39);
    // The count arrives separately from the rows. rowCount is checked only after waitForCount.
    QVERIFY(model.waitForCount());
    QCOMPARE(model.rowCount(), rows);
    // A jump to the end, most likely before the keys are scanned.
    COMPARE_ROWS(model, expected, rows - 40, rows - 1);

    // A row in the middle shows empty until its chunk arrives, then the view hears of it.
    const int middle = (rows / 2 / 64) * 64 + 10;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Reading an unloaded row returns an empty value without blocking; the load continues in the
    // background.
    QVERIFY(!model.data(model.index(middle, 0)).isValid());
    QTRY_VERIFY(model.isRowLoaded(middle));
    // A dataChanged range that covers the middle row is what tells a view to repaint it once its
    // chunk arrives.
    QVERIFY(std::any_of(changed.cbegin(), changed.cend(), [&](const QList<QVariant> &signal) {
        return signal.at(0).toModelIndex().row() <= middle && middle <= signal.at(1).toModelIndex().row();
    }));
    QCOMPARE(model.data(model.index(middle, 0)), expected.at(middle).at(0));
    // Across a chunk boundary.
    COMPARE_ROWS(model, expected, middle - 40, middle + 10);
    // The test expects value() to find a column by name regardless of case.
    QCOMPARE(model.value(middle, QStringLiteral("fbillno")), expected.at(middle).at(0));

    // The count must be unchanged once the key scan finishes, and the rows read after it must
    // match too.
    QTRY_VERIFY(model.areKeysScanned());
    QCOMPARE(model.rowCount(), rows);
    COMPARE_ROWS(model, expected, rows / 3, rows / 3 + 39);
    COMPARE_ROWS(model, expected, 0, 39);
    QCOMPARE(failures.count(), 0);
}

void TestLazyTableModel::endOfListIsReachedBeforeTheKeysAreScanned()
{
    OPEN_DATABASE(database);
    const KeysetQuery query = linesQuery();
    const Rows expected = withoutKeys(fullList(database.db(), query), 2);
    const int rows = int(expected.size());
    LazyTableModel::Options options = smallChunks();
    // With a slice size of zero the key scan is expected never to finish, so every read below has
    // to work from chunk edges alone.
    options.keyScanSliceRows = 0;

    LazyTableModel model(database.config(), options);
    model.reload(query);
    QVERIFY(model.waitForCount());
    QCOMPARE(model.rowCount(), rows);
    // The last chunk is read from the end, and each chunk before it from the one after it.
    COMPARE_ROWS(model, expected, rows - 1, rows - 1);
    // Walks back four chunks from the end; std::max keeps the first row of a short list at zero.
    for (int last = rows - 1; last > rows - 1 - 4 * 64; last -= 64)
        COMPARE_ROWS(model, expected, std::max(0, last - 63), last);
    // And from the start onwards.
    for (int first = 0; first < 4 * 64; first += 64)
        COMPARE_ROWS(model, expected, first, first + 63);
    QVERIFY(!model.areKeysScanned());
}

void TestLazyTableModel::emptyResult()
{
    OPEN_DATABASE(database);
    LazyTableModel model(database.config(), smallChunks());
    QSignalSpy failures(&model, &LazyTableModel::loadFailed);
    // No document has kind 99, since kinds run 1..3, so the list is empty.
    model.reload(listQuery(QStringLiteral("lines"), QStringLiteral("t.FTranType = ?"), {99}));
    QVERIFY(model.waitForCount());
    QCOMPARE(model.rowCount(), 0);
    // The column count comes from the query even when no row exists.
    QCOMPARE(model.columnCount(), 6);
    // A fetch on an empty list reports failure and leaves row 0 empty.
    QVERIFY(!model.fetchRowsBlocking(0, 0));
    QVERIFY(model.rowValues(0).isEmpty());
    QCOMPARE(failures.count(), 0);
}

void TestLazyTableModel::reloadReplacesTheRows()
{
    OPEN_DATABASE(database);
    const QSqlDatabase db = database.db();
    const KeysetQuery allLines = linesQuery();
    const KeysetQuery secondKind = listQuery(QStringLiteral("lines"), QStringLiteral("t.FTranType = ?"), {2});
    const KeysetQuery documents =
        listQuery(QStringLiteral("documents"), QStringLiteral("t.FDate >= ?"), {QDate(2024, 2, 1)});
    const Rows expectedSecond = withoutKeys(fullList(db, secondKind), 2);
    const Rows expectedDocuments = withoutKeys(fullList(db, documents), 1);

    LazyTableModel model(database.config(), smallChunks());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The first statement's count, still on its way, must not reach the second.
    model.reload(allLines);
    QVERIFY(model.fetchRowsBlocking(0, 9));
    model.reload(secondKind);
    QVERIFY(model.waitForCount());
    QCOMPARE(model.rowCount(), int(expectedSecond.size()));
    // Six chunks, rows 0..383, fit inside the eight cached chunks.
    COMPARE_ROWS(model, expectedSecond, 0, 6 * 64 - 1);
    COMPARE_ROWS(model, expectedSecond, int(expectedSecond.size()) - 10, int(expectedSecond.size()) - 1);

    model.reload(documents);
    QVERIFY(model.waitForCount());
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.rowCount(), int(expectedDocuments.size()));
    // std::min keeps the range inside a list that may have fewer than 301 rows.
    COMPARE_ROWS(model, expectedDocuments, 0, std::min(int(expectedDocuments.size()) - 1, 300));
    // Each reload resets the model once and nothing else resets it.
    QCOMPARE(resets.count(), 3);
}

void TestLazyTableModel::cacheStaysBoundedWhileScrollingTheWholeList()
{
    OPEN_DATABASE(database);
    const KeysetQuery query = linesQuery();
    const Rows expected = withoutKeys(fullList(database.db(), query), 2);
    const int rows = int(expected.size());
    LazyTableModel::Options options = smallChunks();
    // Four cached chunks, 256 rows, hold only a small part of the list, so scrolling must drop
    // chunks.
    options.cachedChunks = 4;

    LazyTableModel model(database.config(), options);
    model.reload(query);
    QVERIFY(model.waitForCount());
    int largestCache = 0;
    // Steps of 48 do not line up with 64-row chunks, so many windows span two chunks and the cache
    // has to hold both.
    for (int first = 0; first < rows; first += 48) {
        COMPARE_ROWS(model, expected, first, std::min(first + 47, rows - 1));
        largestCache = std::max(largestCache, model.cachedChunkCount());
    }
    QVERIFY2(largestCache <= 4, qPrintable(QString::number(largestCache)));
    // The start was dropped on the way down and is read again.
    QVERIFY(!model.isRowLoaded(0));
    COMPARE_ROWS(model, expected, 0, 39);
    QVERIFY(model.cachedChunkCount() <= 4);
}

void TestLazyTableModel::failureReachesTheOwner_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("detailMentions");
    QTest::newRow("unknown column") << "column" << "nosuchcolumn";
    // Puts a statement separator and a second statement inside a key column; the failure detail is
    // expected to contain that text.
    QTest::newRow("key that is not a column") << "key" << "DROP TABLE";
    // Two placeholders with one value; the detail is expected to mention the given text.
    QTest::newRow("placeholders without values") << "values" << "参数";
    QTest::newRow("missing database") << "database" << "nosuchdb";
}

void TestLazyTableModel::failureReachesTheOwner()
{
    QFETCH(QString, fault);
    QFETCH(QString, detailMentions);
    OPEN_DATABASE(database);
    DatabaseConfig config = database.config();
    KeysetQuery query = linesQuery();
    if (fault == QLatin1String("column"))
        query.setSelectList(QStringLiteral("t.FBillNo, t.FDate, t.FTranType, t1.FEntryID, t1.FItemID, t1.NoSuchColumn"));
    else if (fault == QLatin1String("key"))
        query.setKeyColumns({QStringLiteral("t1.FInterID; DROP TABLE CK_StockBill")});
    else if (fault == QLatin1String("values"))
        query.addCondition(QStringLiteral("t.FTranType = ? OR t.FDate = ?"), {1});
    else if (config.kind == DatabaseKind::Sql)
        config.databaseName = QStringLiteral("nosuchdb");
    else
        config.businessFile = database.folder() + QStringLiteral("/nosuchdb.mdb");

    LazyTableModel model(config, smallChunks());
    QSignalSpy failures(&model, &LazyTableModel::loadFailed);
    model.reload(query);
    // Exactly one loadFailed signal per failed reload. The first argument is a fixed title and the
    // second the engine's detail.
    QTRY_COMPARE(failures.count(), 1);
    QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("读取列表失败"));
    const QString detail = failures.at(0).at(1).toString();
    QVERIFY2(detail.contains(detailMentions, Qt::CaseInsensitive), qPrintable(detail));
    QVERIFY(model.hasFailed());
    // A failed load leaves the model with no rows and refuses fetches.
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.fetchRowsBlocking(0, 0));

    // A good statement afterwards works again on the same model, unless the database is missing.
    if (fault != QLatin1String("database")) {
        model.reload(linesQuery());
        QVERIFY(model.fetchRowsBlocking(0, 9));
        QVERIFY(!model.hasFailed());
    }
}

void TestLazyTableModel::loaderConnectionEndsWithTheModel()
{
    OPEN_DATABASE(database);
    const auto loaderConnections = [] {
        // The model's loader opens its own named connection, counted here by its name prefix.
        return QSqlDatabase::connectionNames().filter(QStringLiteral("lazytable-"));
    };
    const QStringList before = loaderConnections();
    {
        LazyTableModel model(database.config(), smallChunks());
        model.reload(linesQuery());
        QVERIFY(model.fetchRowsBlocking(0, 9));
        QCOMPARE(loaderConnections().size(), before.size() + 1);
        // Deleted while the keys are still being scanned.
    }
    QCOMPARE(loaderConnections(), before);
}

QTEST_GUILESS_MAIN(TestLazyTableModel)
#include "tst_lazytablemodel.moc"
