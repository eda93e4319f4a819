#pragma once

#include "queries/journalfamily.h"
#include "queries/querycondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Turns the rows of a criteria dialog's condition grid and its two filters
// into a checked condition over a journal list. Field captions become
// columns through CK_Vlbl and comparison words operators through CK_vlbfs;
// a column must be one of the list's and an operator one the list knows,
// and each value is read as what its column holds (a date, a number, a
// whole number or text). Anything else is a problem told in Chinese, row
// by row, and nothing from the grid or the dictionaries reaches the
// statement as SQL text.
class ConditionBuilder
{
public:
    // One row of the condition grid, as typed (blanks around are ignored).
    struct Row
    {
        QString field;      // "物料名称"
        QString comparison; // "包含"
        QString value;
        QString logic;      // "并且" or "或者", joining the row to the next
    };

    enum class AuditFilter { All, Audited, NotAudited };
    enum class ColourFilter { All, Blue, Red };

    struct Result
    {
        QueryCondition condition;
        QString problem; // empty when the condition could be built

        bool ok() const { return problem.isEmpty(); }
    };

    ConditionBuilder(QSqlDatabase db, const JournalFamily &family);

    // The number (from 1) of the first row before the last that lacks its
    // field, comparison or logic; 0 when every such row is complete.
    static int firstIncompleteRow(const QList<Row> &rows);
    // "第2行有空值"
    static QString incompleteRowMessage(int row);

    // The rows up to the first without a field, then the filters, each
    // filter joined by "and" to what comes before it. Throws DatabaseError
    // when the dictionaries cannot be read.
    Result build(const QList<Row> &rows, AuditFilter audit, ColourFilter colour) const;

private:
    struct Column
    {
        QString name;
        QString problem;
    };

    Column columnFor(int row, const QString &field) const;
    std::optional<QueryCondition::Operator> operatorFor(const QString &comparison) const;
    // The value as its column holds it, or an invalid QVariant with `problem` set.
    QVariant valueFor(int row, const QString &column, const QString &text, QString &problem) const;

    QSqlDatabase m_db;
    const JournalFamily &m_family;
};
