#pragma once

#include "data/sqlrow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

// One statement prepared once and run many times with new values, for loops
// (rebuilds, bulk writes, benchmarks). It is the statement the connection
// keeps (StatementCache), so Sql::exec with the same text runs it too.
// Values bind as Sql::exec binds them; a statement without values is
// prepared all the same.
class PreparedStatement
{
public:
    PreparedStatement(const QSqlDatabase &db, const QString &text);

    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Runs a statement without a result; returns the rows it changed.
    int run(const QVariantList &values);
    // Runs a query and reads it to its end.
    Sql::Rows rows(const QVariantList &values);

private:
    void execute(const QVariantList &values);

    QSqlDatabase m_db;
    QString m_text;
    std::shared_ptr<QSqlQuery> m_query;
};
