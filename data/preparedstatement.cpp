#include "data/preparedstatement.h"

#include "data/sqlquerytools.h"

PreparedStatement::PreparedStatement(const QSqlDatabase &db, const QString &text)
    : m_db(db), m_text(text), m_query(QueryTools::newQuery(db))
{
    if (!m_query.prepare(text))
        QueryTools::fail(m_query.lastError(), text);
}

void PreparedStatement::execute(const QVariantList &values)
{
    QueryTools::bindAll(m_db, m_query, values);
    if (!m_query.exec())
        QueryTools::fail(m_query.lastError(), m_text);
}

int PreparedStatement::run(const QVariantList &values)
{
    execute(values);
    const int changed = m_query.numRowsAffected();
    m_query.finish();
    return changed;
}

Sql::Rows PreparedStatement::rows(const QVariantList &values)
{
    execute(values);
    return QueryTools::readAll(m_query);
}
