#pragma once

namespace shell
{
class WindowRegistry;
}

namespace sales
{
// The sales document windows, by name.
void registerWindows(shell::WindowRegistry &registry);
} // namespace sales
