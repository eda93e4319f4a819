#pragma once

#include "reports/coderange.h"
#include "reports/reportgrouping.h"

#include <QDate>
#include <QString>
#include <QVariant>

// What a criteria dialog of the document detail and summary reports hands
// its report window: the kind, a date range or a range of accounting
// months, the code ranges, department and salesperson, and for the summary
// its grouping and display flags.
struct DocumentReportRequest
{
    enum class Mode { Dates, Months };

    int kindCode = 0;
    QString kindName; // "采购入库"
    Mode mode = Mode::Dates;
    QDate startDate;
    QDate endDate;
    int startYear = 0;
    int startMonth = 0;
    int endYear = 0;
    int endMonth = 0;
    CodeRange materials;
    CodeRange warehouses;
    CodeRange partners;
    int departmentId = 0;
    int salespersonId = 0;

    // Detail only: the lines of one group, from a summary's drill-down
    // (the grouping's id column and the group's id; no column: every line).
    QString groupColumn;
    QVariant groupId;

    // Summary only.
    ReportGrouping grouping;
    bool showDetails = true;
    bool showSubtotals = true;
};
