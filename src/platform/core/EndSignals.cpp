/*
 * Carries a signal from its handler into the Qt event loop: the handler writes the signal's number
 * as one byte to a pipe, and a socket notifier reads it and runs the callback.
 */
#include "platform/core/EndSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace jxc::ending
{
namespace
{
int pipeEnds[2] = {-1, -1};

// Only what a signal handler may call: write(2), errno kept as it was.
void onSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}
} // namespace

void whenAskedToEnd(QObject *context, std::function<void(int signal)> asked)
{
    // The pipe has to exist before the handlers are installed, as onSignal writes to it. If it
    // cannot be made, the signals keep their previous action.
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [asked = std::move(asked)] {
        unsigned char byte = 0;
        // Empties the pipe, one callback per byte; being non-blocking, read fails once nothing is
        // left and ends the loop.
        while (::read(pipeEnds[0], &byte, 1) == 1)
            asked(int(byte));
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

bool endAsked()
{
    if (pipeEnds[0] < 0)
        return false;
    // A timeout of 0 returns at once, and the byte stays in the pipe for the notifier.
    pollfd pending{pipeEnds[0], POLLIN, 0};
    return ::poll(&pending, 1, 0) == 1 && (pending.revents & POLLIN) != 0;
}
} // namespace jxc::ending
