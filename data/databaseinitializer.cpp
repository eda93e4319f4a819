/*
 * Builds a new company's business and layout databases from SQL scripts kept as Qt resources. Each
 * database is built inside one TransactionGuard that is committed only after its last step. The
 * business database gets, in order: the schema, the engine objects, the seed rows, the
 * administrator, the calendar and the schema stamp. The table checks let callers refuse a database
 * that already holds one of these tables.
 */
#include "data/databaseinitializer.h"

#include "data/passwordhasher.h"
#include "data/schemaupgrader.h"
#include "data/sqlexec.h"
#include "data/sqlscript.h"
#include "data/transactionguard.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

bool hasTable(const QSqlDatabase &db, const QString &table)
{
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &name : tables) {
        // Names are compared ignoring case, so "ta_Item" matches "ta_item" however the engine
        // reports it.
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString DatabaseInitializer::adminPasswordSetting()
{
    const QString fromEnvironment = qEnvironmentVariable("STOCKDESK_ADMIN_PASSWORD");
    // An empty variable counts the same as an unset one.
    return fromEnvironment.isEmpty() ? QStringLiteral("admin") : fromEnvironment;
}

bool DatabaseInitializer::hasBusinessTables(const QSqlDatabase &db)
{
    // Either table alone is enough for the database to count as already in use.
    return hasTable(db, QStringLiteral("ta_Item")) || hasTable(db, QStringLiteral("tuser"));
}

bool DatabaseInitializer::hasLayoutTables(const QSqlDatabase &db)
{
    return hasTable(db, QStringLiteral("cgdjsz")) || hasTable(db, QStringLiteral("djwith"));
}

void DatabaseInitializer::createBusiness(QSqlDatabase db, const Options &options)
{
    TransactionGuard transaction(db);
    SqlScript::run(db, SqlScript::load(QStringLiteral(":/sql/business_schema.sql")));
    SchemaUpgrader::createEngineObjects(db);
    SqlScript::run(db, SqlScript::load(QStringLiteral(":/sql/seed/business_seed.sql")));
    seedAdministrator(db, options.adminPassword);
    seedCalendar(db, options);
    // Stamped last before the commit, so the stamp goes in only together with everything above.
    SchemaUpgrader::stampCurrent(db);
    transaction.commit();
}

void DatabaseInitializer::createLayout(QSqlDatabase db)
{
    TransactionGuard transaction(db);
    SqlScript::run(db, SqlScript::load(QStringLiteral(":/sql/layout_schema.sql")));
    SqlScript::run(db, SqlScript::load(QStringLiteral(":/sql/seed/layout_seed.sql")));
    transaction.commit();
}

void DatabaseInitializer::seedAdministrator(const QSqlDatabase &db, const QString &password)
{
    Sql::exec(db,
              QStringLiteral("INSERT INTO tuser (FID, Fcode, Fname, Fpwd, fadmin) VALUES (1, 'admin', ?, ?, TRUE)"),
              {QStringLiteral("系统管理员"), PasswordHasher::hash(password)});
    // Gives the administrator every right: one qxsz row for each row of qxlb, each with xh 1 and
    // user code 'admin'.
    Sql::exec(db, QStringLiteral("INSERT INTO qxsz (xh, ID, FQXMC, FBH) SELECT 1, ID, fname, 'admin' FROM qxlb"));
}

void DatabaseInitializer::seedCalendar(const QSqlDatabase &db, const Options &options)
{
    // With yearsBefore 5 and yearsAfter 5 this spans 11 years, so 132 rows. Each row runs from the
    // 1st to the month's last day; daysInMonth gives February 29 days in a leap year. If first is
    // greater than last, no rows are written.
    const int first = options.today.year() - options.yearsBefore;
    const int last = options.today.year() + options.yearsAfter;
    for (int year = first; year <= last; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const QDate start(year, month, 1);
            const QDate end(year, month, start.daysInMonth());
            Sql::exec(db, QStringLiteral("INSERT INTO kjzq (KjYear, yf, Qsrq, czrq) VALUES (?, ?, ?, ?)"),
                      {year, month, start, end});
        }
    }
}
