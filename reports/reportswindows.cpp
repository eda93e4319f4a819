#include "reports/reportswindows.h"

#include "reports/statisticswindows.h"
#include "shell/windowregistry.h"

void registerReportsWindows(WindowRegistry &registry)
{
    registerStatisticsWindows(registry);
}
