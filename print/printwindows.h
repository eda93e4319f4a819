#pragma once

class WindowRegistry;

// Printing: print templates per document kind, preview and print of documents and grids.
// Makes the windows of this subsystem known to the shell; called once by main().
void registerPrintWindows(WindowRegistry &registry);
