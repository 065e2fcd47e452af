#pragma once
// Wires the supplier and customer windows into the shell: the two lists as
// child windows under the names the menu and the navigation screen open,
// their editors, category managers and imports as modal dialogs, and the
// two record editors as what the supplier and customer pickers' add buttons
// open.

namespace shell
{
class WindowRegistry;
}

namespace partners
{
void registerWindows(shell::WindowRegistry &registry);
}
