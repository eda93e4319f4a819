#pragma once

class WindowRegistry;

// The statistics criteria Tbbcx and the statistics report Tzxbb.
void registerStatisticsWindows(WindowRegistry &registry);
