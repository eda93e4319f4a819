/*
 * Checks the condition grid row by row and translates it. Each field caption is looked up in
 * CK_Vlbl and accepted only if the journal family knows the resulting column. Each comparison word
 * is looked up in CK_vlbfs and normalised against a fixed operator table. Each value is typed by
 * its column. A row's logic joins it to the next row, so build reads the previous row's logic as
 * it adds each row. The first problem stops the build and is returned in `problem`, and the audit
 * and colour filters are appended after the rows.
 */
#include "queries/conditionbuilder.h"

#include "data/decimal.h"
#include "data/sqlexec.h"
#include "queries/journalstatement.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace {

using Operator = QueryCondition::Operator;

const QString And = QStringLiteral("并且");
const QString Or = QStringLiteral("或者");

// Formats are tried in order. Text with slashes fails the first format and is taken by the second,
// and eight bare digits are taken only by the last. When no format fits, an invalid QDate comes
// back, and valueFor reports it.
QDate dateOf(const QString &text)
{
    for (const QString &format : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d"),
                                  QStringLiteral("yyyyMMdd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return QDate();
}

} // namespace

ConditionBuilder::ConditionBuilder(QSqlDatabase db, const JournalFamily &family)
    : m_db(std::move(db)), m_family(family)
{
}

int ConditionBuilder::firstIncompleteRow(const QList<Row> &rows)
{
    // The last row is not checked, since its logic joins it to no following row. The value cell is
    // not checked either. The result counts from 1, so a gap in the second row gives 2.
    for (int at = 0; at + 1 < rows.size(); ++at) {
        const Row &row = rows.at(at);
        if (row.field.trimmed().isEmpty() || row.comparison.trimmed().isEmpty() || row.logic.trimmed().isEmpty())
            return at + 1;
    }
    return 0;
}

QString ConditionBuilder::incompleteRowMessage(int row)
{
    return QStringLiteral("第") + QString::number(row) + QStringLiteral("行") + QStringLiteral("有空值");
}

ConditionBuilder::Column ConditionBuilder::columnFor(int row, const QString &field) const
{
    // The same message serves both failures: a caption missing from the dictionary, and a caption
    // whose label is not a column of the family.
    const QString unusable = QStringLiteral("第%1行的字段《%2》不能用于查询。").arg(row).arg(field);
    // The caption is bound as a parameter, so it never becomes SQL text. A missing row and a NULL
    // label are both treated as unusable.
    const QVariant lbl = Sql::scalar(m_db, QStringLiteral("SELECT lbl FROM CK_Vlbl WHERE lbname = ?"), {field});
    if (!lbl.isValid() || lbl.isNull())
        return {QString(), unusable};
    const QString name = JournalStatement(m_family, m_db).columnNamed(lbl.toString());
    if (name.isEmpty())
        return {QString(), unusable};
    return {name, QString()};
}

std::optional<QueryCondition::Operator> ConditionBuilder::operatorFor(const QString &comparison) const
{
    static const QHash<QString, Operator> operators{
        {QStringLiteral("="), Operator::Equal},
        {QStringLiteral("<>"), Operator::NotEqual},
        {QStringLiteral("!="), Operator::NotEqual},
        {QStringLiteral(">"), Operator::Greater},
        {QStringLiteral(">="), Operator::GreaterOrEqual},
        {QStringLiteral("<"), Operator::Less},
        {QStringLiteral("<="), Operator::LessOrEqual},
        {QStringLiteral("like"), Operator::Contains},
        {QStringLiteral("not like"), Operator::NotContains},
        {QStringLiteral("is null"), Operator::IsNull},
        {QStringLiteral("is not null"), Operator::IsNotNull},
    };
    if (comparison.isEmpty())
        return std::nullopt;
    // The comparison word is bound as a parameter. The word stored in dafs must then match the
    // fixed table, so the dictionary can never add an operator of its own.
    const QVariant dafs = Sql::scalar(m_db, QStringLiteral("SELECT dafs FROM CK_vlbfs WHERE bjfs = ?"), {comparison});
    if (!dafs.isValid() || dafs.isNull())
        return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Trimming, lower-casing and collapsing runs of blanks let "NOT   LIKE " match "not like" and
    // become NotContains.
    const QString key = dafs.toString().trimmed().toLower().replace(blanks, QStringLiteral(" "));
    const auto found = operators.constFind(key);
    if (found == operators.constEnd())
        return std::nullopt;
    return *found;
}

QVariant ConditionBuilder::valueFor(int row, const QString &column, const QString &text, QString &problem) const
{
    using ValueType = JournalStatement::ValueType;
    // A bad date still comes back, as an invalid QDate with `problem` set, and build checks
    // `problem` rather than the value. Text and Code columns keep the typed text unchanged.
    switch (JournalStatement(m_family, m_db).typeOf(column)) {
    case ValueType::Date: {
        const QDate date = dateOf(text);
        if (!date.isValid())
            problem = QStringLiteral("第%1行的比较值《%2》不是日期。").arg(row).arg(text);
        return date;
    }
    case ValueType::Number: {
        const Decimal::Parsed parsed = Decimal::parseInput(text);
        if (!parsed.value) {
            problem = QStringLiteral("第%1行的比较值《%2》不是数字。").arg(row).arg(text);
            return QVariant();
        }
        return QVariant::fromValue(*parsed.value);
    }
    case ValueType::Integer: {
        bool ok = false;
        // toLongLong rejects "12.5", blanks inside the text, and numbers outside the qint64 range.
        const qint64 number = text.toLongLong(&ok);
        if (!ok) {
            problem = QStringLiteral("第%1行的比较值《%2》不是整数。").arg(row).arg(text);
            return QVariant();
        }
        return number;
    }
    case ValueType::Text:
    case ValueType::Code:
        break;
    }
    return text;
}

ConditionBuilder::Result ConditionBuilder::build(const QList<Row> &rows, AuditFilter audit, ColourFilter colour) const
{
    Result result;
    // Holds the trimmed logic of the row before, which decides how the current row joins the
    // condition.
    QString previousLogic;
    for (int at = 0; at < rows.size(); ++at) {
        const int number = at + 1;
        const QString field = rows.at(at).field.trimmed();
        // The first row without a field ends the grid, and filled rows after it are ignored.
        if (field.isEmpty())
            break;
        const QString comparison = rows.at(at).comparison.trimmed();
        const QString value = rows.at(at).value.trimmed();

        bool orWithPrevious = false;
        // The first row has no join. Every later row needs the previous row's logic to be exactly
        // And or Or. A bad logic on row 1 is found while reading row 2 (at = 1) and is reported as
        // row 1.
        if (at > 0) {
            if (previousLogic == Or)
                orWithPrevious = true;
            else if (previousLogic != And) {
                result.problem = QStringLiteral("第%1行的逻辑《%2》不能用于查询。").arg(at).arg(previousLogic);
                return result;
            }
        }
        // This row's logic is stored only after the join check. The last row's logic is therefore
        // never checked.
        previousLogic = rows.at(at).logic.trimmed();

        const Column column = columnFor(number, field);
        if (!column.problem.isEmpty()) {
            result.problem = column.problem;
            return result;
        }
        const std::optional<Operator> op = operatorFor(comparison);
        if (!op) {
            result.problem = QStringLiteral("第%1行的比较《%2》不能用于查询。").arg(number).arg(comparison);
            return result;
        }
        // IsNull and IsNotNull take no value, so the value cell is ignored. Contains and
        // NotContains take the raw text whatever the column's type. Only the remaining operators
        // go through valueFor.
        if (*op == Operator::IsNull || *op == Operator::IsNotNull) {
            result.condition.add(orWithPrevious, column.name, *op);
            continue;
        }
        if (*op == Operator::Contains || *op == Operator::NotContains) {
            result.condition.add(orWithPrevious, column.name, *op, value);
            continue;
        }
        QString problem;
        const QVariant typed = valueFor(number, column.name, value, problem);
        if (!problem.isEmpty()) {
            result.problem = problem;
            return result;
        }
        result.condition.add(orWithPrevious, column.name, *op, typed);
    }

    // All adds nothing. NotAudited requires shr to be NULL, and Audited requires it not to be
    // NULL.
    if (audit == AuditFilter::NotAudited)
        result.condition.addFilter(QStringLiteral("shr"), Operator::IsNull);
    else if (audit == AuditFilter::Audited)
        result.condition.addFilter(QStringLiteral("shr"), Operator::IsNotNull);
    // Blue compares frob with 1 and Red with -1, both as qint64. All adds no colour filter.
    if (colour == ColourFilter::Blue)
        result.condition.addFilter(QStringLiteral("frob"), Operator::Equal, qint64(1));
    else if (colour == ColourFilter::Red)
        result.condition.addFilter(QStringLiteral("frob"), Operator::Equal, qint64(-1));
    return result;
}
