#pragma once

#include <QStringList>

// stockbench rebuild [--engine sqlite|postgresql] [--lines N]
//
// Times StockLedger::rebuild() on a scratch company of N document lines
// (1,000,000 unless told; both engines unless one is named) against the bare
// INSERT … SELECT … GROUP BY it wraps, run alone into an empty balance
// table. Prints both, the ratio per engine, and as its last line
// "ratio R", the largest ratio measured. `arguments` are those after
// "rebuild"; a leading program path and "rebuild" itself are skipped.
// Returns the process exit code: 0, 1 when the database failed, 2 for a
// wrong argument.
int runRebuildBench(const QStringList &arguments);
