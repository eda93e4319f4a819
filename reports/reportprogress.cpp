/*
 * Turns a cancel request into ReportCancelled at the builder's checkpoint.
 */
#include "reports/reportprogress.h"

void ReportProgress::checkpoint() const
{
    if (isCancelled())
        throw ReportCancelled{};
}
