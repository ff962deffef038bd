// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Lutris names the Wine prefix of each game in its games configuration, one YAML file per game
// (~/.config/lutris/games/*.yml; the Flatpak Lutris keeps it below
// ~/.var/app/net.lutris.Lutris/config/lutris/games). The prefix may lie anywhere.
class LutrisConfig {
public:
    explicit LutrisConfig(std::filesystem::path home);

    // Where the game files lie: native Lutris first, then Flatpak's; none without a home.
    std::vector<std::filesystem::path> gameFileFolders() const;
    // The prefixes the game files of one such folder name, in file name order; files that name
    // none are passed over.
    std::vector<std::filesystem::path> prefixesNamedIn(const std::filesystem::path& folder) const;
    // The prefixes of every folder, in that order.
    std::vector<std::filesystem::path> prefixes() const;

    // The value of "prefix:" inside the top-level "game:" block of a game file, with a leading
    // "~" as the home folder; nothing when there is none. Only the small part of YAML that Lutris
    // writes there is understood: plain and quoted scalars, indented keys, comments.
    static std::optional<std::filesystem::path> prefixOf(std::string_view yaml,
                                                         const std::filesystem::path& home);

private:
    std::filesystem::path home_;
};

} // namespace platform
