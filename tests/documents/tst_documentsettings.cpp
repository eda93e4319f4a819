/*
 * Tests DocumentSettingsStore over the per-kind settings table CK_djsz, once per engine row. It
 * covers the single-field readers, all, forKind, priceSources and saveAll. changedRows gives every
 * field of every row a new value, storedRows snapshots the table as text, and
 * refuseChangesOfRowSix installs a trigger. The saveAll tests use these helpers to show that every
 * row is written and that empty fields keep the stored value. They also show that a refusal at row
 * 6 or later leaves the table exactly as before.
 */
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "documents/documentsettingsstore.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using Settings = DocumentSettingsStore::KindSettings;

namespace {

// Every flag and source of the settings rows, one text per row, to see at a
// glance what a save changed.
QStringList storedRows(const QSqlDatabase &db)
{
    // Columns come in the SELECT's order with ID first, so two snapshots compare row by row.
    QStringList rows;
    for (const Sql::Row &row :
         Sql::rows(db, QStringLiteral("SELECT ID, djsl, djxg, slly, cbdjsl, cbdjxg, cbslly FROM CK_djsz ORDER BY ID"))) {
        QStringList values;
        for (const QString &column : row.columns())
            values << row.text(column);
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

// Makes the engine refuse any change of settings row 6.
void refuseChangesOfRowSix(const TestDatabase &database)
{
    // PostgreSQL needs a trigger function plus a WHEN clause on the trigger, while SQLite raises
    // inside the trigger body. Both messages contain "refused", and saveAllIsAllOrNothing checks
    // that this text does not reach the store's error message.
    const QSqlDatabase db = database.db();
    if (database.kind() == DatabaseKind::Sql) {
        Sql::exec(db, QStringLiteral("CREATE FUNCTION refuse_settings_change() RETURNS trigger AS $$ "
                                     "BEGIN RAISE EXCEPTION 'settings row refused'; END $$ LANGUAGE plpgsql"));
        Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse_row_six BEFORE UPDATE ON CK_djsz FOR EACH ROW "
                                     "WHEN (NEW.ID = 6) EXECUTE FUNCTION refuse_settings_change()"));
    } else {
        Sql::exec(db, QStringLiteral("CREATE TRIGGER refuse_row_six BEFORE UPDATE ON CK_djsz WHEN NEW.ID = 6 "
                                     "BEGIN SELECT RAISE(ABORT, 'settings row refused'); END"));
    }
}

// Each row given a changed value in every field: the flags turned over and
// the sources moved to the next catalogue entry.
QList<Settings> changedRows(QList<Settings> rows)
{
    // A flag "0" becomes "1" and any other becomes "0". A source "99" becomes "1" and any other
    // becomes "99", so a "0" or a "1" source both become "99".
    const auto turned = [](const QString &flag) { return flag == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto nextSource = [](const QString &source) {
        return source == QLatin1String("99") ? QStringLiteral("1") : QStringLiteral("99");
    };
    for (Settings &row : rows) {
        row.djsl = turned(row.djsl);
        row.djxg = turned(row.djxg);
        row.slly = nextSource(row.slly);
        row.cbdjsl = turned(row.cbdjsl);
        row.cbdjxg = turned(row.cbdjxg);
        row.cbslly = nextSource(row.cbslly);
    }
    return rows;
}

} // namespace

class TestDocumentSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void readers_data();
    void readers();
    void rowsAndSources();
    void saveAllWritesEveryRow();
    void emptyValuesKeepTheStoredOnes();
    void saveAllIsAllOrNothing_data();
    void saveAllIsAllOrNothing();
};

void TestDocumentSettings::readers_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("must enter, purchase receipt") << "djsl" << 1 << "0";
    QTest::newRow("must enter, product receipt") << "djsl" << 2 << "1";
    QTest::newRow("may change, other issue") << "djxg" << 41 << "1";
    QTest::newRow("may change, transfer") << "djxg" << 21 << "0";
    QTest::newRow("cost may change, sales issue") << "cbdjxg" << 30 << "0";
    QTest::newRow("cost may change, other receipt") << "cbdjxg" << 11 << "1";
    // Kinds with no settings row read as empty text.
    QTest::newRow("kind without a row") << "djsl" << 8 << "";
    QTest::newRow("kind without a row, cost") << "cbdjxg" << 77 << "";
}

void TestDocumentSettings::readers()
{
    QFETCH(QString, reader);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    // Sets the two fields to 1, so the "1" expected for kinds 41 and 11 comes from these rows.
    Sql::exec(db, QStringLiteral("UPDATE CK_djsz SET djxg = 1 WHERE djtype = 41"));
    Sql::exec(db, QStringLiteral("UPDATE CK_djsz SET cbdjxg = 1 WHERE djtype = 11"));

    const DocumentSettingsStore store(db);
    const QString read = reader == QLatin1String("djsl")   ? store.getdjsl(kind)
                         : reader == QLatin1String("djxg") ? store.getdjxg(kind)
                                                           : store.getcbdjxg(kind);
    QCOMPARE(read, expected);
}

void TestDocumentSettings::rowsAndSources()
{
    TEST_DATABASE(database);
    const DocumentSettingsStore store(database.db());

    const QList<Settings> rows = store.all();
    QList<int> ids;
    for (const Settings &row : rows)
        ids << row.id;
    // The ids skip 8, which saveAllIsAllOrNothing uses as a row that does not exist.
    QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 9, 10}));

    const std::optional<Settings> sales = store.forKind(30);
    QVERIFY(sales);
    // forKind finds the row by kind code: sales issue, kind 30, is row 4.
    QCOMPARE(sales->id, 4);
    QCOMPARE(sales->name, QStringLiteral("销售出库"));
    QCOMPARE(sales->direction, -1);
    QCOMPARE(sales->djsl, QStringLiteral("0"));
    QCOMPARE(sales->slly, QStringLiteral("1"));
    QCOMPARE(sales->cbdjsl, QStringLiteral("1"));
    QCOMPARE(sales->cbslly, QStringLiteral("99"));
    // A transfer, kind 21, has direction 0.
    QCOMPARE(store.forKind(21)->direction, 0);
    QVERIFY(!store.forKind(8));

    QStringList sources;
    for (const DocumentSettingsStore::PriceSource &source : store.priceSources())
        sources << QString::number(source.id) + QLatin1Char(' ') + source.name;
    QCOMPARE(sources, (QStringList{QStringLiteral("0 无"), QStringLiteral("1 物料销售价格"), QStringLiteral("2 最近采购单价"),
                                   QStringLiteral("99 按计价方法")}));
}

void TestDocumentSettings::saveAllWritesEveryRow()
{
    TEST_DATABASE(database);
    DocumentSettingsStore store(database.db());
    // Every field of every row is changed, so a row that saveAll skipped would show up as an
    // unchanged value.
    const QList<Settings> wanted = changedRows(store.all());

    store.saveAll(wanted);

    const QList<Settings> saved = store.all();
    QCOMPARE(saved.size(), wanted.size());
    // Rows are compared by position, relying on all returning them in the same order both times.
    for (qsizetype i = 0; i < saved.size(); ++i) {
        const QStringList expected{wanted[i].djsl, wanted[i].djxg, wanted[i].slly,
                                   wanted[i].cbdjsl, wanted[i].cbdjxg, wanted[i].cbslly};
        const QStringList actual{saved[i].djsl, saved[i].djxg, saved[i].slly, saved[i].cbdjsl, saved[i].cbdjxg, saved[i].cbslly};
        QCOMPARE(actual, expected);
        // changedRows leaves kind and direction alone, so they must come back as they were.
        QCOMPARE(saved[i].kind, wanted[i].kind);
        QCOMPARE(saved[i].direction, wanted[i].direction);
    }
}

void TestDocumentSettings::emptyValuesKeepTheStoredOnes()
{
    TEST_DATABASE(database);
    DocumentSettingsStore store(database.db());
    // Only djsl and cbslly are set; the other four fields stay empty.
    Settings row;
    row.id = 4;
    row.djsl = QStringLiteral("1");
    row.cbslly = QStringLiteral("0");

    store.saveAll({row});

    const Settings saved = *store.forKind(30);
    QCOMPARE(saved.djsl, QStringLiteral("1"));
    QCOMPARE(saved.cbslly, QStringLiteral("0"));
    // The three empty fields keep the values row 4 had before, as read in rowsAndSources.
    QCOMPARE(saved.djxg, QStringLiteral("0"));
    QCOMPARE(saved.slly, QStringLiteral("1"));
    QCOMPARE(saved.cbdjsl, QStringLiteral("1"));
}

void TestDocumentSettings::saveAllIsAllOrNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // The trigger's message differs by engine, so this row checks no exact text.
    QTest::newRow("engine refuses row 6") << "trigger" << QString();
    QTest::newRow("row that does not exist") << "missing row" << QStringLiteral("单据设置（ID 8）不存在，设置未保存。");
    QTest::newRow("flag that is not a number") << "bad flag" << QStringLiteral("单据设置（ID 6）的“djxg”不是整数：是，设置未保存。");
}

void TestDocumentSettings::saveAllIsAllOrNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    TEST_DATABASE(database);
    const QSqlDatabase db = database.db();
    DocumentSettingsStore store(db);
    QList<Settings> rows = changedRows(store.all());
    // Rows 1 to 5 come before the fault and would be written first.
    if (fault == QLatin1String("trigger")) {
        refuseChangesOfRowSix(database);
    } else if (fault == QLatin1String("missing row")) {
        Settings missing;
        missing.id = 8;
        missing.djsl = QStringLiteral("0");
        // Inserted at index 6, right after rows 1 to 6, so the missing id 8 is reached after six
        // rows that exist.
        rows.insert(6, missing);
    } else {
        // Index 5 holds row ID 6, which matches the message's "ID 6".
        rows[5].djxg = QStringLiteral("是");
    }
    // The table as text before the save, to show afterwards that nothing was written.
    const QStringList before = storedRows(db);

    QString refusal;
    try {
        store.saveAll(rows);
        QFAIL("the save should have been refused");
    } catch (const DatabaseError &error) {
        refusal = error.message();
    }

    if (!message.isEmpty())
        QCOMPARE(refusal, message);
    QVERIFY(!refusal.isEmpty());
    // The message must be the store's own, not the trigger's text.
    QVERIFY2(!refusal.contains(QLatin1String("refused")), qPrintable(refusal));
    QCOMPARE(storedRows(db), before);
}

QTEST_MAIN(TestDocumentSettings)
#include "tst_documentsettings.moc"
