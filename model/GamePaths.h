// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"

#include <filesystem>
#include <string_view>

namespace model {

// The game's files that the program reads and writes, all below the game's installation folder.
// The game spells its names as it likes: an existing file is found without regard to letter case,
// a missing one keeps the spelling given here, so that the path also names a file to create.
class GamePaths {
public:
    // The name of the treasure list that the game plays with, where there is one.
    static constexpr std::string_view InstalledListName = "nuggets.xml";

    explicit GamePaths(std::filesystem::path gameFolder);

    const std::filesystem::path& gameFolder() const { return gameFolder_; }
    // Every file below lies in this folder.
    std::filesystem::path dataFolder() const;
    // The treasure list that the game plays with, one the program installed or a mod's.
    std::filesystem::path installedList() const;
    // The copy of a mod's list kept at the first start, which the standard list and the reset
    // put back.
    std::filesystem::path keptModList() const;
    // The edition's string table and its one-time backup.
    std::filesystem::path stringTable(Edition edition) const;
    std::filesystem::path stringTableBackup(Edition edition) const;
    // The edition's technology tree and its one-time backup; empty for an edition without
    // technology treasures.
    std::filesystem::path techTree(Edition edition) const;
    std::filesystem::path techTreeBackup(Edition edition) const;
    // The edition's unit data.
    std::filesystem::path protoFile(Edition edition) const;

private:
    std::filesystem::path inData(std::string_view name) const;

    std::filesystem::path gameFolder_;
};

} // namespace model
