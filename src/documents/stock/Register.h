#pragma once

namespace shell
{
class WindowRegistry;
}

namespace stock
{
// The stock document windows, by name.
void registerWindows(shell::WindowRegistry &registry);
} // namespace stock
