#pragma once

#include "data/decimal.h"
#include "reports/coderange.h"
#include "reports/reportgrouping.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// What the summary of one date range asks for.
struct SummaryRequest
{
    int kindCode = 0;
    QDate start;
    QDate end;
    CodeRange materials;
    CodeRange warehouses;
    CodeRange partners;
    int departmentId = 0;  // 0: every department
    int salespersonId = 0; // 0: every staff member
    ReportGrouping grouping;
};

// One material within one group: the signed sums of its lines.
struct SummaryLine
{
    int itemId = 0;
    QString number;
    QString name;
    QVariant groupId; // null when the lines have no such record
    QString groupName;
    QString groupNumber;
    Decimal quantity;
    Decimal amount;
    Decimal salesAmount;
    int monthKey = 0; // year × 100 + month of the accounting month (readMonths only)
};

// The lines of one kind over one date range summed per material and
// group, red documents subtracted, in one statement with bound values,
// ordered by the group's number, then the group and the material. Range
// tests at their open ends are left out. Throws DatabaseError (also for a
// grouping whose columns are no grouping columns).
class SummaryStatement
{
public:
    static QList<SummaryLine> read(const QSqlDatabase &db, const SummaryRequest &request);
    // The same sums per accounting month of kjzq from `fromKey` to `toKey`
    // (year × 100 + month), still one statement: the request's dates are
    // not used, each month's first and last day are. Ordered by month first.
    static QList<SummaryLine> readMonths(const QSqlDatabase &db, const SummaryRequest &request, int fromKey, int toKey);

private:
    static QList<SummaryLine> run(const QSqlDatabase &db, const SummaryRequest &request, const int *fromKey, const int *toKey);
};
