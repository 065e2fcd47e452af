#pragma once
// Wires the goods windows into the shell: the goods list under the name the
// menu and the navigation screen open, the goods editor, category manager
// and import as modal dialogs, and the goods editor as the goods picker's
// add editor.

namespace shell
{
class WindowRegistry;
}

namespace goods
{
void registerWindows(shell::WindowRegistry &registry);
}
