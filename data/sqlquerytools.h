#pragma once

#include "data/sqlrow.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include <functional>

// The pieces every statement runner shares: how a query is made, how values
// are bound, how a result is read to its end and how a failure is reported.
namespace QueryTools {

// Forward-only, with decimals handed over as exact text.
QSqlQuery newQuery(const QSqlDatabase &db);

QVariant bindable(const QSqlDatabase &db, const QVariant &value);
void bindAll(const QSqlDatabase &db, QSqlQuery &query, const QVariantList &values);

// Reads every row and releases the result.
Sql::Rows readAll(QSqlQuery &query);
// Hands every row to `visit` as it is read, then releases the result.
void readEach(QSqlQuery &query, const std::function<void(const Sql::Row &)> &visit);

// Logs the engine's text with the statement, then throws the clerk's sentence.
[[noreturn]] void fail(const QSqlError &error, const QString &statement);

} // namespace QueryTools
