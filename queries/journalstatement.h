#pragma once

#include "data/keysetquery.h"
#include "data/sqldialect.h"
#include "queries/journalfamily.h"
#include "queries/journalrequest.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of a journal list: one row per document line with its
// header, material, partner, warehouses, department, staff, maker, approver
// and business types, in document and line order; quantities and amounts
// signed by the document's colour.
//
// With every line of each matching document (AllLines), the date, number,
// partner and business types show on a document's first line only, and a
// condition on a line column chooses the documents that have such a line.
// With the matching lines only (MatchingLines), every row carries its full
// header.
class JournalStatement
{
public:
    enum class ValueType {
        Text,
        Code,    // compared as codes are: without regard to letter case, character by character
        Number,
        Integer,
        Date,
    };

    // `db` decides the dialect and the form in which values are bound.
    JournalStatement(const JournalFamily &family, const QSqlDatabase &db);

    // The statement's spelling of a column name given in any letter case;
    // empty when the family's list has no such column.
    QString columnNamed(const QString &name) const;
    ValueType typeOf(const QString &column) const;

    // The list as a lazy model reads it, keyed by (FInterID, FEntryID).
    // Throws DatabaseError for a condition on a column the list does not have.
    KeysetQuery list(const JournalRequest &request) const;
    // One row with the sum of each summed column of the family (in the
    // family's column order) over the rows of `list`.
    KeysetQuery::Statement totals(const KeysetQuery &list) const;
    QStringList summedColumns() const;

private:
    enum class Scope { Header, Line };

    struct Expression
    {
        QString sql;         // "{l}" stands for the line table's alias, "{m}" for the material's
        ValueType type = ValueType::Text;
        Scope scope = Scope::Header;
        bool firstLineOnly = false;  // on a document's first line only, in the AllLines list
        bool firstLineInFilter = false; // also when the AllLines condition looks at it
        bool signedByColour = false; // multiplied by FROB
    };

    // Which form of the columns a condition or select list is written in.
    struct Form
    {
        QString lineAlias;
        QString materialAlias;
        bool firstLineOnly = false;
        bool filter = false;
    };

    std::optional<Expression> expressionOf(const QString &column) const;
    QString render(const Expression &expression, const Form &form) const;
    // The documents and their lines with the joins of `aliases` ("t3", ...); all when empty.
    QString from(const QStringList &aliases) const;
    QString selectList(const Form &form) const;
    QString kindCondition(int kindCode, QVariantList &values) const;
    // The condition as SQL with its values appended to `values`.
    QString conditionText(const QueryCondition &condition, const Form &form, QVariantList &values) const;
    QString termText(const QueryCondition::Term &term, const Form &form, QVariantList &values) const;
    // "is null" or "is not null" of a column.
    QString nullTest(const Expression &expression, const Form &form, bool isNull) const;
    bool looksAtLines(const QueryCondition &condition, const Form &form) const;

    const JournalFamily &m_family;
    QSqlDatabase m_db;
    SqlDialect m_dialect;
};
