/*
 * Builds and runs the one SELECT behind the detail report. read binds a date range; readMonths
 * passes no dates, so run joins the accounting calendar and filters by month keys instead. run
 * builds the FROM text, the WHERE text and the bound values side by side, so each placeholder gets
 * its value in the order it appears. It then maps each result row into a DetailLine by column
 * position. In month mode the calendar's year and month come back as two extra columns and become
 * the line's monthKey.
 */
#include "reports/detailstatement.h"

#include "data/databaseerror.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"

QList<DetailLine> DetailStatement::read(const QSqlDatabase &db, const DocumentReportRequest &request, const QDate &start,
                                        const QDate &end)
{
    return run(db, request, &start, &end);
}

QList<DetailLine> DetailStatement::readMonths(const QSqlDatabase &db, const DocumentReportRequest &request)
{
    // Null dates select month mode, and the request's start and end year and month then give the
    // range.
    return run(db, request, nullptr, nullptr);
}

QList<DetailLine> DetailStatement::run(const QSqlDatabase &db, const DocumentReportRequest &request, const QDate *start,
                                       const QDate *end)
{
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    // Either pointer being null means month mode. read always passes both pointers; readMonths
    // passes neither.
    const bool byMonth = !start || !end;
    QString from = QStringLiteral("CK_StockBill b");
    QString where;
    QVariantList values;
    if (byMonth) {
        const QString month = SqlDialect::yearMonth(QStringLiteral("k.KjYear"), QStringLiteral("k.yf"));
        // Each document header is joined to every calendar row whose first and last day enclose
        // its date, which is how one line can appear under more than one month.
        from = QStringLiteral("kjzq k JOIN CK_StockBill b ON b.FDate >= k.Qsrq AND b.FDate <= k.czrq");
        where = QStringLiteral(" WHERE %1 >= ? AND %1 <= ? AND b.FTranType = ?").arg(month);
        // Three values for the three placeholders just written, in the same order: the start month
        // key, the end month key, then the kind.
        values << SqlDialect::monthKey(request.startYear, request.startMonth) << SqlDialect::monthKey(request.endYear, request.endMonth)
               << request.kindCode;
    } else {
        where = QStringLiteral(" WHERE b.FTranType = ? AND b.FDate >= ? AND b.FDate <= ?");
        // The values follow the placeholder order of the WHERE text above: kind, then start date,
        // then end date.
        values << request.kindCode << *start << *end;
    }
    // Adds an inclusive range on the alias's FNumber through the dialect's code key and binds both
    // bounds lowercased. It captures where and values by reference, so the text and the values
    // grow together.
    const auto range = [&](const CodeRange &codes, const QString &alias) {
        const QString code = dialect.codeKey(alias + QStringLiteral(".FNumber"));
        where += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(code);
        values << codes.from.toLower() << codes.to.toLower();
    };
    // m is a LEFT JOIN, so a line with no material row has a NULL code, fails both comparisons and
    // drops out.
    range(request.materials, QStringLiteral("m"));
    if (!request.warehouses.isOpen())
        range(request.warehouses, QStringLiteral("w"));
    if (!request.partners.isOpen())
        range(request.partners, QStringLiteral("p"));
    if (request.departmentId != 0) {
        where += QStringLiteral(" AND b.FDeptID = ?");
        values << request.departmentId;
    }
    if (request.salespersonId != 0) {
        where += QStringLiteral(" AND b.FEmpID = ?");
        values << request.salespersonId;
    }
    // A drill-down group. The column must map to a known id expression; otherwise DatabaseError is
    // thrown with the column name attached.
    if (!request.groupColumn.isEmpty()) {
        const std::optional<QString> group = ReportGrouping::idExpression(request.groupColumn);
        if (!group)
            throw DatabaseError(QStringLiteral("汇总方式的设置有误，无法查看明细。"), request.groupColumn);
        // A null group id selects the lines with no group, which `= ?` could never match.
        if (request.groupId.isNull()) {
            where += QStringLiteral(" AND %1 IS NULL").arg(*group);
        } else {
            where += QStringLiteral(" AND %1 = ?").arg(*group);
            values << request.groupId.toLongLong();
        }
    }
    // %1 adds the calendar's year and month only in month mode. Columns 0 to 17 are therefore the
    // same in both modes, while 18 and 19 exist only by month. ORDER BY likewise puts the month
    // first in that mode.
    const QString statement = QStringLiteral(
        "SELECT b.FInterID, b.FTranType, b.FBillNo, b.FDate, b.FNote, b.FROB, m.FNumber, m.FName, wl.fdw, wl.fgg, "
        "p.FName AS partnername, w.FName AS warehousename, y.FName AS issuingname, "
        "e.FQty, e.FPrice, e.FAmount, e.xsprice, e.xsamount%1 "
        "FROM %2 JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
        "LEFT JOIN ta_Item m ON m.FItemID = e.FItemID "
        "LEFT JOIN ta_lb_wl wl ON wl.FItemID = e.FItemID "
        "LEFT JOIN ta_Item p ON p.FItemID = b.FSupplyID "
        "LEFT JOIN ta_Item w ON w.FItemID = b.ckid "
        "LEFT JOIN ta_Item y ON y.FItemID = b.ykid")
                                  .arg(byMonth ? QStringLiteral(", k.KjYear, k.yf") : QString(), from)
        + where + QStringLiteral(" ORDER BY %1b.FDate, b.FInterID, e.FEntryID").arg(byMonth ? QStringLiteral("k.KjYear, k.yf, ") : QString());
    // Values are bound by position, in the order they were appended above.
    const Sql::Rows rows = Sql::rows(db, statement, values);
    QList<DetailLine> lines;
    lines.reserve(rows.size());
    for (const Sql::Row &row : rows) {
        DetailLine line;
        line.documentId = int(row.value(0).toLongLong());
        line.kindCode = int(row.value(1).toLongLong());
        line.billNo = row.value(2).toString();
        // The date is read by column name; every other column is read by position.
        line.date = row.date(QStringLiteral("FDate"));
        line.note = row.value(4).toString();
        line.rob = int(row.value(5).toLongLong());
        line.materialNumber = row.value(6).toString();
        line.materialName = row.value(7).toString();
        line.unit = row.value(8).toString();
        line.sizeAndModel = row.value(9).toString();
        line.partnerName = row.value(10).toString();
        line.warehouseName = row.value(11).toString();
        line.issuingWarehouseName = row.value(12).toString();
        line.quantity = Decimal::fromSql(row.value(13));
        line.price = Decimal::fromSql(row.value(14));
        line.amount = Decimal::fromSql(row.value(15));
        line.salesPrice = Decimal::fromSql(row.value(16));
        line.salesAmount = Decimal::fromSql(row.value(17));
        if (byMonth)
            line.monthKey = SqlDialect::monthKey(int(row.value(18).toLongLong()), int(row.value(19).toLongLong()));
        lines << line;
    }
    return lines;
}
