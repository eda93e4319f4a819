#pragma once

class WindowRegistry;

// Registers the shell's own child windows (the navigation board).
void registerShellWindows(WindowRegistry &registry);
