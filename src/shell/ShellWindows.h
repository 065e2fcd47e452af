#pragma once
// Registers the shell's own windows: the navigation screen, the overdue
// reminder, the about box and the sample-picture window.

namespace shell
{
class WindowRegistry;
void registerWindows(WindowRegistry &registry);
} // namespace shell
