#include "documents/documentswindows.h"

#include "shell/windowregistry.h"

void registerDocumentsWindows(WindowRegistry &registry [[maybe_unused]])
{
}
