/*
 * Chooses and keeps the source of new document ids for each engine: on PostgreSQL a named sequence
 * that create seeds, restart resets and catchUp advances; on SQLite no state is kept and
 * newIdExpression computes the largest FInterID plus one inside the insert.
 */
#include "data/documentids.h"

#include "data/sqlexec.h"

namespace {

bool isServer(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

} // namespace

QString DocumentIds::newIdExpression(const QSqlDatabase &db)
{
    if (isServer(db))
        return QStringLiteral("nextval('%1')").arg(sequenceName());
    return QStringLiteral("(SELECT COALESCE(MAX(FInterID), 0) + 1 FROM CK_StockBill)");
}

void DocumentIds::create(const QSqlDatabase &db)
{
    if (!isServer(db))
        return;
    Sql::exec(db, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1 AS INTEGER").arg(sequenceName()));
    // With false as the third argument the next nextval returns exactly this value: with ids up to
    // 7 stored it yields 8, and on an empty table 1.
    Sql::exec(db, QStringLiteral("SELECT setval('%1', COALESCE(MAX(FInterID), 0) + 1, false) FROM CK_StockBill")
                      .arg(sequenceName()));
}

void DocumentIds::restart(const QSqlDatabase &db)
{
    if (isServer(db))
        Sql::exec(db, QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1").arg(sequenceName()));
}

void DocumentIds::catchUp(const QSqlDatabase &db)
{
    if (!isServer(db))
        return;
    // GREATEST keeps the sequence from moving back: if nextval gives 12 while the largest stored
    // id is 9, the next id stays 12.
    Sql::exec(db, QStringLiteral("SELECT setval('%1', GREATEST(COALESCE(MAX(FInterID), 0) + 1, nextval('%1')), false) "
                                 "FROM CK_StockBill")
                      .arg(sequenceName()));
}
