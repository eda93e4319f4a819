#pragma once

#include <QStringList>

// `stockbench journal [--engine sqlite|postgresql]`: the journal lists over
// 1,000,000 document lines on each engine (both when no engine is named):
// the first screen of the list's model, the full count, the jump to the
// last row and the footer's sums, for the lists a clerk asks for most.
// Returns the process exit code.
int runJournalBench(const QStringList &arguments);
