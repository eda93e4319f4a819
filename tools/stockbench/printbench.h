#pragma once

#include <QStringList>

// `stockbench print [--engine sqlite|postgresql] [--documents N]`: N (500)
// five-line purchase receipts batch-printed through the starting template
// into one PDF, as 连打 does, beside reading their data alone. Needs a
// QGuiApplication. Returns the process exit code.
int runPrintBench(const QStringList &arguments);
