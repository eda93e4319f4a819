#include "reports/reportswindows.h"

#include "shell/windowregistry.h"

void registerReportsWindows(WindowRegistry &registry [[maybe_unused]])
{
}
