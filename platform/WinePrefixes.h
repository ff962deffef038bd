#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// The Wine prefixes that game managers make below a home folder: every folder directly below
// ~/Games (Lutris), ~/.local/share/bottles/bottles and its Flatpak twin (Bottles) that holds a
// system.reg, in that order and in name order within each place.
std::vector<std::filesystem::path> managedWinePrefixes(const std::filesystem::path& home);

} // namespace platform
