#pragma once

#include <QStringList>

// stockbench price [--engine sqlite|postgresql] [--lines N]
//
// Times the price engine's moving weighted average suggestion
// (PriceEngine::getprice on a kind priced by costing method) for 200
// materials and warehouses of a scratch company of N document lines
// (1,000,000 unless told), beside the bare query: the three sums over
// receipts and issues, transfers in and transfers out, written plainly.
// Prints both per suggestion and as its last line "ratio R", the larger
// ratio of the engines measured. Returns the process exit code.
int runPriceBench(const QStringList &arguments);
