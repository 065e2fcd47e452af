#pragma once

namespace shell
{
class WindowRegistry;
}

namespace stock
{
// The goods assembly windows, by name.
void registerAssemblyWindows(shell::WindowRegistry &registry);
} // namespace stock
