#pragma once

class WindowRegistry;

// Master data: category trees and the master record windows that double as pickers, materials, the edit dialog, units, business types, shelves.
// Makes the windows of this subsystem known to the shell; called once by main().
void registerMasterDataWindows(WindowRegistry &registry);
