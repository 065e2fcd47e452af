#pragma once
// The money documents without partners' vouchers: account transfers.

namespace shell
{
class WindowRegistry;
}

namespace money
{
void registerOtherWindows(shell::WindowRegistry &registry);
}
