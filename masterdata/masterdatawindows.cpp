#include "masterdata/masterdatawindows.h"

#include "shell/windowregistry.h"

void registerMasterDataWindows(WindowRegistry &registry [[maybe_unused]])
{
}
