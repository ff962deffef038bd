// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/RunningGame.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// Everything that differs between the editions, filled in one step when the user chooses one.
// Paths are absolute: the work folder or the game folder plus the edition's relative part,
// resolved without regard to letter case where the files exist. Empty before the first choice;
// the two technology paths stay empty for CL and WC.
struct EditionProfile {
    std::optional<model::Edition> edition;
    std::string EditionCode;
    std::string CatalogueCaption;
    std::filesystem::path OriginalCataloguePath;
    std::filesystem::path ListFolder;
    std::filesystem::path StringTablePath;
    std::filesystem::path MapTypesPath;
    std::filesystem::path UnitsPath;
    std::filesystem::path GuardianIndexPath;
    std::filesystem::path SpawnIndexPath;
    std::filesystem::path ResourcesPath;
    std::filesystem::path ConvertableUnitsPath;
    std::filesystem::path AbstractTypesPath;
    std::filesystem::path NuggetPicturesPath;
    std::filesystem::path AnimGuardiansPath;
    std::filesystem::path TechNuggetsPath;
    std::filesystem::path TechTreePath;
    // The game's unit data (data/proto.xml, protox.xml, protoy.xml), read for unit descriptions
    // only; a game may lack it.
    std::filesystem::path ProtoPath;
    // The carried German unit descriptions, the same file for every edition.
    std::filesystem::path UnitDescriptionsPath;
    // String ids above this belong to the program (0 while the profile is empty).
    long long OwnStringThreshold = 0;
    // The treasure list that the game plays with, if any (GamePaths::installedList). The same file
    // for every edition.
    std::filesystem::path InstalledListPath;
    // The journal of a commit of several files (platform::FileCommit), in the work folder.
    std::filesystem::path CommitJournalPath;
    // The work folder the profile was made for: it holds the lock of the program (platform::GameLock).
    std::filesystem::path WorkFolder;
    // Asked right before the game's files are written (refuseWhileGameRuns).
    ProcessCheck isProcessRunning;

    // The list's file in ListFolder (ListFiles::FileOf).
    std::filesystem::path ListFile(const std::string& activeListName) const;
};

// The profile of an edition, below the given work folder and game folder.
EditionProfile SelectEdition(Edition edition, const std::filesystem::path& workFolder,
                             const std::filesystem::path& gameFolder);
// The same by code ("CL", "WC", "AD"); throws std::invalid_argument for any other code.
EditionProfile SelectEdition(std::string_view code, const std::filesystem::path& workFolder,
                             const std::filesystem::path& gameFolder);

} // namespace model
