#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// The Wine prefixes that game managers make for a home folder, each once however many ways lead
// to it: the prefixes Lutris's games configuration names (native, then Flatpak), the folders
// directly below ~/Games and one level deeper (Lutris), those below
// ~/.local/share/bottles/bottles and its Flatpak twin (Bottles). A prefix is a folder that holds
// a system.reg. In that order, and in name order within each place.
std::vector<std::filesystem::path> managedWinePrefixes(const std::filesystem::path& home);

} // namespace platform
