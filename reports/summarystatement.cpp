#include "reports/summarystatement.h"

#include "data/databaseerror.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

#include <QStringList>

namespace {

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
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    const GroupExpressions group = groupExpressions(request.grouping);
    QString joins = group.joins.join(QString());
    QString where = QStringLiteral(" WHERE b.FTranType = ? AND b.FDate >= ? AND b.FDate <= ?");
    QVariantList values{request.kindCode, request.start, request.end};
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
    if (request.departmentId != 0) {
        where += QStringLiteral(" AND b.FDeptID = ?");
        values << request.departmentId;
    }
    if (request.salespersonId != 0) {
        where += QStringLiteral(" AND b.FEmpID = ?");
        values << request.salespersonId;
    }
    const QString groupColumns = QStringLiteral("%1, %2, %3").arg(group.id, group.name, group.number);
    // Sums are rounded to their columns' places: SQLite adds in binary floating point.
    const QString statement =
        QStringLiteral("SELECT e.FItemID AS fitemid, m.FNumber AS fnumber, m.FName AS fname, %1 AS groupid, %2 AS groupname, "
                       "%3 AS groupnumber, ROUND(SUM(e.FQty * b.FROB), 10) AS fqty, ROUND(SUM(e.FAmount * b.FROB), 2) AS famount, "
                       "ROUND(SUM(e.xsamount * b.FROB), 2) AS xsamount "
                       "FROM CK_StockBill b JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                       "LEFT JOIN ta_Item m ON m.FItemID = e.FItemID")
            .arg(group.id, group.name, group.number)
        + joins + where
        + QStringLiteral(" GROUP BY e.FItemID, m.FNumber, m.FName, %1 ORDER BY %2, %3, %4, e.FItemID")
              .arg(groupColumns, dialect.codeKey(QStringLiteral("COALESCE(%1, '')").arg(group.number)), group.id,
                   dialect.codeKey(QStringLiteral("m.FNumber")));
    const Sql::Rows rows = Sql::rows(db, statement, values);
    QList<SummaryLine> lines;
    lines.reserve(rows.size());
    for (const Sql::Row &row : rows) {
        SummaryLine line;
        line.itemId = int(row.value(0).toLongLong());
        line.number = row.value(1).toString();
        line.name = row.value(2).toString();
        line.groupId = row.value(3).isNull() ? QVariant() : QVariant(row.value(3).toLongLong());
        line.groupName = row.value(4).toString();
        line.groupNumber = row.value(5).toString();
        line.quantity = Decimal::fromSql(row.value(6)).value_or(Decimal());
        line.amount = Decimal::fromSql(row.value(7)).value_or(Decimal());
        line.salesAmount = Decimal::fromSql(row.value(8)).value_or(Decimal());
        lines << line;
    }
    return lines;
}
