#pragma once

#include "reports/stockmovementrequest.h"

#include <QString>

// What a criteria dialog hands the receipt and issue report or the stock
// ledger: the request and the texts of the report's header.
struct MovementReportCriteria
{
    enum ReportType { Movements = 0, Receipts = 1, Issues = 2 };

    StockMovementRequest request;
    int reportType = Movements;
    QString reportName;    // "商品物料收发报表", ...
    QString warehouseText; // the warehouse box's text, "全部仓库" for every one
    QString rangeText;     // " 日期：…至…     " or " 年月：…"
    QString actualDates;   // month mode: the calendar's dates; empty otherwise
};
