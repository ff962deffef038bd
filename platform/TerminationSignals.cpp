// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

volatile std::sig_atomic_t receivedSignal = 0;
int wakeUp[2] = {-1, -1};

// Async-signal-safe: a flag and one byte into a non-blocking pipe.
extern "C" void noteSignal(int signalNumber)
{
    const int savedErrno = errno;
    if (receivedSignal == 0)
        receivedSignal = signalNumber;
    if (wakeUp[1] >= 0)
        [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], "!", 1);
    errno = savedErrno;
}

void installHandlers()
{
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // A file operation that the signal interrupts goes on; the second signal ends the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

int TerminationSignals::install()
{
    if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeUp[0] = -1;
        wakeUp[1] = -1;
    }
    static const bool installed = [] {
        installHandlers();
        return true;
    }();
    (void)installed;
    return wakeUp[0];
}

int TerminationSignals::received()
{
    return receivedSignal;
}

void TerminationSignals::drain()
{
    char buffer[64];
    while (wakeUp[0] >= 0 && ::read(wakeUp[0], buffer, sizeof buffer) > 0) {
    }
}

void TerminationSignals::reset()
{
    drain();
    receivedSignal = 0;
    installHandlers();
}

} // namespace platform
