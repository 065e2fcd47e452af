#pragma once

namespace shell
{
class WindowRegistry;
}

namespace sales
{
// The sales return windows, by name.
void registerReturnWindows(shell::WindowRegistry &registry);
} // namespace sales
