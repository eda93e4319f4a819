#include "queries/querieswindows.h"

#include "shell/windowregistry.h"

void registerQueriesWindows(WindowRegistry &registry [[maybe_unused]])
{
}
