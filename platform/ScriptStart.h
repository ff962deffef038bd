// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace platform {

// Starts the shell script with /bin/sh in a process of its own: its own session, detached from
// this program (which may end at once), no terminal, stdin, stdout and stderr on /dev/null, the
// root folder as its working folder. The path goes to the shell as one argument, never through a
// command line. False when the script is not a file or the shell could not be started.
bool startDetachedScript(const std::filesystem::path& script);

} // namespace platform
