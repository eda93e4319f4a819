#pragma once

class WindowRegistry;

// Stock documents: price settings and engine, the document window family with its line grid and save path, one module per kind.
// Makes the windows of this subsystem known to the shell; called once by main().
void registerDocumentsWindows(WindowRegistry &registry);
