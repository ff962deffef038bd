// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace platform {
class MessageBoxes;
}

// The last guard around the whole program: an error that no step caught ends the program with a
// message under "Programmabbruch" that gives the reason, instead of a silent termination.
class ProgramAbortGuard {
public:
    // Runs the body and returns its exit code; after an escaped error, 1 once the message is shown.
    static int run(platform::MessageBoxes& boxes, const std::function<int()>& body);
};
