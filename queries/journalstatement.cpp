/*
 * Builds the SQL for one family's journal list as a KeysetQuery, plus a totals statement over the
 * same rows. expressionOf maps each designed column to an SQL expression whose {l} and {m}
 * placeholders render works out for a Form: the list aliases t1/t2, or c1/c2 inside a line
 * subquery. list adds the kind condition, then adds the clerk's condition in one of three shapes,
 * chosen by mode and by whether the condition reads line columns. Bound values are appended to a
 * QVariantList as each '?' is written. totals reuses the list's conditions and values and joins
 * only the tables they mention.
 */
#include "queries/journalstatement.h"

#include "data/databaseerror.h"
#include "data/sqlexec.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using ValueType = JournalStatement::ValueType;
using Operator = QueryCondition::Operator;

// t1/t2 are the list's line and material aliases. c1/c2 are the same tables inside the EXISTS
// subquery, so the filter does not bind to the outer rows.
const QString ListLine = QStringLiteral("t1");
const QString ListMaterial = QStringLiteral("t2");
const QString FilterLine = QStringLiteral("c1");
const QString FilterMaterial = QStringLiteral("c2");

// Returns an empty string for operators not listed here. termText handles the null and contains
// operators before it calls this.
QString comparison(Operator op)
{
    switch (op) {
    case Operator::Equal:
        return QStringLiteral("=");
    case Operator::NotEqual:
        return QStringLiteral("<>");
    case Operator::Greater:
        return QStringLiteral(">");
    case Operator::GreaterOrEqual:
        return QStringLiteral(">=");
    case Operator::Less:
        return QStringLiteral("<");
    case Operator::LessOrEqual:
        return QStringLiteral("<=");
    default:
        break;
    }
    return QString();
}

} // namespace

JournalStatement::JournalStatement(const JournalFamily &family, const QSqlDatabase &db)
    : m_family(family), m_db(db), m_dialect(SqlDialect::forDatabase(db))
{
}

// Returns nullopt for a name outside the family's design even when the table below knows it. For
// example, yfname is absent from the receipts design.
std::optional<JournalStatement::Expression> JournalStatement::expressionOf(const QString &column) const
{
    using S = Scope;
    using T = ValueType;
    // Every column any family's list may carry; a family offers only those of its design.
    static const QHash<QString, Expression> expressions{
        {QStringLiteral("ftrantype"), {QStringLiteral("t.FTranType"), T::Integer, S::Header}},
        {QStringLiteral("finterid"), {QStringLiteral("t.FInterID"), T::Integer, S::Header}},
        {QStringLiteral("fdate"), {QStringLiteral("t.FDate"), T::Date, S::Header, true}},
        {QStringLiteral("fbillno"), {QStringLiteral("t.FBillNo"), T::Code, S::Header, true}},
        {QStringLiteral("fnote"), {QStringLiteral("t.FNote"), T::Text, S::Header}},
        {QStringLiteral("fdeptid"), {QStringLiteral("t.FDeptID"), T::Integer, S::Header}},
        {QStringLiteral("fempid"), {QStringLiteral("t.FEmpID"), T::Integer, S::Header}},
        {QStringLiteral("frob"), {QStringLiteral("t.FROB"), T::Integer, S::Header}},
        {QStringLiteral("ckid"), {QStringLiteral("t.ckid"), T::Integer, S::Header}},
        {QStringLiteral("gg"), {QStringLiteral("t.gg"), T::Text, S::Header}},
        {QStringLiteral("fsupplyid"), {QStringLiteral("t.FSupplyID"), T::Integer, S::Header}},
        {QStringLiteral("fentrycount"), {QStringLiteral("t.FEntryCount"), T::Integer, S::Header}},
        {QStringLiteral("gysfnumber"), {QStringLiteral("t3.FNumber"), T::Code, S::Header, true}},
        {QStringLiteral("gysfname"), {QStringLiteral("t3.FName"), T::Text, S::Header, true}},
        {QStringLiteral("ckfnumber"), {QStringLiteral("t4.FNumber"), T::Code, S::Header}},
        {QStringLiteral("ckfname"), {QStringLiteral("t4.FName"), T::Text, S::Header}},
        {QStringLiteral("bmfnumber"), {QStringLiteral("t5.FNumber"), T::Code, S::Header}},
        {QStringLiteral("bmfname"), {QStringLiteral("t5.FName"), T::Text, S::Header}},
        {QStringLiteral("zyfnumber"), {QStringLiteral("t6.FNumber"), T::Code, S::Header}},
        {QStringLiteral("zyfname"), {QStringLiteral("t6.FName"), T::Text, S::Header}},
        {QStringLiteral("zdr"), {QStringLiteral("t7.Fcode"), T::Code, S::Header}},
        {QStringLiteral("shr"), {QStringLiteral("t8.Fcode"), T::Code, S::Header}},
        {QStringLiteral("xslxfname"), {QStringLiteral("t9.FName"), T::Text, S::Header, true, true}},
        {QStringLiteral("xsfsfname"), {QStringLiteral("t10.FName"), T::Text, S::Header, true, true}},
        {QStringLiteral("yfnumber"), {QStringLiteral("t11.FNumber"), T::Code, S::Header}},
        {QStringLiteral("yfname"), {QStringLiteral("t11.FName"), T::Text, S::Header}},
        {QStringLiteral("fentryid"), {QStringLiteral("{l}.FEntryID"), T::Integer, S::Line}},
        {QStringLiteral("fitemid"), {QStringLiteral("{l}.FItemID"), T::Integer, S::Line}},
        {QStringLiteral("fqty"), {QStringLiteral("{l}.FQty"), T::Number, S::Line, false, false, true}},
        {QStringLiteral("fqtyactual"), {QStringLiteral("{l}.FQtyActual"), T::Number, S::Line}},
        {QStringLiteral("fqtymust"), {QStringLiteral("{l}.FQtyMust"), T::Number, S::Line}},
        {QStringLiteral("fprice"), {QStringLiteral("{l}.FPrice"), T::Number, S::Line}},
        {QStringLiteral("famount"), {QStringLiteral("{l}.FAmount"), T::Number, S::Line, false, false, true}},
        {QStringLiteral("xsprice"), {QStringLiteral("{l}.xsprice"), T::Number, S::Line}},
        {QStringLiteral("xsamount"), {QStringLiteral("{l}.xsamount"), T::Number, S::Line, false, false, true}},
        {QStringLiteral("ffnote"), {QStringLiteral("{l}.FNote"), T::Text, S::Line}},
        {QStringLiteral("fnumber"), {QStringLiteral("{m}.FNumber"), T::Code, S::Line}},
        {QStringLiteral("fname"), {QStringLiteral("{m}.FName"), T::Text, S::Line}},
        {QStringLiteral("ffullname"), {QStringLiteral("{m}.FFullName"), T::Text, S::Line}},
        {QStringLiteral("fdw"), {QStringLiteral("{m}.fdw"), T::Text, S::Line}},
    };
    // columnNamed checks the design ignoring case, and the lowercased lookup lets "FQtyMust" find
    // "fqtymust".
    if (columnNamed(column).isEmpty())
        return std::nullopt;
    const auto found = expressions.constFind(column.toLower());
    if (found == expressions.constEnd())
        return std::nullopt;
    return *found;
}

QString JournalStatement::columnNamed(const QString &name) const
{
    // Trims the name and returns it spelled as in the design.
    const JournalFamily::Column *column = m_family.column(name.trimmed());
    return column ? column->name : QString();
}

JournalStatement::ValueType JournalStatement::typeOf(const QString &column) const
{
    const std::optional<Expression> expression = expressionOf(column);
    // A column without an expression is treated as text.
    return expression ? expression->type : ValueType::Text;
}

QString JournalStatement::render(const Expression &expression, const Form &form) const
{
    QString sql = expression.sql;
    // The {l} and {m} placeholders become the form's line and material aliases.
    sql.replace(QLatin1String("{l}"), form.lineAlias).replace(QLatin1String("{m}"), form.materialAlias);
    // Conditions see the signed values the list shows, on both engines:
    // "数量 < 0" finds the red documents wherever it runs.
    if (expression.signedByColour)
        sql += QStringLiteral(" * t.FROB");
    const bool firstLine = form.filter ? expression.firstLineInFilter : expression.firstLineOnly;
    if (form.firstLineOnly && firstLine)
        sql = QStringLiteral("CASE WHEN %1.FEntryID = 1 THEN %2 END").arg(form.lineAlias, sql);
    return sql;
}

QString JournalStatement::from(const QStringList &aliases) const
{
    // Every join after the lines names one record of its table (or none), so
    // leaving out joins nothing refers to changes no row and no count.
    const QList<std::pair<QString, QString>> joins{
        {QStringLiteral("t2"), QStringLiteral(" LEFT JOIN ta_lb_wl t2 ON t2.FItemID = t1.FItemID")},
        {QStringLiteral("t3"), QStringLiteral(" LEFT JOIN %1 t3 ON t3.FItemID = t.FSupplyID")
                                   .arg(Sql::checkedIdentifier(m_family.partnerTable))},
        {QStringLiteral("t4"), QStringLiteral(" LEFT JOIN ta_lb_ck t4 ON t4.FItemID = t.ckid")},
        {QStringLiteral("t5"), QStringLiteral(" LEFT JOIN ta_lb_bm t5 ON t5.FItemID = t.FDeptID")},
        {QStringLiteral("t6"), QStringLiteral(" LEFT JOIN ta_lb_zy t6 ON t6.FItemID = t.FEmpID")},
        {QStringLiteral("t7"), QStringLiteral(" LEFT JOIN tuser t7 ON t7.FID = t.FBillerID")},
        {QStringLiteral("t8"), QStringLiteral(" LEFT JOIN tuser t8 ON t8.FID = t.FCheckerID")},
        {QStringLiteral("t9"), m_family.hasBusinessTypes ? QStringLiteral(" LEFT JOIN CK_ywlx t9 ON t9.FItemID = t.xslx")
                                                         : QString()},
        {QStringLiteral("t10"), m_family.hasBusinessWays ? QStringLiteral(" LEFT JOIN CK_ywlx t10 ON t10.FItemID = t.xsfs")
                                                         : QString()},
        {QStringLiteral("t11"), m_family.hasIssuingWarehouse
                                    ? QStringLiteral(" LEFT JOIN ta_lb_ck t11 ON t11.FItemID = t.ykid")
                                    : QString()},
    };
    // The header and its lines are always joined. The other joins follow only as asked.
    QString text = QStringLiteral("CK_StockBill t JOIN CK_StockBillEntry t1 ON t1.FInterID = t.FInterID");
    for (const auto &[alias, join] : joins) {
        // An empty alias list means every join. A join whose text is empty, because the family
        // lacks that feature, adds nothing.
        if (aliases.isEmpty() || aliases.contains(alias))
            text += join;
    }
    return text;
}

QString JournalStatement::selectList(const Form &form) const
{
    QStringList select;
    for (const JournalFamily::Column &column : m_family.columns) {
        const std::optional<Expression> expression = expressionOf(column.name);
        // Every designed column must have an expression, or the list cannot be built and
        // DatabaseError names the column.
        if (!expression)
            throw DatabaseError(QStringLiteral("序时簿的列《%1》无法显示。").arg(column.name));
        select << render(*expression, form);
    }
    return select.join(QStringLiteral(", "));
}

QString JournalStatement::kindCondition(int kindCode, QVariantList &values) const
{
    // SQLite would read the kind's documents through their index and sort
    // every line of them before the first screen; walking the lines in list
    // order and skipping other kinds is what a journal needs.
    const QString kind = m_dialect.kind() == DatabaseKind::Access ? QStringLiteral("+t.FTranType")
                                                                  : QStringLiteral("t.FTranType");
    if (kindCode == 0 && m_family.allKindsBelow > 0) {
        values << m_family.allKindsBelow;
        return kind + QStringLiteral(" < ?");
    }
    if (kindCode == 0 && m_family.allKindsAbove > 0) {
        values << m_family.allKindsAbove;
        return kind + QStringLiteral(" > ?");
    }
    // Reached for code 0 only by a family without bounds. Transfers then ask for their first kind,
    // 21.
    values << (kindCode == 0 ? m_family.kinds.constFirst().code : kindCode);
    return kind + QStringLiteral(" = ?");
}

KeysetQuery JournalStatement::list(const JournalRequest &request) const
{
    const bool allLines = request.mode == JournalRequest::Mode::AllLines;
    // The third field turns on first-line-only header values in AllLines mode. The fourth marks
    // this as no filter.
    const Form listForm{ListLine, ListMaterial, allLines, false};

    QStringList names;
    for (const JournalFamily::Column &column : m_family.columns)
        names << column.name;
    // Keyed on the header's id: both engines then walk the documents in id
    // order and each one's lines in line order, with nothing to sort.
    KeysetQuery query(selectList(listForm), from({}), {QStringLiteral("t.FInterID"), QStringLiteral("t1.FEntryID")},
                      names);
    query.setJoinedKeyColumns({QStringLiteral("t1.FInterID")});

    QVariantList kindValues;
    const QString kind = kindCondition(request.kindCode, kindValues);
    query.addCondition(kind, kindValues);
    // With no condition the list is filtered by kind alone.
    if (request.condition.isEmpty())
        return query;

    QVariantList values;
    // MatchingLines tests each line row itself, so only matching lines are returned.
    if (!allLines) {
        query.addCondition(QStringLiteral("(") + conditionText(request.condition, listForm, values) + QLatin1Char(')'),
                           values);
        return query;
    }
    // Every line of each document that has a line meeting the condition; a
    // condition on header columns alone chooses the documents directly.
    const Form headerForm{ListLine, ListMaterial, true, true};
    // A condition on plain header columns alone selects whole documents without a subquery.
    if (!looksAtLines(request.condition, headerForm)) {
        query.addCondition(QStringLiteral("(") + conditionText(request.condition, headerForm, values) + QLatin1Char(')'),
                           values);
        return query;
    }
    // Conditions on line columns run against c1/c2 inside a subquery tied to the outer document by
    // FInterID. Every line of a document that has one matching line is returned.
    const Form filterForm{FilterLine, FilterMaterial, true, true};
    const QString condition = conditionText(request.condition, filterForm, values);
    query.addCondition(QStringLiteral("EXISTS (SELECT 1 FROM CK_StockBillEntry c1 LEFT JOIN ta_lb_wl c2 ON c2.FItemID = "
                                      "c1.FItemID WHERE c1.FInterID = t.FInterID AND (%1))")
                           .arg(condition),
                       values);
    return query;
}

bool JournalStatement::looksAtLines(const QueryCondition &condition, const Form &form) const
{
    for (const QueryCondition::Term &term : condition.terms) {
        const std::optional<Expression> expression = expressionOf(term.column);
        if (!expression)
            continue;
        if (expression->scope == Scope::Line || (form.firstLineOnly && expression->firstLineInFilter))
            return true;
    }
    return false;
}

// For the terms A, B (ORed with A) and then F (filtersAll), the text is "(A OR B) AND F", and the
// values come in the same order A, B, F.
QString JournalStatement::conditionText(const QueryCondition &condition, const Form &form, QVariantList &values) const
{
    // The clerk's chain is one group; the filters hold beside it.
    QString chain;
    QStringList filters;
    for (const QueryCondition::Term &term : condition.terms) {
        if (term.filtersAll) {
            filters << termText(term, form, values);
            continue;
        }
        if (!chain.isEmpty())
            chain += term.orWithPrevious ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        chain += termText(term, form, values);
    }
    if (!chain.isEmpty())
        filters.prepend(QStringLiteral("(") + chain + QLatin1Char(')'));
    return filters.join(QStringLiteral(" AND "));
}

QString JournalStatement::termText(const QueryCondition::Term &term, const Form &form, QVariantList &values) const
{
    const std::optional<Expression> expression = expressionOf(term.column);
    if (!expression)
        throw DatabaseError(QStringLiteral("查询条件中的字段《%1》不是序时簿的列。").arg(term.column));
    const QString column = render(*expression, form);
    switch (term.op) {
    case Operator::IsNull:
    case Operator::IsNotNull:
        // Null tests bind no value.
        return nullTest(*expression, form, term.op == Operator::IsNull);
    case Operator::Contains:
    case Operator::NotContains: {
        // The clerk's text is LIKE-escaped and wrapped in % so it matches anywhere in the value.
        values << QStringLiteral("%") + SqlDialect::escapeLikeText(term.value.toString()) + QStringLiteral("%");
        // Numbers, dates and integers are first turned into text by the dialect.
        const QString asText = expression->type == ValueType::Text || expression->type == ValueType::Code
                                   ? column
                                   : m_dialect.asText(column);
        const QString like = QStringLiteral("%1 %2 ?%3").arg(asText, m_dialect.caseInsensitiveLike(term.value.toString()),
                                                              SqlDialect::likeEscapeClause());
        return term.op == Operator::Contains ? like : QStringLiteral("NOT (%1)").arg(like);
    }
    default:
        break;
    }
    // Every other operator binds exactly one value. Codes compare the dialect's code key on both
    // sides.
    values << Sql::bindable(m_db, term.value);
    const QString op = comparison(term.op);
    if (expression->type == ValueType::Code)
        return QStringLiteral("%1 %2 %3").arg(m_dialect.codeKey(column), op, m_dialect.codeKey(QStringLiteral("?")));
    return QStringLiteral("%1 %2 ?").arg(column, op);
}

QString JournalStatement::nullTest(const Expression &expression, const Form &form, bool isNull) const
{
    // A name the joins did not find is NULL as well. PostgreSQL takes such a
    // test for one that almost no row passes and then sorts the whole list
    // before its first screen; asked as "is there such a record with a
    // value", both engines estimate it and walk the list in order.
    struct Lookup
    {
        QString table;
        QString key;
        QString reference;
    };
    static const QHash<QString, Lookup> lookups{
        {QStringLiteral("{m}"), {QStringLiteral("ta_lb_wl"), QStringLiteral("FItemID"), QStringLiteral("{l}.FItemID")}},
        {QStringLiteral("t3"), {QStringLiteral("{partner}"), QStringLiteral("FItemID"), QStringLiteral("t.FSupplyID")}},
        {QStringLiteral("t4"), {QStringLiteral("ta_lb_ck"), QStringLiteral("FItemID"), QStringLiteral("t.ckid")}},
        {QStringLiteral("t5"), {QStringLiteral("ta_lb_bm"), QStringLiteral("FItemID"), QStringLiteral("t.FDeptID")}},
        {QStringLiteral("t6"), {QStringLiteral("ta_lb_zy"), QStringLiteral("FItemID"), QStringLiteral("t.FEmpID")}},
        {QStringLiteral("t7"), {QStringLiteral("tuser"), QStringLiteral("FID"), QStringLiteral("t.FBillerID")}},
        {QStringLiteral("t8"), {QStringLiteral("tuser"), QStringLiteral("FID"), QStringLiteral("t.FCheckerID")}},
        {QStringLiteral("t9"), {QStringLiteral("CK_ywlx"), QStringLiteral("FItemID"), QStringLiteral("t.xslx")}},
        {QStringLiteral("t10"), {QStringLiteral("CK_ywlx"), QStringLiteral("FItemID"), QStringLiteral("t.xsfs")}},
        {QStringLiteral("t11"), {QStringLiteral("ta_lb_ck"), QStringLiteral("FItemID"), QStringLiteral("t.ykid")}},
    };
    // Only a bare alias.column on {m} or a tN alias qualifies. "{l}.FQty" and the header's own t.*
    // columns fall back to IS NULL.
    static const QRegularExpression joined(QStringLiteral("^(\\{m\\}|t\\d+)\\.(\\w+)$"));
    const QRegularExpressionMatch match = joined.match(expression.sql);
    const auto lookup = match.hasMatch() ? lookups.constFind(match.captured(1)) : lookups.constEnd();
    if (lookup == lookups.constEnd()) {
        const QString column = render(expression, form);
        return column + (isNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
    }
    QString reference = lookup->reference;
    reference.replace(QLatin1String("{l}"), form.lineAlias);
    const QString table = lookup->table == QLatin1String("{partner}") ? Sql::checkedIdentifier(m_family.partnerTable)
                                                                      : lookup->table;
    // For t4.FName this gives "EXISTS (SELECT 1 FROM ta_lb_ck j WHERE j.FItemID = t.ckid AND
    // j.FName IS NOT NULL)". The null test is that text with NOT in front.
    const QString found = QStringLiteral("EXISTS (SELECT 1 FROM %1 j WHERE j.%2 = %3 AND j.%4 IS NOT NULL)")
                              .arg(table, lookup->key, reference, match.captured(2));
    QString test = isNull ? QStringLiteral("NOT ") + found : found;
    const bool firstLine = form.filter ? expression.firstLineInFilter : expression.firstLineOnly;
    // This mirrors render's CASE. A first-line-only column is NULL on every other line, so the IS
    // NULL test passes there too.
    if (form.firstLineOnly && firstLine) {
        test = isNull ? QStringLiteral("(%1.FEntryID <> 1 OR %2)").arg(form.lineAlias, test)
                      : QStringLiteral("(%1.FEntryID = 1 AND %2)").arg(form.lineAlias, test);
    }
    return test;
}

// Returns the summed column names in design order.
QStringList JournalStatement::summedColumns() const
{
    QStringList summed;
    for (const JournalFamily::Column &column : m_family.columns) {
        if (column.summed)
            summed << column.name;
    }
    return summed;
}

KeysetQuery::Statement JournalStatement::totals(const KeysetQuery &list) const
{
    // Sums read every line's raw value, with no first-line limit, so header columns are not in
    // play.
    const Form form{ListLine, ListMaterial, false, false};
    QStringList sums;
    for (const QString &column : summedColumns())
        sums << QStringLiteral("SUM(%1)").arg(render(*expressionOf(column), form));
    // Only the joins the conditions look at: the sums need no names.
    static const QRegularExpression aliasUse(QStringLiteral("\\b(t\\d+)\\."));
    const QString conditions = list.conditions().join(QStringLiteral(" AND "));
    QStringList aliases{QStringLiteral("t1")};
    // Collects the tN aliases the conditions name. For "t4.FName = ?" only the t4 join is added.
    // The c1, c2 and j aliases of subqueries do not match, and \d+ keeps the bare t. from
    // matching.
    for (const QRegularExpressionMatch &match : aliasUse.globalMatch(conditions))
        aliases << match.captured(1);
    QString text = QStringLiteral("SELECT %1 FROM %2").arg(sums.join(QStringLiteral(", ")), from(aliases));
    if (!conditions.isEmpty())
        text += QStringLiteral(" WHERE ") + conditions;
    // The list's bound values, in the same order as the conditions, fill the same placeholders
    // here.
    return {text, list.conditionValues()};
}
