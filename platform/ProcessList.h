// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether a running process has the executable name, compared in upper case with the base name
// or the whole name of what the process reports: its `comm`, the target of its `exe` link and
// its argv[0]. Under Wine the game's process has argv[0] "C:\...\age3.exe", so both '/' and '\'
// separate names. A process that is a loader (wine, wine64, their preloaders, Proton and its
// steam.exe) also counts by the program it starts: the first word after the loaders, their
// options and Proton's verbs. `procRoot` is there for tests.
bool isProcessRunning(std::string_view executableName, const std::filesystem::path& procRoot = "/proc");
// The same for several names in one look at the processes: the index of a name that runs (the
// first process found decides); nothing when none does.
std::optional<std::size_t> firstRunningProcess(const std::vector<std::string>& executableNames,
                                               const std::filesystem::path& procRoot = "/proc");

} // namespace platform
