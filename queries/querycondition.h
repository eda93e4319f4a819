#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A checked condition over the columns of a journal list: terms joined by
// "and" / "or" in the order the clerk wrote them (and binding tighter than
// or, as in SQL). Each value is typed (QDate, Decimal, qint64 or QString)
// and goes into the statement as a bound parameter, never as text.
struct QueryCondition
{
    enum class Operator {
        Equal,
        NotEqual,
        Greater,
        GreaterOrEqual,
        Less,
        LessOrEqual,
        Contains,    // the value anywhere in the column, "%" and "_" taken literally
        NotContains,
        IsNull,
        IsNotNull,
    };

    struct Term
    {
        bool orWithPrevious = false; // false: "and" (ignored on the first term)
        QString column;              // a column of the list statement, as the statement names it
        Operator op = Operator::Equal;
        QVariant value;              // none for IsNull and IsNotNull
        // A filter of the whole condition (audited or not, red or blue): it
        // holds for every document the clerk's chain finds, whatever "or"
        // that chain holds.
        bool filtersAll = false;
    };

    QList<Term> terms;

    bool isEmpty() const { return terms.isEmpty(); }
    void add(bool orWithPrevious, const QString &column, Operator op, const QVariant &value = QVariant())
    {
        terms << Term{orWithPrevious, column, op, value, false};
    }
    void addFilter(const QString &column, Operator op, const QVariant &value = QVariant())
    {
        terms << Term{false, column, op, value, true};
    }
};
