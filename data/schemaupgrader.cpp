#include "data/schemaupgrader.h"

#include "data/databaseerror.h"
#include "data/documentids.h"
#include "data/schemainfo.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/statementcache.h"
#include "data/transactionguard.h"

#include <QStringList>

namespace {

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

bool hasVersionTable(const QSqlDatabase &db)
{
    for (const QString &table : db.tables(QSql::Tables)) {
        if (table.compare(QLatin1String("schema_version"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void writeVersion(const QSqlDatabase &db, int version)
{
    if (!hasVersionTable(db))
        Sql::exec(db, QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
    Sql::exec(db, QStringLiteral("DELETE FROM schema_version"));
    Sql::exec(db, QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {version});
}

} // namespace

int SchemaUpgrader::version(const QSqlDatabase &db)
{
    if (!hasVersionTable(db))
        return 1;
    const QVariant stored = Sql::scalar(db, QStringLiteral("SELECT MAX(version) FROM schema_version"));
    return stored.isNull() ? 1 : stored.toInt();
}

void SchemaUpgrader::upgrade(const QSqlDatabase &db)
{
    const int from = version(db);
    if (from >= CurrentVersion)
        return;
    try {
        TransactionGuard transaction(db);
        if (from < 2)
            upgradeTo2(db);
        if (from < 3)
            upgradeTo3(db);
        if (from < 4)
            upgradeTo4(db);
        if (from < 5)
            upgradeTo5(db);
        if (from < 6)
            upgradeTo6(db);
        writeVersion(db, CurrentVersion);
        transaction.commit();
    } catch (const DatabaseError &error) {
        throw DatabaseError(QStringLiteral("数据库升级失败，数据没有改变：%1").arg(error.message()), error.detail(),
                            error.cause());
    }
    SchemaInfo::forget(db);
    StatementCache::forget(db);
}

void SchemaUpgrader::stampCurrent(const QSqlDatabase &db)
{
    writeVersion(db, CurrentVersion);
}

// Version 2: a unit may be left without a sequence number; a template path
// has no length limit; the detail tables hold names and full names as long
// as the master table's; user codes are unique without regard to case.
void SchemaUpgrader::upgradeTo2(const QSqlDatabase &db)
{
    if (isSqlite(db)) {
        // SQLite cannot drop NOT NULL in place: the table is rebuilt. Text
        // widths are not enforced there, so they need no step.
        Sql::exec(db, QStringLiteral("CREATE TABLE tjldw_v2 (bh INTEGER NOT NULL PRIMARY KEY, FNumber VARCHAR(50) NOT NULL "
                                     "UNIQUE, FName VARCHAR(50) NOT NULL UNIQUE, xs INTEGER)"));
        Sql::exec(db, QStringLiteral("INSERT INTO tjldw_v2 (bh, FNumber, FName, xs) SELECT bh, FNumber, FName, xs FROM tjldw"));
        Sql::exec(db, QStringLiteral("DROP TABLE tjldw"));
        Sql::exec(db, QStringLiteral("ALTER TABLE tjldw_v2 RENAME TO tjldw"));
    } else {
        Sql::exec(db, QStringLiteral("ALTER TABLE tjldw ALTER COLUMN xs DROP NOT NULL"));
        Sql::exec(db, QStringLiteral("ALTER TABLE tjldw ALTER COLUMN xs DROP DEFAULT"));
        Sql::exec(db, QStringLiteral("ALTER TABLE CK_print ALTER COLUMN mbwz TYPE TEXT"));
        for (const char *table : {"ta_lb_wl", "ta_lb_bm", "ta_lb_zy", "ta_lb_ck", "ta_lb_gys", "ta_lb_kh"}) {
            Sql::exec(db, QStringLiteral("ALTER TABLE %1 ALTER COLUMN FName TYPE VARCHAR(255), ALTER COLUMN FFullName TYPE "
                                         "VARCHAR(250)")
                              .arg(QLatin1String(table)));
        }
    }
    const Sql::Rows clashes = Sql::rows(
        db, QStringLiteral("SELECT UPPER(Fcode) AS code FROM tuser GROUP BY UPPER(Fcode) HAVING COUNT(*) > 1"));
    if (!clashes.isEmpty())
        throw DatabaseError(QStringLiteral("用户代码“%1”有多个只差字母大小写的用户，请先在旧版程序中改名。")
                                .arg(clashes.first().text(QStringLiteral("code"))));
    Sql::exec(db, QStringLiteral("CREATE UNIQUE INDEX tuser_code_any_case ON tuser (UPPER(Fcode))"));
}

// Version 3: document lines are tied to their document and to an existing
// material by declared foreign keys. A database holding lines that break
// them is left as it was, with the reason.
void SchemaUpgrader::upgradeTo3(const QSqlDatabase &db)
{
    const QVariant orphans = Sql::scalar(
        db, QStringLiteral("SELECT COUNT(*) FROM CK_StockBillEntry e WHERE NOT EXISTS (SELECT 1 FROM CK_StockBill b WHERE "
                           "b.FInterID = e.FInterID) OR NOT EXISTS (SELECT 1 FROM ta_lb_wl m WHERE m.FItemID = e.FItemID)"));
    if (orphans.toInt() > 0)
        throw DatabaseError(QStringLiteral("有 %1 条单据分录找不到所属单据或物料，请先核对数据。").arg(orphans.toInt()));
    if (isSqlite(db)) {
        // SQLite adds a foreign key only by rebuilding the table; the views
        // that read it are put back afterwards as they were.
        const Sql::Rows views = Sql::rows(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view'"));
        for (const Sql::Row &view : views)
            Sql::exec(db, QStringLiteral("DROP VIEW %1").arg(Sql::checkedIdentifier(view.text(QStringLiteral("name")))));
        Sql::exec(db, QStringLiteral(
                          "CREATE TABLE CK_StockBillEntry_v3 (FInterID INTEGER NOT NULL, FEntryID INTEGER NOT NULL, "
                          "FItemID INTEGER NOT NULL, FQty NUMERIC(28,10) NOT NULL DEFAULT 0, FPrice NUMERIC(28,10), "
                          "FAmount NUMERIC(20,2), FNote VARCHAR(255), FQtyMust NUMERIC(28,10), FQtyActual NUMERIC(28,10), "
                          "xsprice NUMERIC(28,10), xsamount NUMERIC(20,2), PRIMARY KEY (FInterID, FEntryID), "
                          "CONSTRAINT ck_stockbillentry_document FOREIGN KEY (FInterID) REFERENCES CK_StockBill (FInterID), "
                          "CONSTRAINT ck_stockbillentry_material FOREIGN KEY (FItemID) REFERENCES ta_lb_wl (FItemID))"));
        Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBillEntry_v3 (FInterID, FEntryID, FItemID, FQty, FPrice, FAmount, "
                                     "FNote, FQtyMust, FQtyActual, xsprice, xsamount) SELECT FInterID, FEntryID, FItemID, "
                                     "FQty, FPrice, FAmount, FNote, FQtyMust, FQtyActual, xsprice, xsamount "
                                     "FROM CK_StockBillEntry"));
        Sql::exec(db, QStringLiteral("DROP TABLE CK_StockBillEntry"));
        Sql::exec(db, QStringLiteral("ALTER TABLE CK_StockBillEntry_v3 RENAME TO CK_StockBillEntry"));
        Sql::exec(db, QStringLiteral("CREATE INDEX ck_stockbillentry_item ON CK_StockBillEntry (FItemID, FInterID)"));
        for (const Sql::Row &view : views)
            Sql::exec(db, view.text(QStringLiteral("sql")));
    } else {
        Sql::exec(db, QStringLiteral("ALTER TABLE CK_StockBillEntry ADD CONSTRAINT ck_stockbillentry_document "
                                     "FOREIGN KEY (FInterID) REFERENCES CK_StockBill (FInterID)"));
        Sql::exec(db, QStringLiteral("ALTER TABLE CK_StockBillEntry ADD CONSTRAINT ck_stockbillentry_material "
                                     "FOREIGN KEY (FItemID) REFERENCES ta_lb_wl (FItemID)"));
    }
}

// Version 4: a kind without a template gets its starting template, which
// the program installs in templates/ beside itself. Paths a company chose
// stay as they are.
void SchemaUpgrader::upgradeTo4(const QSqlDatabase &db)
{
    static const struct
    {
        int kind;
        const char *path;
    } StartingTemplates[] = {{1, "templates/cglk.fr3"},  {2, "templates/cplk.fr3"},  {11, "templates/qtlk.fr3"},
                             {9, "templates/bylk.fr3"},  {30, "templates/xsck.fr3"}, {31, "templates/scck.fr3"},
                             {41, "templates/qtck.fr3"}, {39, "templates/bkck.fr3"}, {21, "templates/dbk.fr3"}};
    for (const auto &entry : StartingTemplates) {
        Sql::exec(db, QStringLiteral("UPDATE CK_print SET mbwz = ? WHERE fid = ? AND (mbwz IS NULL OR TRIM(mbwz) = '')"),
                  {QString::fromLatin1(entry.path), entry.kind});
    }
}

void SchemaUpgrader::createEngineObjects(const QSqlDatabase &db)
{
    DocumentIds::create(db);
    createCodeOrderIndexes(db);
}

void SchemaUpgrader::createCodeOrderIndexes(const QSqlDatabase &db)
{
    // SqlDialect::codeKey, as an index can hold it.
    const QString code = isSqlite(db) ? QStringLiteral("LOWER(FNumber)") : QStringLiteral("(LOWER(FNumber)) COLLATE \"C\"");
    // The look-ups page through materials by this order, then by id.
    Sql::exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ta_item_code_order ON ta_Item (FItemClassID, %1, FItemID)").arg(code));
    // The stock reports choose materials by a range of codes.
    Sql::exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ta_lb_wl_code_order ON ta_lb_wl (%1, FItemID)").arg(code));
}

namespace {

// Refuses, naming the code, a table holding two codes that differ only in
// letter case within one group (`group` empty: within the whole table).
void refuseCodesDifferingInCase(const QSqlDatabase &db, const QString &table, const QString &group)
{
    const QString grouping = group.isEmpty() ? QString() : group + QStringLiteral(", ");
    const Sql::Rows clashes = Sql::rows(
        db, QStringLiteral("SELECT LOWER(FNumber) AS folded FROM %1 GROUP BY %2LOWER(FNumber) HAVING COUNT(*) > 1")
                .arg(Sql::checkedIdentifier(table), grouping));
    if (clashes.isEmpty())
        return;
    // One code of the clash, the same on both engines whatever their collation.
    QStringList codes;
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT FNumber FROM %1 WHERE LOWER(FNumber) = ?")
                                                 .arg(Sql::checkedIdentifier(table)),
                                         {clashes.first().text(QStringLiteral("folded"))}))
        codes << row.text(QStringLiteral("FNumber"));
    codes.sort();
    throw DatabaseError(QStringLiteral("代码“%1”有多条只差字母大小写的记录，请先在旧版程序中改名。").arg(codes.value(0)));
}

} // namespace

// Version 5: a document's id comes from a sequence on PostgreSQL, started
// past the largest stored id; the largest bill number of a kind is found by
// its numeric part; master records and bills of material keep codes unique
// without regard to letter case, as the stores already compare them.
void SchemaUpgrader::upgradeTo5(const QSqlDatabase &db)
{
    refuseCodesDifferingInCase(db, QStringLiteral("ta_Item"), QStringLiteral("FItemClassID"));
    refuseCodesDifferingInCase(db, QStringLiteral("ck_cpbl"), QString());
    refuseCodesDifferingInCase(db, QStringLiteral("ck_bom"), QStringLiteral("FItemClassID"));
    Sql::exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ta_item_class_code_any_case ON ta_Item (FItemClassID, LOWER(FNumber))"));
    Sql::exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ck_cpbl_code_any_case ON ck_cpbl (LOWER(FNumber))"));
    Sql::exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ck_bom_series_code_any_case ON ck_bom (FItemClassID, LOWER(FNumber))"));
    Sql::exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ck_stockbill_kind_number ON CK_StockBill (FTranType, LENGTH(FBillNo), FBillNo)"));
    createEngineObjects(db);
}

// Version 6: the stock reports find a range of material codes through an index.
void SchemaUpgrader::upgradeTo6(const QSqlDatabase &db)
{
    createCodeOrderIndexes(db);
}
