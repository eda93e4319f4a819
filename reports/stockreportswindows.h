#pragma once

class WindowRegistry;

// The receipt and issue report, the stock ledger and their criteria dialogs.
void registerStockReportWindows(WindowRegistry &registry);
