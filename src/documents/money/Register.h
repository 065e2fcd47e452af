#pragma once

namespace shell
{
class WindowRegistry;
}

namespace money
{
// The payment and receipt voucher windows, by name.
void registerWindows(shell::WindowRegistry &registry);
} // namespace money
