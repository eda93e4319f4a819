#include "bom/bomwindows.h"

#include "shell/windowregistry.h"

void registerBomWindows(WindowRegistry &registry [[maybe_unused]])
{
}
