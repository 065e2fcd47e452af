#pragma once
// The ends a desktop asks of a program by a signal: SIGTERM (logout,
// shutdown), SIGHUP (the session or terminal gone) and SIGINT (Ctrl+C).

#include <functional>

class QObject;

namespace jxc::ending
{
// From now on each of those signals runs `asked` (with the signal's number)
// on the thread of `context`'s event loop, once the loop runs, instead of
// ending the process where it stands. The handler itself only writes a
// byte to a pipe, which the loop reads.
void whenAskedToEnd(QObject *context, std::function<void(int signal)> asked);
// Whether one of those signals came and waits for the loop: work that holds
// the loop up (a start waiting for another's takeover) gives up for it.
bool endAsked();
} // namespace jxc::ending
