#pragma once
// How long a test waits for an event before it takes the wait for a hang:
// minutes, which a busy machine never comes near.

namespace testenv
{
constexpr int kHangMs = 2 * 60 * 1000;
} // namespace testenv
