#pragma once
// Wires every report window into the shell under the name the menu and the
// navigation screen open.

namespace shell
{
class WindowRegistry;
}

namespace reports
{
void registerWindows(shell::WindowRegistry &registry);
}
