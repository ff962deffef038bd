// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// Where Steam keeps what it installed, below a home folder.
class SteamLibraries {
public:
    // Holds the game: the test a folder below steamapps/common must pass to count.
    using FolderTest = std::function<bool(const std::filesystem::path& folder)>;

    explicit SteamLibraries(std::filesystem::path home);

    // The Steam roots that exist: native (~/.steam/steam, ~/.steam/root, ~/.local/share/Steam),
    // Flatpak and Snap; each only once however many links lead to it.
    std::vector<std::filesystem::path> roots() const;

    // Every library: each root itself and every "path" that its steamapps/libraryfolders.vdf
    // names, in that order, each once. A broken or missing file adds nothing.
    std::vector<std::filesystem::path> libraries() const;

    // The libraries of a Windows Steam client installed inside a Wine prefix (below
    // "Program Files (x86)" or "Program Files" of drive C): its root and every library its
    // libraryfolders.vdf names, whose Windows paths are mapped through the prefix's drives. Each once.
    static std::vector<std::filesystem::path> librariesInPrefix(const std::filesystem::path& prefix);

    // The folders below the library's steamapps/common, up to two levels deep, that pass the
    // test, in name order; a folder that passes is not searched further.
    static std::vector<std::filesystem::path> findFoldersIn(const std::filesystem::path& library,
                                                            const FolderTest& holdsGame);

    // The library paths a libraryfolders.vdf names, up to where a broken text breaks off.
    static std::vector<std::filesystem::path> libraryPaths(std::string_view vdfText);

private:
    std::filesystem::path home_;
};

} // namespace platform
