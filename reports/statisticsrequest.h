#pragma once

#include "reports/coderange.h"
#include "reports/reportgrouping.h"

#include <QDate>
#include <QString>

// What the statistics criteria dialog hands the statistics report: one kind
// over a date range, grouped the way a CK_hzfs method says, for one
// material or one supplier or all.
struct StatisticsRequest
{
    QString title;      // "货物销售表"
    QString groupTitle; // "货物类"
    int kindCode = 0;
    QDate startDate;
    QDate endDate;
    CodeRange materials;
    CodeRange partners;
    ReportGrouping grouping;
    bool showDetails = true;
    bool showSubtotals = true;
};
