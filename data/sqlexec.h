#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Runs statements with positional bound values and turns every failure into
// a DatabaseError, so callers never test return codes.
namespace Sql {

QSqlQuery exec(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});

// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});

// True when the statement returns at least one row.
bool exists(const QSqlDatabase &db, const QString &text, const QVariantList &values = {});

// Accepts only plain identifiers, for the few statements whose table or
// column names come from the system's own catalogues or constants.
QString checkedIdentifier(const QString &name);

} // namespace Sql
