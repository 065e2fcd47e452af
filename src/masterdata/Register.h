#pragma once
// Wires the warehouse, employee and account windows into the shell: the
// three lists as child windows under the names the menu and the navigation
// screen open, and the three editors as modal dialogs.

namespace shell
{
class WindowRegistry;
}

namespace masterdata
{
void registerWindows(shell::WindowRegistry &registry);
}
