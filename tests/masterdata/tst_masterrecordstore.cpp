/*
 * Tests MasterRecordStore against a fresh test database. Each test builds a store bound to an item
 * class and its detail table, then adds or changes records and groups. It checks either the
 * MasterSaveResult (saved flag, message, position, notice, itemId) or the rows left in ta_Item and
 * the detail table. The helpers in the anonymous namespace build entries, unwrap save results,
 * count rows, and render the material tree as text, so one QCOMPARE can cover codes, levels, full
 * names and detail rows at once. Refusal tests compare the tree or row counts before and after, to
 * show that a refused save writes nothing.
 */
#include "data/decimal.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "masterdata/masterrecordstore.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Item class passed to the store for materials. materialTree filters on FItemClassID = 6 in its
// SQL text, so the two values must stay equal or the tree comes back empty.
constexpr int Materials = 6;
// Item class used only with the ta_lb_ck detail table in the yes/no column test.
constexpr int Warehouses = 3;

// Fills the three list columns fdw, fxmlx and fcbsf, so a plain material passes the add checks.
// Refusal rows overwrite one of them with a blank or null value to trigger their message.
MasterRecordEntry material(const QString &code, const QString &name)
{
    MasterRecordEntry entry{code, name, {}};
    entry.detail.insert(QStringLiteral("fdw"), QStringLiteral("张"));
    entry.detail.insert(QStringLiteral("fxmlx"), QStringLiteral("原材料"));
    entry.detail.insert(QStringLiteral("fcbsf"), QStringLiteral("移动加权平均法"));
    return entry;
}

// Groups carry no detail cells, since a group gets no detail row.
MasterRecordEntry group(const QString &code, const QString &name)
{
    return MasterRecordEntry{code, name, {}};
}

// Turns a result into its itemId, or 0 when refused, so QVERIFY on the return fails a test. The
// refusal message is logged first, so the failure output shows why the store said no.
int saved(const MasterSaveResult &result)
{
    if (!result.saved)
        qWarning("refused: %s", qPrintable(result.message));
    return result.saved ? result.itemId : 0;
}

// The table name is spliced into the SQL text, so callers pass only fixed table names.
int count(const QSqlDatabase &db, const QString &table)
{
    return Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Every material as "code level full name | detail code detail full name"
// ("-" when it has no detail row), in code order.
QStringList materialTree(const QSqlDatabase &db)
{
    QStringList lines;
    // LEFT JOIN keeps groups, which have no detail row; their null dn prints as "-". ORDER BY
    // FNumber sorts as text, which is why "010" comes before "02" in the renumbering test.
    const Sql::Rows rows = Sql::rows(db, QStringLiteral("SELECT i.FNumber, i.FLevel, i.FFullName, i.FShortNumber, w.FNumber AS dn, "
                                                        "w.FFullName AS df FROM ta_Item i LEFT JOIN ta_lb_wl w ON w.FItemID = i.FItemID "
                                                        "WHERE i.FItemClassID = 6 ORDER BY i.FNumber"));
    for (const Sql::Row &row : rows) {
        QString line = QStringLiteral("%1 %2 %3").arg(row.text(QStringLiteral("FNumber")))
                           .arg(row.integer(QStringLiteral("FLevel")))
                           .arg(row.text(QStringLiteral("FFullName")));
        line += row.isNull(QStringLiteral("dn"))
            ? QStringLiteral(" | -")
            : QStringLiteral(" | %1 %2").arg(row.text(QStringLiteral("dn")), row.text(QStringLiteral("df")));
        // The suffix appears only when the short number differs from the full code. None of the
        // expected trees below contain it, so every tree comparison also asserts that FShortNumber
        // equals FNumber.
        if (row.text(QStringLiteral("FShortNumber")) != row.text(QStringLiteral("FNumber")))
            line += QStringLiteral(" (short number %1)").arg(row.text(QStringLiteral("FShortNumber")));
        lines << line;
    }
    return lines;
}

// Another station's save of code 07: written, then committed a moment later.
void takeCode(QSqlDatabase other, int key, std::atomic<bool> &written)
{
    // The guard keeps both inserts uncommitted until commit() below. This is the open transaction
    // that the main thread's addRecord runs against.
    TransactionGuard transaction(other);
    // key is either 2 or 1000, chosen by the sameKey data row, so the collision is tested both on
    // the key and on the code alone.
    Sql::insert(other, QStringLiteral("ta_Item"),
                {{QStringLiteral("FItemID"), key}, {QStringLiteral("FItemClassID"), Materials},
                 {QStringLiteral("FNumber"), QStringLiteral("07")}, {QStringLiteral("FName"), QStringLiteral("另一站")},
                 {QStringLiteral("FFullName"), QStringLiteral("另一站")}, {QStringLiteral("FLevel"), 1},
                 {QStringLiteral("FParentID"), 0}, {QStringLiteral("FDetail"), true}});
    Sql::insert(other, QStringLiteral("ta_lb_wl"),
                {{QStringLiteral("FItemID"), key}, {QStringLiteral("FNumber"), QStringLiteral("07")},
                 {QStringLiteral("FName"), QStringLiteral("另一站")}});
    // Set only after both rows exist and before commit. This lets the main thread start its save
    // while these rows are written but not yet committed.
    written = true;
    // Holds the transaction open for 400 ms, so the other save's check and write fall inside this
    // window.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    transaction.commit();
}

} // namespace

class TestMasterRecordStore : public QObject
{
    Q_OBJECT

private slots:
    // addEngineRows fills QtTest's global data, so every test function below runs once per row it
    // adds.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void addingUnderADetailRecordMakesItAGroup();
    void addRefusals_data();
    void addRefusals();
    void missingParentWritesNothing_data();
    void missingParentWritesNothing();
    void listColumnsAreRequiredOnAddOnly();
    void renumberingMovesEverythingBelow();
    void groupCannotMoveBelowItself();
    void numberCells_data();
    void numberCells();
    void yesNoColumnStoresABoolean();
    void longFullNameIsStored();
    void copyWithANewCodeAddsASecondRecord();
    void usedDetailRecordDoesNotBecomeAGroup();
    void codeTakenByAnotherStation_data();
    void codeTakenByAnotherStation();
    void codesAreComparedWithoutLetterCase();
};

// A record added below a detail record turns that parent into a group. The parent's detail row
// goes, and the child's level and full name are derived from the parent.
void TestMasterRecordStore::addingUnderADetailRecordMakesItAGroup()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    const int parent = saved(store.addRecord(material(QStringLiteral("01"), QStringLiteral("板材"))));
    QVERIFY(parent);
    QCOMPARE(materialTree(db), QStringList{QStringLiteral("01 1 板材 | 01 板材")});

    const MasterSaveResult child = store.addRecord(material(QStringLiteral("01.001"), QStringLiteral("多层板")));
    QVERIFY(child.saved);
    QVERIFY(child.parentBecameGroup);
    // The parent now shows "-" because its ta_lb_wl row was deleted. The child is level 2 with
    // full name parent full name + "_" + name.
    QCOMPARE(materialTree(db), (QStringList{QStringLiteral("01 1 板材 | -"), QStringLiteral("01.001 2 板材_多层板 | 01.001 板材_多层板")}));
    QVERIFY(!store.read(parent)->isDetail);
    const MasterRecord stored = *store.read(child.itemId);
    QCOMPARE(stored.parentId, parent);
    QCOMPARE(stored.detail.value(QStringLiteral("fdw")).toString(), QStringLiteral("张"));

    // Adding a group under a detail record turns it into a group as well.
    const int detail = saved(store.addRecord(material(QStringLiteral("02"), QStringLiteral("五金"))));
    // addGroup under a detail record also converts the parent. The notice here differs from the
    // one for a top-level group checked at the end.
    const MasterSaveResult hinges = store.addGroup(group(QStringLiteral("02.01"), QStringLiteral("铰链")));
    QVERIFY(hinges.saved);
    QVERIFY(hinges.parentBecameGroup);
    QCOMPARE(hinges.notice, QStringLiteral("末级项目组"));
    QVERIFY(!store.read(detail)->isDetail);
    // The converted parent has no detail row left, checked directly in ta_lb_wl.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_lb_wl WHERE FItemID = ?"), {detail}).toInt(), 0);
    QCOMPARE(store.addGroup(group(QStringLiteral("03"), QStringLiteral("成品"))).notice, QStringLiteral("一级项目组"));
}

// position is the field the refusal points at. Code is 1 and name is 2; detail columns have their
// own positions, for example fgg is 4, fdw is 5, fcbsf is 7 and LSPrice is 8.
void TestMasterRecordStore::addRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");

    // A null QString. An empty column means the row adds no extra detail cell.
    const QString none;
    // Whitespace-only code and name count as empty, so input is trimmed before the emptiness
    // check.
    QTest::newRow("no code") << QStringLiteral("  ") << QStringLiteral("螺丝") << none << none << QStringLiteral("代码不能为空") << 1;
    QTest::newRow("no name") << QStringLiteral("02") << QStringLiteral(" ") << none << none << QStringLiteral("名称不能为空") << 2;
    // " 01 " collides with the pre-saved "01", so the code is also trimmed before the duplicate
    // check.
    QTest::newRow("code taken") << QStringLiteral(" 01 ") << QStringLiteral("螺丝") << none << none << QStringLiteral("代码重复") << 1;
    // Two dots with nothing between them leave an empty segment, which is refused on the code
    // field.
    QTest::newRow("empty segment") << QStringLiteral("01..5") << QStringLiteral("螺丝") << none << none
                                   << QStringLiteral("代码中“.”的前后都必须有代码") << 1;
    QTest::newRow("unit missing") << QStringLiteral("02") << QStringLiteral("螺丝") << QStringLiteral("fdw") << QStringLiteral(" ")
                                  << QStringLiteral("计量单位不能为空") << 5;
    QTest::newRow("costing method missing") << QStringLiteral("02") << QStringLiteral("螺丝") << QStringLiteral("fcbsf") << none
                                            << QStringLiteral("计价方法不能为空") << 7;
    QTest::newRow("not a number") << QStringLiteral("02") << QStringLiteral("螺丝") << QStringLiteral("LSPrice")
                                  << QStringLiteral("12元") << QStringLiteral("销售价格：“12元”不是有效的数字") << 8;
    // 17 digits exceed the range of the LSPrice column, which is refused separately from
    // non-numeric text.
    QTest::newRow("too many digits") << QStringLiteral("02") << QStringLiteral("螺丝") << QStringLiteral("LSPrice")
                                     << QStringLiteral("12345678901234567") << QStringLiteral("销售价格超出了数值范围") << 8;
    QTest::newRow("text too long") << QStringLiteral("02") << QStringLiteral("螺丝") << QStringLiteral("fgg")
                                   << QString(81, QChar(0x677F)) << QStringLiteral("规格型号不能超过80个字符") << 4;
    QTest::newRow("code too long") << QString(81, QLatin1Char('1')) << QStringLiteral("螺丝") << none << none
                                   << QStringLiteral("代码不能超过80个字符") << 1;
}

// Each row starts from one saved record "01". Both tables still hold exactly one row afterwards,
// so a refusal leaves no partial write in either table.
void TestMasterRecordStore::addRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(int, position);

    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    QVERIFY(saved(store.addRecord(material(QStringLiteral("01"), QStringLiteral("板材")))));

    MasterRecordEntry entry = material(code, name);
    if (!column.isEmpty())
        entry.detail.insert(column, value);
    const MasterSaveResult result = store.addRecord(entry);
    QVERIFY(!result.saved);
    QCOMPARE(result.message, message);
    QCOMPARE(result.position, position);
    QCOMPARE(count(db, QStringLiteral("ta_Item")), 1);
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl")), 1);
}

// Each save mode points at parent "02", which does not exist. The changeRecord row expects a
// different message text from the other three.
void TestMasterRecordStore::missingParentWritesNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("record") << QStringLiteral("madd") << QStringLiteral("没有02上级项目组");
    QTest::newRow("group") << QStringLiteral("zadd") << QStringLiteral("没有02上级项目组");
    QTest::newRow("changed record") << QStringLiteral("mchange") << QStringLiteral("没有02上级组");
    QTest::newRow("changed group") << QStringLiteral("zchange") << QStringLiteral("没有02上级项目组");
}

void TestMasterRecordStore::missingParentWritesNothing()
{
    QFETCH(QString, mode);
    QFETCH(QString, message);

    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    // "01" exists as a group and "03" as a second group, so only the missing "02" parent makes the
    // save fail.
    QVERIFY(saved(store.addGroup(group(QStringLiteral("01"), QStringLiteral("板材")))));
    const int record = saved(store.addRecord(material(QStringLiteral("01.001"), QStringLiteral("多层板"))));
    const int folder = saved(store.addGroup(group(QStringLiteral("03"), QStringLiteral("成品"))));
    const QStringList before = materialTree(db);

    MasterSaveResult result;
    if (mode == QLatin1String("madd"))
        result = store.addRecord(material(QStringLiteral("02.001"), QStringLiteral("螺丝")));
    else if (mode == QLatin1String("zadd"))
        result = store.addGroup(group(QStringLiteral("02.001"), QStringLiteral("螺丝")));
    else if (mode == QLatin1String("mchange"))
        result = store.changeRecord(record, material(QStringLiteral("02.001"), QStringLiteral("螺丝")));
    else
        result = store.changeGroup(folder, group(QStringLiteral("02.001"), QStringLiteral("螺丝")));
    QVERIFY(!result.saved);
    QCOMPARE(result.message, message);
    QCOMPARE(result.position, 1);
    // The tree is unchanged: nothing new was added, and neither record nor folder was moved.
    QCOMPARE(materialTree(db), before);
}

// fxmlx is required when adding but not when changing. A change without it saves, clears that
// cell, and keeps the other cells.
void TestMasterRecordStore::listColumnsAreRequiredOnAddOnly()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    MasterRecordEntry entry = material(QStringLiteral("01"), QStringLiteral("螺丝"));
    entry.detail.remove(QStringLiteral("fxmlx"));
    // A refused add writes nothing, so the same code "01" can be added right after.
    QCOMPARE(store.addRecord(entry).message, QStringLiteral("物料类型不能为空"));

    const int id = saved(store.addRecord(material(QStringLiteral("01"), QStringLiteral("螺丝"))));
    QVERIFY(id);
    QVERIFY(store.changeRecord(id, entry).saved);
    QCOMPARE(store.read(id)->detail.value(QStringLiteral("fxmlx")).toString(), QString());
    QCOMPARE(store.read(id)->detail.value(QStringLiteral("fdw")).toString(), QStringLiteral("张"));
}

// Changing a group's code or name rewrites the codes, levels and full names of everything below
// it, including the detail rows' own codes.
void TestMasterRecordStore::renumberingMovesEverythingBelow()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    const int boards = saved(store.addGroup(group(QStringLiteral("01"), QStringLiteral("板材"))));
    QVERIFY(saved(store.addGroup(group(QStringLiteral("01.001"), QStringLiteral("多层板")))));
    QVERIFY(saved(store.addRecord(material(QStringLiteral("01.001.002"), QStringLiteral("十八厘")))));
    QVERIFY(saved(store.addRecord(material(QStringLiteral("01.003"), QStringLiteral("密度板")))));
    // "010" starts with "01" but not with "01.", and it stays put in every tree below. This shows
    // that descendants are matched by code plus ".", not by a bare text prefix.
    QVERIFY(saved(store.addRecord(material(QStringLiteral("010"), QStringLiteral("其他")))));
    QVERIFY(saved(store.addGroup(group(QStringLiteral("02"), QStringLiteral("原材料")))));

    // 01 becomes 05. Every code below takes the new prefix, and levels and full names stay the
    // same.
    QVERIFY(store.changeGroup(boards, group(QStringLiteral("05"), QStringLiteral("板材"))).saved);
    QCOMPARE(materialTree(db), (QStringList{
                                   QStringLiteral("010 1 其他 | 010 其他"),
                                   QStringLiteral("02 1 原材料 | -"),
                                   QStringLiteral("05 1 板材 | -"),
                                   QStringLiteral("05.001 2 板材_多层板 | -"),
                                   QStringLiteral("05.001.002 3 板材_多层板_十八厘 | 05.001.002 板材_多层板_十八厘"),
                                   QStringLiteral("05.003 2 板材_密度板 | 05.003 板材_密度板"),
                               }));

    const MasterSaveResult moved = store.changeGroup(boards, group(QStringLiteral("02.05"), QStringLiteral("板材")));
    QVERIFY(moved.saved);
    QCOMPARE(moved.notice, QStringLiteral("末级项目"));
    QCOMPARE(materialTree(db), (QStringList{
                                   QStringLiteral("010 1 其他 | 010 其他"),
                                   QStringLiteral("02 1 原材料 | -"),
                                   QStringLiteral("02.05 2 原材料_板材 | -"),
                                   QStringLiteral("02.05.001 3 原材料_板材_多层板 | -"),
                                   QStringLiteral("02.05.001.002 4 原材料_板材_多层板_十八厘 | 02.05.001.002 原材料_板材_多层板_十八厘"),
                                   QStringLiteral("02.05.003 3 原材料_板材_密度板 | 02.05.003 原材料_板材_密度板"),
                               }));
    // The moved group's parentId is now the key of the "02" row.
    QCOMPARE(store.read(boards)->parentId, int(Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FNumber = '02'")).toInt()));

    // A new name alone reaches the full names below; back to the top lowers the levels again.
    QVERIFY(store.changeGroup(boards, group(QStringLiteral("07"), QStringLiteral("人造板"))).saved);
    // Going back to the top lowers the levels by one again. The new name replaces the first part
    // of each full name below.
    QCOMPARE(materialTree(db), (QStringList{
                                   QStringLiteral("010 1 其他 | 010 其他"),
                                   QStringLiteral("02 1 原材料 | -"),
                                   QStringLiteral("07 1 人造板 | -"),
                                   QStringLiteral("07.001 2 人造板_多层板 | -"),
                                   QStringLiteral("07.001.002 3 人造板_多层板_十八厘 | 07.001.002 人造板_多层板_十八厘"),
                                   QStringLiteral("07.003 2 人造板_密度板 | 07.003 人造板_密度板"),
                               }));
    // The records below are found by their new codes as documents look them up.
    QVERIFY(Sql::exists(db, QStringLiteral("SELECT 1 FROM ta_lb_wl WHERE FNumber = '07.001.002'")));
    // No detail row keeps the old "05" or "02." codes, so ta_lb_wl.FNumber is renumbered along
    // with ta_Item.
    QVERIFY(!Sql::exists(db, QStringLiteral("SELECT 1 FROM ta_lb_wl WHERE FNumber LIKE '05%' OR FNumber LIKE '02.%'")));
}

// "01.001.01" would put group 01 below its own child 01.001. This is refused and the tree stays as
// before.
void TestMasterRecordStore::groupCannotMoveBelowItself()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    const int boards = saved(store.addGroup(group(QStringLiteral("01"), QStringLiteral("板材"))));
    QVERIFY(saved(store.addGroup(group(QStringLiteral("01.001"), QStringLiteral("多层板")))));
    const QStringList before = materialTree(db);
    const MasterSaveResult result = store.changeGroup(boards, group(QStringLiteral("01.001.01"), QStringLiteral("板材")));
    QVERIFY(!result.saved);
    QCOMPARE(result.message, QStringLiteral("上级项目组不能是它自己或它的下级"));
    QCOMPARE(materialTree(db), before);
}

// typed is what goes into fmax on change; stored is what the column should hold, where an invalid
// QVariant means NULL. Blank and null input clear the cell, the grouping comma is dropped (1,250
// becomes 1250), and 12.5 is rounded to 13 for this column.
void TestMasterRecordStore::numberCells_data()
{
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("emptied") << QVariant(QString()) << QVariant();
    QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << QVariant();
    QTest::newRow("no value") << QVariant() << QVariant();
    QTest::newRow("typed with grouping") << QVariant(QStringLiteral("1,250")) << QVariant::fromValue(Decimal(1250));
    QTest::newRow("exact decimal") << QVariant::fromValue(Decimal(75)) << QVariant::fromValue(Decimal(75));
    QTest::newRow("rounded to the column") << QVariant(QStringLiteral("12.5")) << QVariant::fromValue(Decimal(13));
}

void TestMasterRecordStore::numberCells()
{
    QFETCH(QVariant, typed);
    QFETCH(QVariant, stored);

    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    MasterRecordEntry entry = material(QStringLiteral("01"), QStringLiteral("螺丝"));
    // fmax starts at 100, so the emptying rows prove that a value is replaced by NULL, not merely
    // left unset.
    entry.detail.insert(QStringLiteral("fmax"), QStringLiteral("100"));
    entry.detail.insert(QStringLiteral("LSPrice"), QStringLiteral("0.1234"));
    const int id = saved(store.addRecord(entry));
    QVERIFY(id);
    // LSPrice keeps all four decimals of 0.1234, unlike fmax, which rounds 12.5 to 13.
    QCOMPARE(store.read(id)->detail.value(QStringLiteral("LSPrice")).value<Decimal>(), *Decimal::fromText(u"0.1234"));

    entry.detail.insert(QStringLiteral("fmax"), typed);
    QVERIFY(store.changeRecord(id, entry).saved);
    // Reads the raw column rather than store.read, so the test checks the stored type and
    // NULL-ness directly.
    const Sql::Row row = *Sql::firstRow(db, QStringLiteral("SELECT fmax FROM ta_lb_wl WHERE FItemID = ?"), {id});
    QCOMPARE(row.isNull(QStringLiteral("fmax")), !stored.isValid());
    if (stored.isValid())
        QCOMPARE(*row.decimal(QStringLiteral("fmax")), stored.value<Decimal>());
}

// The yes/no text in Fcwgl is written as a boolean and read back as the same text.
void TestMasterRecordStore::yesNoColumnStoresABoolean()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Warehouses, QStringLiteral("ta_lb_ck"));
    MasterRecordEntry entry{QStringLiteral("01"), QStringLiteral("原料仓"), {{QStringLiteral("Fcwgl"), QStringLiteral("是")}}};
    const int withLocations = saved(store.addRecord(entry));
    entry = {QStringLiteral("02"), QStringLiteral("成品仓"), {{QStringLiteral("Fcwgl"), QStringLiteral("否")}}};
    const int without = saved(store.addRecord(entry));
    QVERIFY(withLocations && without);

    // Querying with the bound true and false values finds exactly the record saved with each text.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_lb_ck WHERE Fcwgl = ?"), {true}).toInt(), withLocations);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FItemID FROM ta_lb_ck WHERE Fcwgl = ?"), {false}).toInt(), without);
    QCOMPARE(store.read(withLocations)->detail.value(QStringLiteral("Fcwgl")).toString(), QStringLiteral("是"));
    QCOMPARE(store.read(without)->detail.value(QStringLiteral("Fcwgl")).toString(), QStringLiteral("否"));
}

// The group name is 4 + 56 = 60 characters and the record name is 5 + 55 = 60. The full name is 60
// + 1 + 60 = 121, over 80, and is still stored whole.
void TestMasterRecordStore::longFullNameIsStored()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    const QString groupName = QStringLiteral("办公家具") + QString(56, QChar(0x6728));
    const QString recordName = QStringLiteral("实木办公桌") + QString(55, QChar(0x684C));
    QVERIFY(saved(store.addGroup(group(QStringLiteral("03"), groupName))));
    const int desk = saved(store.addRecord(material(QStringLiteral("03.001"), recordName)));
    QVERIFY(desk);
    const QString fullName = groupName + QStringLiteral("_") + recordName;
    QVERIFY(fullName.size() > 80);
    QCOMPARE(store.read(desk)->fullName, fullName);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FFullName FROM ta_lb_wl WHERE FItemID = ?"), {desk}).toString(), fullName);

    // Beyond what the column holds the clerk is told, and nothing is written.
    const MasterSaveResult tooLong = store.addRecord(material(QStringLiteral("03.002"), QString(200, QChar(0x684C))));
    QVERIFY(!tooLong.saved);
    QCOMPARE(tooLong.message, QStringLiteral("全名（上级全名加名称）不能超过250个字符"));
    QCOMPARE(tooLong.position, 2);
}

// Adding the same entry again with only the code changed gives a second key, with the detail cells
// copied over.
void TestMasterRecordStore::copyWithANewCodeAddsASecondRecord()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    MasterRecordEntry entry = material(QStringLiteral("01"), QStringLiteral("合页"));
    entry.detail.insert(QStringLiteral("fgg"), QStringLiteral("4寸"));
    const int first = saved(store.addRecord(entry));
    entry.code = QStringLiteral("02");
    const int second = saved(store.addRecord(entry));
    QVERIFY(first && second && first != second);
    QCOMPARE(store.read(second)->detail.value(QStringLiteral("fgg")).toString(), QStringLiteral("4寸"));
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl")), 2);
}

// A detail record that a document line already uses cannot become a group, so adding a child below
// it is refused.
void TestMasterRecordStore::usedDetailRecordDoesNotBecomeAGroup()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    const int screw = saved(store.addRecord(material(QStringLiteral("01"), QStringLiteral("螺丝"))));
    Builders make(db);
    // Saves a receipt with one line for the screw, quantity "2", which makes that record count as
    // used.
    make.receipt(QDate(2025, 3, 1)).warehouse(make.warehouse(QStringLiteral("01"))).line(screw, QStringLiteral("2")).save();

    const MasterSaveResult result = store.addRecord(material(QStringLiteral("01.001"), QStringLiteral("自攻螺丝")));
    QVERIFY(!result.saved);
    QCOMPARE(result.message, QStringLiteral("01已有业务发生，不能作为上级项目组"));
    QVERIFY(store.read(screw)->isDetail);
    // The screw keeps its detail row, and no child row was written.
    QCOMPARE(count(db, QStringLiteral("ta_lb_wl")), 1);
}

// sameKey picks the key takeCode inserts with: 2, or 1000, which is far from any key this station
// would take.
void TestMasterRecordStore::codeTakenByAnotherStation_data()
{
    QTest::addColumn<bool>("sameKey");
    // The other station read the same largest key, or took a key far away
    // so that only the code collides.
    QTest::newRow("same key") << true;
    QTest::newRow("other key") << false;
}

void TestMasterRecordStore::codeTakenByAnotherStation()
{
    QFETCH(bool, sameKey);
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    QVERIFY(saved(store.addRecord(material(QStringLiteral("01"), QStringLiteral("板材")))));

    // The other station's save is open (checked, written, not committed)
    // while this station checks and writes the same code.
    std::atomic<bool> written = false;
    // The second connection lives inside the inner block, so its QSqlDatabase handle is destroyed
    // before removeDatabase. Qt expects no handle to be alive when a connection is removed.
    std::thread station([&] {
        QString connection;
        {
            QSqlDatabase other = database.openSecondConnection(QStringLiteral("-station"));
            connection = other.connectionName();
            takeCode(other, sameKey ? 2 : 1000, written);
        }
        QSqlDatabase::removeDatabase(connection);
    });
    // Spins until the other station's rows are written, so this save overlaps the open
    // transaction.
    while (!written)
        std::this_thread::yield();
    // The expected result is a duplicate-code refusal: the store must see the other station's
    // uncommitted rows, or wait for their commit, rather than add a second "07".
    const MasterSaveResult result = store.addRecord(material(QStringLiteral("07"), QStringLiteral("本站")));
    // Joined before checking, so the other transaction has committed when the rows are counted.
    station.join();

    QVERIFY(!result.saved);
    QCOMPARE(result.message, QStringLiteral("代码重复"));
    // Exactly one "07" exists, and its detail row holds the other station's name.
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ta_Item WHERE FNumber = '07'")).toInt(), 1);
    QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT FName FROM ta_lb_wl WHERE FNumber = '07'")).toString(), QStringLiteral("另一站"));
}

// Codes are compared without letter case, both for duplicates and when finding a parent: "a"
// duplicates "A", and "a.01" finds "A" as its parent.
void TestMasterRecordStore::codesAreComparedWithoutLetterCase()
{
    TEST_DATABASE(database);
    QSqlDatabase db = database.db();
    MasterRecordStore store(db, Materials, QStringLiteral("ta_lb_wl"));
    const int hardware = saved(store.addGroup(group(QStringLiteral("A"), QStringLiteral("五金"))));
    QCOMPARE(store.addRecord(material(QStringLiteral("a"), QStringLiteral("螺丝"))).message, QStringLiteral("代码重复"));
    const int screw = saved(store.addRecord(material(QStringLiteral("a.01"), QStringLiteral("螺丝"))));
    QCOMPARE(store.read(screw)->parentId, hardware);
    QCOMPARE(store.read(screw)->fullName, QStringLiteral("五金_螺丝"));

    // Renumbering reaches codes below written in the other case.
    QVERIFY(store.changeGroup(hardware, group(QStringLiteral("B"), QStringLiteral("五金"))).saved);
    QCOMPARE(store.read(screw)->code, QStringLiteral("B.01"));
}

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestMasterRecordStore)
#include "tst_masterrecordstore.moc"
