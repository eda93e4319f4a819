#pragma once

class WindowRegistry;

// Bills of material: product series, component trees, chosen components.
// Makes the windows of this subsystem known to the shell; called once by main().
void registerBomWindows(WindowRegistry &registry);
