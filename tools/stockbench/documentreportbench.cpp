#include "tools/stockbench/reportbench.h"

QList<ReportBenchCase> documentReportCases()
{
    return {};
}
