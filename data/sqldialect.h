#pragma once

#include "data/databasekind.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What differs between the two engines in the statements the stores write.
// Everything else is written once in SQL both engines run.
class SqlDialect
{
public:
    explicit SqlDialect(DatabaseKind kind = DatabaseKind::Access);
    static SqlDialect forDatabase(const QSqlDatabase &db);

    DatabaseKind kind() const { return m_kind; }
    QString kindName() const { return databaseKindName(m_kind); }

    QString boolLiteral(bool value) const;
    QString dateLiteral(const QDate &date) const;
    QString concat(const QStringList &parts) const;
    // A LIKE that ignores letter case on both engines.
    QString caseInsensitiveLike() const;
    QString limitOffset(int limit, int offset) const;
    // "INSERT ... ON CONFLICT (keys) DO UPDATE SET column = table.column + excluded.column":
    // adds to a running total atomically, creating the row when it is missing.
    QString addToTotal(const QString &table, const QStringList &keyColumns, const QString &totalColumn) const;

    // Makes user text match itself inside a LIKE pattern ("%", "_" and "\" lose their meaning);
    // use with likeEscapeClause().
    static QString escapeLikeText(const QString &text);
    static QString likeEscapeClause();

private:
    DatabaseKind m_kind;
};
