#pragma once

#include "data/databasekind.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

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
    // The same for a pattern made of `searched`: plain LIKE when it holds no
    // letter that has a case (Chinese, digits), where folding changes
    // nothing and PostgreSQL's LIKE runs about twice as fast as ILIKE.
    QString caseInsensitiveLike(const QString &searched) const;
    QString limitOffset(int limit, int offset) const;

    // A number or yes/no column searched with LIKE: PostgreSQL compares only text with text.
    QString asText(const QString &column) const;
    // A code as codes are compared: without regard to letter case, character by
    // character (PostgreSQL's language-aware collations would skip the points of
    // "01.001" and put "0" and "Zz", the open ends of a code range, elsewhere).
    QString codeKey(const QString &column) const;
    // The year-month key of a period; compare it with monthKey() bound as a number.
    static QString yearMonth(const QString &yearColumn, const QString &monthColumn);
    static int monthKey(int year, int month) { return year * 100 + month; }

    // Yes/no catalogue columns hold 是 as true and 否 as false.
    static QString yesNoCaption(bool value);
    static std::optional<bool> yesNoValue(const QString &caption);

    // Makes user text match itself inside a LIKE pattern ("%", "_" and "\" lose their meaning);
    // use with likeEscapeClause().
    static QString escapeLikeText(const QString &text);
    static QString likeEscapeClause();

private:
    DatabaseKind m_kind;
};
