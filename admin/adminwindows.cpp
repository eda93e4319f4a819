#include "admin/adminwindows.h"

#include "shell/windowregistry.h"

void registerAdminWindows(WindowRegistry &registry [[maybe_unused]])
{
}
