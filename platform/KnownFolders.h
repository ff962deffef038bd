// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace platform {

// The user's home folder: $HOME, else the password database's entry.
std::filesystem::path homeFolder();

// Where programs keep their settings: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config.
std::filesystem::path configFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR of user-dirs.dirs in $XDG_CONFIG_HOME (else
// ~/.config), with $HOME expanded; ~/Documents when that names none.
std::filesystem::path documentsFolder();

} // namespace platform
