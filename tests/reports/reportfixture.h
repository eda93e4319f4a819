#pragma once

#include "data/sqlexec.h"
#include "reports/documentreportrequest.h"
#include "reports/reportgrid.h"
#include "reports/reportgridmodel.h"
#include "tests/support/builders.h"

#include <QDate>
#include <QStringList>

// The company the report tests read:
//
//   accounting months 2010.10 … 2011.3, each from the 26th to the 25th
//   materials 01 五金: 01.001 螺丝, 01.002 螺母; 02 化工: 02.001 胶水
//   purchase receipts (WIN…) into 01 原料仓:
//     1  2010-10-20  甲公司  螺丝  1 @ 1.00            (month 2010.10)
//     2  2010-11-01  甲公司  螺丝 20 @ 5.00 = 100.00   (2010.11)
//     3  2010-11-10  甲公司  螺丝 10 @ 5.00, red       (2010.11)
//     4  2010-12-05  乙公司  螺母  4 @ 2.50, 胶水 3 @ 3.33   (2010.12)
//     5  2011-02-01  甲公司  胶水  1 @ 10.00           (2011.2)
//     6  2011-03-01  甲公司  胶水  5 @ 2.00            (2011.3)
//     7  2011-03-02  甲公司  胶水  5 @ 3.00, red       (2011.3)
//   a sales issue (XOUT…) from 01 原料仓 to 丙商店 on 2010-11-15:
//     螺丝 2 at cost 5.00, sold at 8.00
struct ReportCompany
{
    Builders::Record screw, nut, glue, store, supplierA, supplierB, customer, sales;

    explicit ReportCompany(const QSqlDatabase &db)
    {
        Sql::exec(db, QStringLiteral("DELETE FROM kjzq"));
        for (int index = 0; index < 6; ++index) {
            const QDate first = QDate(2010, 9, 26).addMonths(index);
            const QDate month = QDate(2010, 10, 1).addMonths(index);
            Sql::exec(db, QStringLiteral("INSERT INTO kjzq (KjYear, yf, Qsrq, czrq) VALUES (?, ?, ?, ?)"),
                      {month.year(), month.month(), first, first.addMonths(1).addDays(-1)});
        }
        Builders make(db);
        make.group(Builders::MasterClass::Material, QStringLiteral("01"), QStringLiteral("五金"));
        make.group(Builders::MasterClass::Material, QStringLiteral("02"), QStringLiteral("化工"));
        screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝"), .unit = QStringLiteral("个")});
        nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母"), .unit = QStringLiteral("个")});
        glue = make.material(QStringLiteral("02.001"), {.name = QStringLiteral("胶水"), .unit = QStringLiteral("瓶")});
        store = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
        supplierA = make.supplier(QStringLiteral("01"), {.name = QStringLiteral("甲公司")});
        supplierB = make.supplier(QStringLiteral("02"), {.name = QStringLiteral("乙公司")});
        customer = make.customer(QStringLiteral("01"), {.name = QStringLiteral("丙商店")});
        sales = make.staff(QStringLiteral("01"), {.name = QStringLiteral("张三")});
        const auto receipt = [&](int y, int m, int d, int partner) {
            return make.receipt(QDate(y, m, d)).warehouse(store).partner(partner);
        };
        receipt(2010, 10, 20, supplierA).line(screw, QStringLiteral("1"), QStringLiteral("1.00")).save();
        receipt(2010, 11, 1, supplierA).line(screw, QStringLiteral("20"), QStringLiteral("5.00")).save();
        receipt(2010, 11, 10, supplierA).line(screw, QStringLiteral("10"), QStringLiteral("5.00")).red().save();
        receipt(2010, 12, 5, supplierB)
            .line(nut, QStringLiteral("4"), QStringLiteral("2.50"))
            .line(glue, QStringLiteral("3"), QStringLiteral("3.33"))
            .save();
        receipt(2011, 2, 1, supplierA).line(glue, QStringLiteral("1"), QStringLiteral("10.00")).save();
        receipt(2011, 3, 1, supplierA).line(glue, QStringLiteral("5"), QStringLiteral("2.00")).save();
        receipt(2011, 3, 2, supplierA).line(glue, QStringLiteral("5"), QStringLiteral("3.00")).red().save();
        make.issue(DocumentBuilder::SalesIssue, QDate(2010, 11, 15))
            .warehouse(store)
            .partner(customer)
            .staff(sales)
            .line({.item = screw, .quantity = QStringLiteral("2"), .price = QStringLiteral("5.00"),
                   .sellingPrice = QStringLiteral("8.00")})
            .save();
    }
};

// A request over accounting months or dates for one kind.
inline DocumentReportRequest monthsOf(int kind, int fromYear, int fromMonth, int toYear, int toMonth)
{
    DocumentReportRequest request;
    request.kindCode = kind;
    request.mode = DocumentReportRequest::Mode::Months;
    request.startYear = fromYear;
    request.startMonth = fromMonth;
    request.endYear = toYear;
    request.endMonth = toMonth;
    return request;
}

inline DocumentReportRequest datesOf(int kind, const QDate &from, const QDate &to)
{
    DocumentReportRequest request;
    request.kindCode = kind;
    request.mode = DocumentReportRequest::Mode::Dates;
    request.startDate = from;
    request.endDate = to;
    return request;
}

// Grouping by the material's group, as CK_hzfs row 1 of purchase receipts says.
inline ReportGrouping byMaterialGroup()
{
    return ReportGrouping{QStringLiteral("FParentID"), QStringLiteral("wlfname"), QStringLiteral("wlfnumber"),
                          QStringLiteral("物料类别")};
}

// The rows as a clerk reads them: the kind (D, S, T or G) and the shown
// texts of the given columns, joined by "|".
inline QStringList shownRows(const ReportGrid &grid, const QList<int> &columns)
{
    static const char kinds[] = {'D', 'S', 'T', 'G'};
    QStringList rows;
    for (const ReportRow &row : grid.rows) {
        QStringList cells;
        for (const int column : columns)
            cells << ReportGridModel::displayText(row.cell(column), grid.columns.at(column).format);
        rows << QString(QLatin1Char(kinds[int(row.kind)])) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
    }
    return rows;
}
