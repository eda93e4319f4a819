/*
 * Builds and runs one grouped SQL statement that sums stock bill lines per material and group,
 * either over a date range or per accounting month. groupExpressions turns the grouping's column
 * names into SQL expressions and joins. run then appends each filter with its bound value and
 * reads the rows into SummaryLine values with rounded sums. read and readMonths differ only in
 * whether the month keys are passed.
 */
#include "reports/summarystatement.h"

#include "data/databaseerror.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

#include <QStringList>

namespace {

// Decimal places the quantity sum and the amount sums are rounded to after reading.
constexpr int QuantityPlaces = 4;
constexpr int AmountPlaces = 2;

QString refusedGrouping()
{
    return QStringLiteral("汇总方式的设置有误，无法汇总。");
}

struct GroupExpressions
{
    QString id;
    QString name;
    QString number;
    QStringList joins;
};

// Each of the three column names must resolve, otherwise DatabaseError is thrown before any SQL is
// built. The name record is always joined as gn. The number record reuses gn when both columns
// share one join key, and gets a second join gu only otherwise.
GroupExpressions groupExpressions(const ReportGrouping &grouping)
{
    const std::optional<QString> id = ReportGrouping::idExpression(grouping.idColumn);
    const std::optional<QString> nameKey = ReportGrouping::recordJoinKey(grouping.nameColumn);
    const std::optional<QString> numberKey = ReportGrouping::recordJoinKey(grouping.numberColumn);
    if (!id || !nameKey || !numberKey)
        throw DatabaseError(refusedGrouping(), QStringLiteral("grouping %1/%2/%3")
                                                   .arg(grouping.idColumn, grouping.nameColumn, grouping.numberColumn));
    GroupExpressions expressions;
    expressions.id = *id;
    expressions.joins << QStringLiteral(" LEFT JOIN ta_Item gn ON gn.FItemID = %1").arg(*nameKey);
    QString numberAlias = QStringLiteral("gn");
    if (*numberKey != *nameKey) {
        expressions.joins << QStringLiteral(" LEFT JOIN ta_Item gu ON gu.FItemID = %1").arg(*numberKey);
        numberAlias = QStringLiteral("gu");
    }
    expressions.name = QStringLiteral("gn.") + *ReportGrouping::recordColumn(grouping.nameColumn);
    expressions.number = numberAlias + QLatin1Char('.') + *ReportGrouping::recordColumn(grouping.numberColumn);
    return expressions;
}

} // namespace

QList<SummaryLine> SummaryStatement::read(const QSqlDatabase &db, const SummaryRequest &request)
{
    return run(db, request, nullptr, nullptr);
}

QList<SummaryLine> SummaryStatement::readMonths(const QSqlDatabase &db, const SummaryRequest &request, int fromKey, int toKey)
{
    return run(db, request, &fromKey, &toKey);
}

// read passes both keys as null and readMonths passes both; month mode needs both to be set.
QList<SummaryLine> SummaryStatement::run(const QSqlDatabase &db, const SummaryRequest &request, const int *fromKey,
                                         const int *toKey)
{
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    const GroupExpressions group = groupExpressions(request.grouping);
    const bool byMonth = fromKey && toKey;
    QString from = QStringLiteral("CK_StockBill b");
    QString where;
    QVariantList values;
    // In month mode the kjzq join supplies the date limits. The WHERE keeps months whose
    // year-month key lies between the two keys, e.g. 202401 to 202403 for three months.
    if (byMonth) {
        // Each line counts in every accounting month whose days hold its date.
        const QString month = SqlDialect::yearMonth(QStringLiteral("k.KjYear"), QStringLiteral("k.yf"));
        from = QStringLiteral("kjzq k JOIN CK_StockBill b ON b.FDate >= k.Qsrq AND b.FDate <= k.czrq");
        where = QStringLiteral(" WHERE %1 >= ? AND %1 <= ? AND b.FTranType = ?").arg(month);
        values << *fromKey << *toKey << request.kindCode;
    } else {
        where = QStringLiteral(" WHERE b.FTranType = ? AND b.FDate >= ? AND b.FDate <= ?");
        // Bound values follow the placeholders in order: kind, first date, last date.
        values << request.kindCode << request.start << request.end;
    }
    QString joins = group.joins.join(QString());
    // An open range adds neither a join nor a test. Materials reuse the m join already made for
    // the material columns, so their key is empty. Partners and warehouses join ta_Item on the
    // bill's supplier or warehouse id. Both bounds are bound in lower case against the dialect's
    // code key of FNumber.
    const auto range = [&](const CodeRange &codes, const QString &alias, const QString &key) {
        if (codes.isOpen())
            return;
        if (!key.isEmpty())
            joins += QStringLiteral(" LEFT JOIN ta_Item %1 ON %1.FItemID = %2").arg(alias, key);
        const QString code = dialect.codeKey(alias + QStringLiteral(".FNumber"));
        where += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(code);
        values << codes.from.toLower() << codes.to.toLower();
    };
    range(request.materials, QStringLiteral("m"), QString());
    range(request.partners, QStringLiteral("p"), QStringLiteral("b.FSupplyID"));
    range(request.warehouses, QStringLiteral("w"), QStringLiteral("b.ckid"));
    // Zero means no department filter, and below no salesperson filter.
    if (request.departmentId != 0) {
        where += QStringLiteral(" AND b.FDeptID = ?");
        values << request.departmentId;
    }
    if (request.salespersonId != 0) {
        where += QStringLiteral(" AND b.FEmpID = ?");
        values << request.salespersonId;
    }
    // In month mode the year and month lead both the select list and the ordering.
    const QString monthColumns = byMonth ? QStringLiteral("k.KjYear, k.yf, ") : QString();
    // Grouped by the keys it is ordered by, so PostgreSQL sorts once and sums in order.
    const QString orderKeys = QStringLiteral("%1%2, %3, %4, e.FItemID")
                                  .arg(monthColumns, dialect.codeKey(QStringLiteral("COALESCE(%1, '')").arg(group.number)), group.id,
                                       dialect.codeKey(QStringLiteral("m.FNumber")));
    // SQLite adds in binary floating point: the sums are rounded to their
    // places as they are read (four for quantities, two for amounts).
    const QString statement =
        QStringLiteral("SELECT %1e.FItemID AS fitemid, m.FNumber AS fnumber, m.FName AS fname, %2 AS groupid, %3 AS groupname, "
                       "%4 AS groupnumber, SUM(e.FQty * b.FROB) AS fqty, SUM(e.FAmount * b.FROB) AS famount, "
                       "SUM(e.xsamount * b.FROB) AS xsamount "
                       "FROM %5 JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                       "LEFT JOIN ta_Item m ON m.FItemID = e.FItemID")
            .arg(monthColumns, group.id, group.name, group.number, from)
        + joins + where
        + QStringLiteral(" GROUP BY %1, m.FNumber, m.FName, %2, %3 ORDER BY %1").arg(orderKeys, group.name, group.number);
    // The two month columns shift every later column index by two.
    const int first = byMonth ? 2 : 0;
    const Sql::Rows rows = Sql::rows(db, statement, values);
    QList<SummaryLine> lines;
    lines.reserve(rows.size());
    for (const Sql::Row &row : rows) {
        SummaryLine line;
        if (byMonth)
            line.monthKey = SqlDialect::monthKey(int(row.value(0).toLongLong()), int(row.value(1).toLongLong()));
        line.itemId = int(row.value(first).toLongLong());
        line.number = row.value(first + 1).toString();
        line.name = row.value(first + 2).toString();
        // A group that the LEFT JOIN could not find stays null, so it is not confused with id 0.
        line.groupId = row.value(first + 3).isNull() ? QVariant() : QVariant(row.value(first + 3).toLongLong());
        line.groupName = row.value(first + 4).toString();
        line.groupNumber = row.value(first + 5).toString();
        // A null sum reads as zero before rounding.
        line.quantity = row.decimalOrZeroAt(first + 6).rounded(QuantityPlaces);
        line.amount = row.decimalOrZeroAt(first + 7).rounded(AmountPlaces);
        line.salesAmount = row.decimalOrZeroAt(first + 8).rounded(AmountPlaces);
        lines << line;
    }
    return lines;
}
