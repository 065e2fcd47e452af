#pragma once

namespace shell {
class WindowRegistry;
}

namespace openings {
// The four opening-balance lists and the partner debt query.
void registerWindows(shell::WindowRegistry &registry);
} // namespace openings
