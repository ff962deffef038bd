// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Wine prefix that holds the game: $WINEPREFIX, else ~/.wine.
std::filesystem::path winePrefix();

// A text value of a key under HKEY_LOCAL_MACHINE, read from the prefix's system.reg (where Wine
// keeps that hive). `keyPath` is relative to HKEY_LOCAL_MACHINE with single backslashes, e.g.
// "SOFTWARE\\Microsoft\\Windows"; key and value names match without regard to case, as in
// Windows. `valueName` "" is the key's default value. The text comes back as UTF-8. Nothing when
// the file, the key or the value is missing or the value is not text; never throws.
std::optional<std::string> readMachineValue(const std::filesystem::path& prefix, std::string_view keyPath,
                                            std::string_view valueName);

// The same value looked for in several keys in one reading of the file: the value of the first
// key in `keyPaths` that holds it non-empty; else an empty value where one was found; else nothing.
std::optional<std::string> firstMachineValue(const std::filesystem::path& prefix,
                                             const std::vector<std::string_view>& keyPaths,
                                             std::string_view valueName);

// A Windows path of the prefix as a path of this system: the drive through the prefix's
// dosdevices/ link (drive C: through drive_c/ where there is none), backslashes as '/', the
// remaining names matched case-blind like Windows does, a trailing separator kept. A path without
// a drive letter only has its separators changed.
std::filesystem::path windowsToUnixPath(const std::filesystem::path& prefix, std::string_view windowsPath);

} // namespace platform
