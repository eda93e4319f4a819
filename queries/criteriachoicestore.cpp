/*
 * Reads the values for the grid's drop-down lists from the database. Each list is the first column
 * of a statement's rows, turned into text. Both supplier lists are ordered by the same dialect key
 * built on FNumber.
 */
#include "queries/criteriachoicestore.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"

CriteriaChoiceStore::CriteriaChoiceStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QStringList CriteriaChoiceStore::column(const QString &statement) const
{
    QStringList values;
    for (const Sql::Row &row : Sql::rows(m_db, statement))
        values << row.value(0).toString();
    return values;
}

QStringList CriteriaChoiceStore::userCodes() const
{
    return column(QStringLiteral("SELECT Fcode FROM tuser ORDER BY FID"));
}

QStringList CriteriaChoiceStore::supplierNumbers() const
{
    // codeKey gives an expression that is pasted into ORDER BY. It is built from a fixed column
    // name, never from typed text.
    const QString order = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber"));
    return column(QStringLiteral("SELECT FNumber FROM ta_lb_gys ORDER BY %1").arg(order));
}

QStringList CriteriaChoiceStore::supplierNames() const
{
    const QString order = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber"));
    return column(QStringLiteral("SELECT FName FROM ta_lb_gys ORDER BY %1").arg(order));
}
