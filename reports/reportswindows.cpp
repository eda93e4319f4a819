#include "reports/reportswindows.h"

#include "reports/stockreportswindows.h"
#include "shell/windowregistry.h"

void registerReportsWindows(WindowRegistry &registry)
{
    registerStockReportWindows(registry);
}
