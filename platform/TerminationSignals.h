// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// SIGTERM and SIGINT end the program between two steps, never inside one: the handler only notes
// the signal and makes a pipe readable; the program looks at it when the step in progress is
// done (a save writes all its files, and no temporary file is left behind). A second signal of
// the same kind ends the program at once, as the default does.
class TerminationSignals {
public:
    // Installs the handlers (once per process; later calls change nothing). Returns the read end
    // of the pipe that becomes readable when a signal came; -1 when no pipe could be made.
    static int install();
    // The signal that came (SIGTERM or SIGINT), or 0.
    static int received();
    // Empties the pipe after the program has seen a signal (so that a poll does not spin).
    static void drain();
    // For tests: forgets a received signal and installs the handlers again.
    static void reset();
};

} // namespace platform
