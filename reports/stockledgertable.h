#pragma once

#include "reports/reportgrid.h"
#include "reports/stockledgerbuilder.h"

#include <QList>

// Lays the stock ledger out as a grid of 16 columns under two header rows
// (收入, 发出 and 结存 each over 数量, 单价, 金额). "期  初", "本期", "累计" and
// "合计" stand in the date column; a zero figure is an empty cell. When the
// ledger holds several materials, each block's opening row names its
// material in 摘要. Each line keeps its kind and document id out of sight.
class StockLedgerTable
{
public:
    enum Key { TranTypeKey = 0, InterIdKey = 1 };

    static ReportGrid grid(const QList<LedgerRow> &rows);
};
