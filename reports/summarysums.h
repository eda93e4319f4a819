#pragma once

#include "data/decimal.h"
#include "reports/summarystatement.h"

// The running figures of a group, a period or a whole summary: summary
// lines added up, exact.
struct SummarySums
{
    Decimal quantity;
    Decimal amount;
    Decimal salesAmount;

    void add(const SummaryLine &line)
    {
        quantity += line.quantity;
        amount += line.amount;
        salesAmount += line.salesAmount;
    }
    void add(const SummarySums &other)
    {
        quantity += other.quantity;
        amount += other.amount;
        salesAmount += other.salesAmount;
    }
};
