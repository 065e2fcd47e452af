/*
 * Declares the recycling module's function that takes the shell's window registry.
 */
#pragma once

namespace shell
{
class WindowRegistry;
}

namespace recycling
{
void registerWindows(shell::WindowRegistry &registry);
}
