#pragma once

class WindowRegistry;

// Administration: users and permissions, the accounting calendar, data clear.
// Makes the windows of this subsystem known to the shell; called once by main().
void registerAdminWindows(WindowRegistry &registry);
