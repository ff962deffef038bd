// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"

#include <filesystem>
#include <vector>

namespace model {

// Where the program keeps its files in the player's work folder. Everything of its own lies in
// one folder there, which the reset removes whole; only the manual and the commit journal lie
// beside it. An existing file or folder is found without regard to letter case (the carried files
// are spelt with varying case); a missing one keeps the spelling given here.
class WorkFolderPaths {
public:
    // The work folder below the player's Documents folder: the game's own "My Games" folder,
    // ending in a separator.
    static std::filesystem::path BelowDocuments(const std::filesystem::path& documentsFolder);

    explicit WorkFolderPaths(std::filesystem::path workFolder);

    const std::filesystem::path& workFolder() const { return workFolder_; }
    // The program's own folder: the player's lists and the carried data.
    std::filesystem::path programFolder() const;
    // The player's lists of one edition, and those of every edition in the order of the editions.
    std::filesystem::path listFolder(Edition edition) const;
    std::vector<std::filesystem::path> listFolders() const;

    // The carried data, unpacked at the first start: the bitmaps, the catalogue files, the unit
    // and technology portraits.
    std::filesystem::path pictureFolder() const;
    std::filesystem::path catalogueFolder() const;
    std::filesystem::path portraitFolder() const;
    // The catalogue files of one edition.
    std::filesystem::path editionCatalogues(Edition edition) const;
    // The technology tree that the first start merges into the game's; empty for an edition
    // without technology treasures.
    std::filesystem::path carriedTechTree(Edition edition) const;
    // The German unit descriptions, the same for every edition.
    std::filesystem::path unitDescriptions() const;
    // What the start found of the game, rewritten at every start and read by nobody.
    std::filesystem::path statusFile() const;

    // The user manual.
    std::filesystem::path manual() const;
    // The journal of a commit of several files (platform::FileCommit).
    std::filesystem::path commitJournal() const;

private:
    std::filesystem::path below(const std::filesystem::path& relative) const;

    std::filesystem::path workFolder_;
};

} // namespace model
