#include "print/printwindows.h"

#include "shell/windowregistry.h"

void registerPrintWindows(WindowRegistry &registry [[maybe_unused]])
{
}
