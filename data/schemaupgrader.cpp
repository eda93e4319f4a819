#include "data/schemaupgrader.h"

#include "data/databaseerror.h"
#include "data/schemainfo.h"
#include "data/sqlexec.h"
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
        writeVersion(db, CurrentVersion);
        transaction.commit();
    } catch (const DatabaseError &error) {
        throw DatabaseError(QStringLiteral("数据库升级失败，数据没有改变：%1").arg(error.message()), error.detail(),
                            error.cause());
    }
    SchemaInfo::forget(db);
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
