/*
 * Checks the delivered schema and seed data on each engine row added by
 * TestDatabase::addEngineRows. Because initTestCase_data supplies global data, QTest runs every
 * test function once per row. init builds a new TestDatabase before each function and cleanup
 * destroys it. Tests read results through the rows helper, which copies each result row into a
 * list by column position. The condition-list checks also read text files from STOCK_SYSFILE_DIR,
 * and the layout check opens a separate SQLite file named in the database config.
 */
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"
#include "data/textcodec.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The delivered database: every table and column the programs name, and
// starting rows that agree with each other and with the condition lists.
class TestSchemaSeed : public QObject
{
    Q_OBJECT

private slots:
    // Global data: every test function below is repeated once for each engine row added here.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void init();
    // Destroying the database here means the next init always starts from a new TestDatabase
    // object.
    void cleanup() { m_database.reset(); }

    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void documentKindsAndPrintRows();
    void priceSourcesAnswer();
    void lastPurchasePriceIsTheLatestReceipt();
    void permissionCatalogueIsATree();
    void requestedPermissionsAreLeaves();
    void administratorHoldsEveryPermission();
    void columnCatalogueNamesRealColumns();
    void summaryMethodsNameStatementColumns();
    void dictionariesCoverConditionLists();
    void calendarCoversTheYearsAroundToday();
    void layoutTablesStartAtColumnZero();

private:
    // Only valid between init and cleanup, while m_database is set.
    QSqlDatabase db() const { return m_database->db(); }
    // Values are kept in SELECT order, so callers index each row by column number; a query with no
    // rows gives an empty list.
    QList<QVariantList> rows(const QString &text) const;
    // Returns trimmed, non-blank lines, or an empty list when the file cannot be opened.
    static QStringList readSysfile(const QString &name);

    std::unique_ptr<TestDatabase> m_database;
};

void TestSchemaSeed::init()
{
    m_database = std::make_unique<TestDatabase>(TestDatabase::engineFromRow());
    VERIFY_TEST_DATABASE(*m_database);
}

QList<QVariantList> TestSchemaSeed::rows(const QString &text) const
{
    QList<QVariantList> result;
    for (const Sql::Row &read : Sql::rows(db(), text)) {
        QVariantList row;
        for (int i = 0; i < read.columnCount(); ++i)
            row << read.value(i);
        result << row;
    }
    return result;
}

QStringList TestSchemaSeed::readSysfile(const QString &name)
{
    // STOCK_SYSFILE_DIR must expand to a string literal, since it is passed to QStringLiteral.
    QFile file(QDir(QStringLiteral(STOCK_SYSFILE_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // Files are GBK text; splitting on '\n' and trimming also removes the '\r' of CRLF line ends.
    for (const QString &line : TextCodec::decodeGbkText(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

void TestSchemaSeed::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // Column names are separated by single spaces; the test splits on that space.
    QTest::newRow("ta_Item") << "ta_Item" << "FItemID FItemClassID FNumber FName FFullName FShortNumber FLevel FParentID FDetail";
    QTest::newRow("ta_lb_wl") << "ta_lb_wl" << "FItemID FNumber FName FFullName fgg fdw fmax fmin fcbsf LSPrice";
    // These four tables share the same four columns.
    for (const char *table : {"ta_lb_bm", "ta_lb_zy", "ta_lb_gys", "ta_lb_kh"})
        QTest::newRow(table) << table << "FItemID FNumber FName FFullName";
    QTest::newRow("ta_lb_ck") << "ta_lb_ck" << "FItemID FNumber FName FFullName Fcwgl";
    QTest::newRow("ta_lbl") << "ta_lbl" << "bmc lnames lname blmc bllx sjly width";
    QTest::newRow("ta_lb") << "ta_lb" << "bh bm bname";
    QTest::newRow("ta_xmlx") << "ta_xmlx" << "Fname";
    QTest::newRow("ta_llsx") << "ta_llsx" << "Fname";
    QTest::newRow("tjldw") << "tjldw" << "bh FNumber FName xs";
    QTest::newRow("CK_ckhj") << "CK_ckhj" << "ID name ckid row col hjzt";
    QTest::newRow("CK_ywlx") << "CK_ywlx" << "FItemID FNumber FName Flx";
    QTest::newRow("CK_StockBill") << "CK_StockBill"
                                  << "FInterID FTranType FBillNo FDate FROB FSupplyID ckid ykid FDeptID FEmpID FNote "
                                     "FBillerID FCheckerID FEntryCount xslx xsfs gg";
    QTest::newRow("CK_StockBillEntry") << "CK_StockBillEntry"
                                       << "FInterID FEntryID FItemID FQty FPrice FAmount FNote FQtyMust FQtyActual xsprice xsamount";
    QTest::newRow("CK_ICInventory") << "CK_ICInventory" << "FItemID FStockID FQty";
    QTest::newRow("CK_djsz") << "CK_djsz" << "ID djtype djname ckfx djsl djxg slly cbdjsl cbdjxg cbslly";
    QTest::newRow("CK_djsjly") << "CK_djsjly" << "id fname lytable lylbl lywhere";
    QTest::newRow("CK_print") << "CK_print" << "fid mbwz";
    QTest::newRow("CK_Vlbl") << "CK_Vlbl" << "lbname lbl";
    QTest::newRow("CK_vlbfs") << "CK_vlbfs" << "bjfs dafs";
    QTest::newRow("CK_hzfs") << "CK_hzfs" << "ID dj Name fid fname fnumber";
    QTest::newRow("tuser") << "tuser" << "FID Fcode Fname Fpwd fadmin";
    QTest::newRow("qxlb") << "qxlb" << "ID PID fname";
    QTest::newRow("qxsz") << "qxsz" << "xh ID FQXMC FBH";
    QTest::newRow("kjzq") << "kjzq" << "KjYear yf Qsrq czrq";
    QTest::newRow("ck_cpbl") << "ck_cpbl" << "FItemID FNumber FName FLevel FParentID FDetail FFullName FShortNumber";
    QTest::newRow("ck_bom") << "ck_bom" << "FItemID FItemClassID FNumber FName FParentID FLevel FDetail FFullName FShortNumber";
    QTest::newRow("ck_bpbom") << "ck_bpbom" << "FItemClassID FItemID";
}

void TestSchemaSeed::tablesHaveTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    // Spelled three ways: the programs do not agree on letter case.
    for (const QString &spelling : {columns, columns.toLower(), columns.toUpper()}) {
        // For example "bh bm bname" becomes "bh, bm, bname".
        const QString list = spelling.split(QLatin1Char(' ')).join(QStringLiteral(", "));
        QSqlQuery query(db());
        // WHERE 1 = 0 returns no rows, so the query only proves that every named column exists;
        // the table name is always lower-cased.
        QVERIFY2(query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(list, table.toLower())),
                 qPrintable(query.lastError().text()));
        // The result must have exactly as many columns as names were listed.
        QCOMPARE(query.record().count(), columns.split(QLatin1Char(' ')).size());
    }
}

void TestSchemaSeed::documentKindsAndPrintRows()
{
    // Each expected row is ID, djtype and ckfx. ID 8 is absent, so the counts and positions must
    // match this list exactly.
    const QList<QVariantList> kinds = rows(QStringLiteral("SELECT ID, djtype, ckfx FROM CK_djsz ORDER BY ID"));
    const QList<QVariantList> expected{{1, 1, 1},    {2, 2, 1},    {3, 11, 1},  {4, 30, -1}, {5, 31, -1},
                                       {6, 41, -1},  {7, 21, 0},   {9, 9, 1},   {10, 39, -1}};
    QCOMPARE(kinds.size(), expected.size());
    for (int i = 0; i < kinds.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(kinds[i][c].toInt(), expected[i][c].toInt());
    }
    QList<int> printKinds;
    for (const QVariantList &row : rows(QStringLiteral("SELECT fid FROM CK_print ORDER BY fid")))
        printKinds << row[0].toInt();
    // These are the djtype values from the list above in ascending order, so each document kind
    // has exactly one print row.
    QCOMPARE(printKinds, (QList<int>{1, 2, 9, 11, 21, 30, 31, 39, 41}));
}

void TestSchemaSeed::priceSourcesAnswer()
{
    // Collects every price source named by any document kind, from both the slly and cbslly
    // columns.
    const QSet<int> used = [&] {
        QSet<int> ids;
        for (const QVariantList &row : rows(QStringLiteral("SELECT slly, cbslly FROM CK_djsz")))
            ids << row[0].toInt() << row[1].toInt();
        return ids;
    }();
    QSet<int> known;
    for (const QVariantList &row : rows(QStringLiteral("SELECT id, lytable, lylbl, lywhere FROM CK_djsjly"))) {
        const int id = row[0].toInt();
        known << id;
        // Sources 0 and 99 build no statement; they only have to exist.
        if (id == 0 || id == 99)
            continue;
        // The price engine's statement for each source must run.
        const QString statement = QStringLiteral("select %1 as jg from %2 where %3=1")
                                      .arg(Sql::checkedIdentifier(row[2].toString()), Sql::checkedIdentifier(row[1].toString()),
                                           Sql::checkedIdentifier(row[3].toString()));
        // Each table, column and condition name passes through checkedIdentifier before the
        // statement is built, and the statement must run without error on this engine.
        Sql::exec(db(), statement);
    }
    QVERIFY(known.contains(0));
    QVERIFY(known.contains(99));
    // A set-to-set contains is a subset test: every used source id must be known.
    QVERIFY2(known.contains(used), "a document kind names a price source that does not exist");
}

void TestSchemaSeed::lastPurchasePriceIsTheLatestReceipt()
{
    // Writes one bill header numbered "B<id>", then one entry per line with FEntryID counting from
    // 1 and quantity 1.
    const auto bill = [&](int id, int kind, const QDate &date, int sign, const QList<QPair<int, double>> &lines) {
        Sql::exec(db(), QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate, FROB) VALUES (?, ?, ?, ?, ?)"),
                  {id, kind, QStringLiteral("B%1").arg(id), date, sign});
        int entry = 1;
        for (const auto &[item, price] : lines) {
            Sql::exec(db(), QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty, FPrice) VALUES (?, ?, ?, 1, ?)"),
                      {id, entry++, item, price});
        }
    };
    TestDatabase::addBareMaterials(db(), {7, 8});
    // Entered out of date order: the later date wins, not the larger key.
    bill(1, 1, QDate(2026, 3, 10), 1, {{7, 12.5}, {8, 3}});
    bill(2, 1, QDate(2026, 3, 1), 1, {{7, 11}});
    bill(3, 1, QDate(2026, 3, 20), -1, {{7, 99}});  // a reversal is no purchase
    bill(4, 11, QDate(2026, 3, 25), 1, {{7, 50}});  // nor is another receipt kind
    // Item 8 now has three prices on the same date: 3 in bill 1, then 4 and 4.5 in bill 5. The
    // expected 4.5 is the second line of bill 5, so a date tie must resolve to that line.
    bill(5, 1, QDate(2026, 3, 10), 1, {{8, 4}, {8, 4.5}});
    // Item 7: bill 2 (March 1, price 11) is older than bill 1 (March 10, price 12.5); bills 3 and
    // 4 are later but excluded, so 12.5 is expected.
    const QList<QVariantList> prices = rows(QStringLiteral("SELECT FItemID, FPrice FROM ck_lastpurchaseprice ORDER BY FItemID"));
    // Exactly one price row per purchased item.
    QCOMPARE(prices.size(), 2);
    QCOMPARE(prices[0][0].toInt(), 7);
    QCOMPARE(prices[0][1].toDouble(), 12.5);
    QCOMPARE(prices[1][0].toInt(), 8);
    QCOMPARE(prices[1][1].toDouble(), 4.5);
}

void TestSchemaSeed::permissionCatalogueIsATree()
{
    QHash<int, int> parentOf;
    for (const QVariantList &row : rows(QStringLiteral("SELECT ID, PID FROM qxlb")))
        parentOf.insert(row[0].toInt(), row[1].toInt());
    // More than 50 rows must exist. PID 0 marks a top-level entry.
    QVERIFY(parentOf.size() > 50);
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        if (it.value() == 0)
            continue;
        QVERIFY2(parentOf.contains(it.value()), qPrintable(QStringLiteral("%1 has no parent row").arg(it.key())));
        // Requiring each parent id to be smaller than its child means every parent chain strictly
        // decreases, so the catalogue can hold no cycle.
        QVERIFY2(it.value() < it.key(), qPrintable(QStringLiteral("%1 is not below its parent").arg(it.key())));
    }
}

void TestSchemaSeed::requestedPermissionsAreLeaves()
{
    // Every number a command or window asks for.
    const QList<int> requested{
        3011, 3014, 3021, 3024, 3031, 3034, 3041, 3044, 3051, 3054, 3061, 3064, 3071, 3074, 3081, 3084, 3091, 3094,
        351, 352, 353, 354, 33131, 33141, 33221, 33231, 33311, 33321, 33421, 33431, 33521, 33531, 33611, 33621,
        33711, 33721, 810, 820, 830, 840, 850};
    // A leaf is an ID that no row names as its PID.
    QSet<int> ids;
    QSet<int> parents;
    for (const QVariantList &row : rows(QStringLiteral("SELECT ID, PID FROM qxlb"))) {
        ids << row[0].toInt();
        parents << row[1].toInt();
    }
    for (const int id : requested) {
        QVERIFY2(ids.contains(id), qPrintable(QStringLiteral("permission %1 missing").arg(id)));
        QVERIFY2(!parents.contains(id), qPrintable(QStringLiteral("permission %1 is a group").arg(id)));
    }
}

void TestSchemaSeed::administratorHoldsEveryPermission()
{
    // No catalogue ID may be missing from the grant rows with xh 1.
    QCOMPARE(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM qxlb WHERE ID NOT IN (SELECT ID FROM qxsz WHERE xh = 1)")).toInt(), 0);
    // All grant rows with xh 1 belong to the code 'admin'.
    QCOMPARE(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM qxsz WHERE xh = 1 AND FBH <> 'admin'")).toInt(), 0);
    const QList<QVariantList> admin = rows(QStringLiteral("SELECT FID, Fcode, Fpwd FROM tuser"));
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin[0][0].toInt(), 1);
    // The seeded password is already stored in the "$argon2id$" hash form, not in clear text.
    QVERIFY(admin[0][2].toString().startsWith(QStringLiteral("$argon2id$")));
}

void TestSchemaSeed::columnCatalogueNamesRealColumns()
{
    const QStringList tables{QStringLiteral("ta_lb_zy"),  QStringLiteral("ta_lb_bm"), QStringLiteral("ta_lb_ck"),
                             QStringLiteral("ta_lb_gys"), QStringLiteral("ta_lb_kh"), QStringLiteral("ta_lb_wl")};
    QSet<QString> lists;
    // Lower-casing the list names lets sjly values below match them regardless of letter case.
    for (const QVariantList &row : rows(QStringLiteral("SELECT bm, bh FROM ta_lb"))) {
        lists << row[0].toString().toLower();
        // Rows with bh of 90 or more must name a table that really has an Fname column.
        if (row[1].toInt() >= 90)
            Sql::exec(db(), QStringLiteral("SELECT Fname FROM %1").arg(Sql::checkedIdentifier(row[0].toString())));
    }
    for (const QString &table : tables) {
        const QList<QVariantList> catalogue =
            rows(QStringLiteral("SELECT lnames, lname, sjly, bllx FROM ta_lbl WHERE bmc = '%1' ORDER BY lnames").arg(table));
        // At least one column must follow the three fixed columns checked next.
        QVERIFY2(catalogue.size() > 3, qPrintable(table));
        QCOMPARE(catalogue[0][1].toString().toLower(), QStringLiteral("fnumber"));
        QCOMPARE(catalogue[1][1].toString().toLower(), QStringLiteral("fname"));
        QCOMPARE(catalogue[2][1].toString().toLower(), QStringLiteral("ffullname"));
        for (const QVariantList &row : catalogue) {
            QVERIFY(QStringList({"varchar", "bit", "decimal", "money"}).contains(row[3].toString()));
            const QString source = row[2].toString();
            QVERIFY2(source.isEmpty() || lists.contains(source.toLower()), qPrintable(table + QLatin1Char(' ') + source));
            // Entries with lnames from 4 up must be real columns of the table; WHERE 1 = 0 keeps
            // the query empty.
            if (row[0].toInt() >= 4)
                Sql::exec(db(), QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(Sql::checkedIdentifier(row[1].toString()), table));
        }
    }
    QCOMPARE(rows(QStringLiteral("SELECT Fname FROM ta_llsx")).size(), 2);
    // The ck table's Fcwgl column takes its values from ta_llsx, which the line above requires to
    // hold exactly two rows.
    QVERIFY(Sql::exists(db(), QStringLiteral("SELECT * FROM ta_lbl WHERE bmc = 'ta_lb_ck' AND LOWER(lname) = 'fcwgl' AND sjly = 'ta_llsx'")));
}

void TestSchemaSeed::summaryMethodsNameStatementColumns()
{
    // Pairs of ID and dj that must be present.
    const QList<QVariantList> required{{1, 1}, {2, 1}, {33, 2}, {19, 30}, {24, 31}};
    for (const QVariantList &key : required) {
        QVERIFY2(Sql::exists(db(), QStringLiteral("SELECT * FROM CK_hzfs WHERE ID = ? AND dj = ?"), key),
                 qPrintable(QStringLiteral("CK_hzfs %1/%2").arg(key[0].toInt()).arg(key[1].toInt())));
    }
    // Maps a lower-cased fid to the name and number columns each row must give. For example, a row
    // whose fid is FSupplyID must name gkfname and gkfnumber.
    const QHash<QString, QPair<QString, QString>> columns{
        {QStringLiteral("fsupplyid"), {QStringLiteral("gkfname"), QStringLiteral("gkfnumber")}},
        {QStringLiteral("fparentid"), {QStringLiteral("wlfname"), QStringLiteral("wlfnumber")}},
        {QStringLiteral("fdeptid"), {QStringLiteral("bmfname"), QStringLiteral("bmfnumber")}},
        {QStringLiteral("ckid"), {QStringLiteral("ckfname"), QStringLiteral("ckfnumber")}},
        {QStringLiteral("ykid"), {QStringLiteral("ykfname"), QStringLiteral("ykfnumber")}},
        {QStringLiteral("fempid"), {QStringLiteral("zyfname"), QStringLiteral("zyfnumber")}}};
    QSet<int> kinds;
    for (const QVariantList &row : rows(QStringLiteral("SELECT dj, fid, fname, fnumber FROM CK_hzfs"))) {
        kinds << row[0].toInt();
        const QString id = row[1].toString().toLower();
        QVERIFY2(columns.contains(id), qPrintable(id));
        QCOMPARE(row[2].toString().toLower(), columns[id].first);
        QCOMPARE(row[3].toString().toLower(), columns[id].second);
    }
    // Kinds 9, 21 and 39 from CK_djsz have no summary rows.
    QCOMPARE(kinds, (QSet<int>{1, 2, 11, 30, 31, 41}));
}

void TestSchemaSeed::dictionariesCoverConditionLists()
{
    QSet<QString> captions;
    for (const QVariantList &row : rows(QStringLiteral("SELECT lbname FROM CK_Vlbl")))
        captions << row[0].toString();
    QSet<QString> comparisons;
    for (const QVariantList &row : rows(QStringLiteral("SELECT bjfs FROM CK_vlbfs")))
        comparisons << row[0].toString();

    // Each field file lists captions. Each caption has its own "<caption>.dat" file of comparison
    // words, and every word in it must be a row of CK_vlbfs.
    for (const QString &fieldFile : {QStringLiteral("cars.dat"), QStringLiteral("ccars.dat"), QStringLiteral("dbars.dat")}) {
        const QStringList fields = readSysfile(fieldFile);
        QVERIFY2(!fields.isEmpty(), qPrintable(fieldFile));
        for (const QString &field : fields) {
            QVERIFY2(captions.contains(field), qPrintable(fieldFile + QLatin1Char(' ') + field));
            const QStringList words = readSysfile(field + QStringLiteral(".dat"));
            QVERIFY2(!words.isEmpty(), qPrintable(field));
            for (const QString &word : words)
                QVERIFY2(comparisons.contains(word), qPrintable(field + QLatin1Char(' ') + word));
        }
    }
    // These five comparison words must exist whatever the files list.
    for (const QString &word : {QStringLiteral("="), QStringLiteral("包含"), QStringLiteral("不包含"), QStringLiteral("为空"),
                                QStringLiteral("不为空")})
        QVERIFY2(comparisons.contains(word), qPrintable(word));
    // lj.dat must hold exactly these two words, in this order.
    QCOMPARE(readSysfile(QStringLiteral("lj.dat")), (QStringList{QStringLiteral("并且"), QStringLiteral("或者")}));
}

void TestSchemaSeed::calendarCoversTheYearsAroundToday()
{
    // Depends on the date of the run, so the seeded calendar must cover the years before and after
    // the current one.
    const int year = QDate::currentDate().year();
    for (const int y : {year - 1, year, year + 1}) {
        const QList<QVariantList> months =
            rows(QStringLiteral("SELECT yf, Qsrq, czrq FROM kjzq WHERE KjYear = %1 ORDER BY yf").arg(y));
        QCOMPARE(months.size(), 12);
        for (const QVariantList &month : months) {
            const QDate first(y, month[0].toInt(), 1);
            QCOMPARE(month[1].toDate(), first);
            // Qsrq is the first day and czrq the last day of the month. For example, month 2 of
            // 2024 gives 2024-02-01 and 2024-02-29.
            QCOMPARE(month[2].toDate(), first.addMonths(1).addDays(-1));
        }
    }
    // Periods are keyed as year*100 + month. In 2026 the range 202602 to 202604 must match exactly
    // months 2, 3 and 4, which is three rows.
    QCOMPARE(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM kjzq WHERE kjyear*100+yf >= ? AND kjyear*100+yf <= ?"),
                         {year * 100 + 2, year * 100 + 4})
                 .toInt(),
             3);
}

void TestSchemaSeed::layoutTablesStartAtColumnZero()
{
    // A named connection leaves the default connection of the test database untouched.
    const QString name = QStringLiteral("layout-check");
    {
        // The inner scope ends the lifetime of this handle before removeDatabase, which Qt
        // requires so that it does not warn that the connection is still in use.
        QSqlDatabase layout = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        layout.setDatabaseName(m_database->config().layoutFile);
        QVERIFY(layout.open());
        // The first two tables hold several document kinds, so they are read for one djlx each;
        // the others are read whole.
        const QHash<QString, QString> tables{{QStringLiteral("cgdjsz"), QStringLiteral(" WHERE djlx = 1")},
                                             {QStringLiteral("djwith"), QStringLiteral(" WHERE djlx = 30")},
                                             {QStringLiteral("cpdjsz"), QString()},
                                             {QStringLiteral("qtdjsz"), QString()},
                                             {QStringLiteral("bydjsz"), QString()},
                                             {QStringLiteral("scdjsz"), QString()},
                                             {QStringLiteral("qcdjsz"), QString()},
                                             {QStringLiteral("bkdjsz"), QString()},
                                             {QStringLiteral("dbdjsz"), QString()}};
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            int expected = 0;
            // lid must run 0, 1, 2 and so on without gaps, and colwith must never be negative.
            for (const Sql::Row &row : Sql::rows(layout, QStringLiteral("SELECT lid, colwith FROM %1%2 ORDER BY lid").arg(it.key(), it.value()))) {
                QCOMPARE(row.integer(QStringLiteral("lid")), expected++);
                QVERIFY(row.integer(QStringLiteral("colwith")) >= 0);
            }
            // Each layout must have at least six columns.
            QVERIFY2(expected > 5, qPrintable(it.key()));
        }
        layout.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QTEST_GUILESS_MAIN(TestSchemaSeed)
#include "tst_schemaseed.moc"
