#pragma once

class WindowRegistry;

// Reports: detail and summary reports, the receipt and issue report, statistics, the stock ledger.
// Makes the windows of this subsystem known to the shell; called once by main().
void registerReportsWindows(WindowRegistry &registry);
