/*
 * Wraps the query object StatementCache holds for this connection and text. Each call keeps a
 * StatementCache::Run on it while QueryTools binds the values and the query executes, and hands a
 * failure with the statement text to QueryTools::fail.
 */
#include "data/preparedstatement.h"

#include "data/sqlquerytools.h"
#include "data/statementcache.h"

PreparedStatement::PreparedStatement(const QSqlDatabase &db, const QString &text)
    : m_db(db), m_text(text), m_query(StatementCache::prepared(db, text))
{
}

void PreparedStatement::execute(const QVariantList &values)
{
    QueryTools::bindAll(m_db, *m_query, values);
    if (!m_query->exec())
        QueryTools::fail(m_query->lastError(), m_text);
}

int PreparedStatement::run(const QVariantList &values)
{
    const StatementCache::Run running(*m_query);
    execute(values);
    return m_query->numRowsAffected();
}

Sql::Rows PreparedStatement::rows(const QVariantList &values)
{
    const StatementCache::Run running(*m_query);
    execute(values);
    return QueryTools::readAll(*m_query);
}
