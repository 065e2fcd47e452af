#pragma once

namespace shell
{
class WindowRegistry;
}

namespace purchase
{
// The purchase document windows, by name.
void registerWindows(shell::WindowRegistry &registry);
} // namespace purchase
