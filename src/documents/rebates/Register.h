#pragma once

namespace shell
{
class WindowRegistry;
}

namespace rebates
{
// The rebate lists (menu and navigation screen) and their entry windows.
void registerWindows(shell::WindowRegistry &registry);
} // namespace rebates
