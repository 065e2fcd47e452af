#pragma once
namespace shell {
class WindowRegistry;
}

namespace app {
// Each area registers its windows; the menu and the navigation screen open
// only what is registered.
void registerAllWindows(shell::WindowRegistry &registry);
} // namespace app
