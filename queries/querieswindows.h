#pragma once

class WindowRegistry;

// Queries: document journal lists, the stock query with its rebuild, the query criteria dialogs.
// Makes the windows of this subsystem known to the shell; called once by main().
void registerQueriesWindows(WindowRegistry &registry);
