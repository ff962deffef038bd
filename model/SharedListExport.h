// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace model {

// Handing a list to friends: the list file as it is, with the texts the player wrote for its
// treasures, in one file (SharedListFile). Only a treasure's own pair goes along (the one the
// record of the program's own strings holds for exactly that treasure); the game's and a mod's
// strings never do: a friend's game has them itself.
class SharedListExport {
public:
    // Writes the shared list of the profile's list file to `target`, whole or not at all (a file
    // there is replaced), and returns how many treasures took their texts along. Throws
    // ModelError (German, naming the file) with nothing written.
    static std::size_t ExportList(const EditionProfile& profile, const std::filesystem::path& listFile,
                                  const std::string& programVersion, const std::filesystem::path& target);

    // The list a command line names: "AD/Meine Liste" (edition code, list name) or the path of a
    // list file in one of the editions' list folders below the work folder; the profile of its
    // edition and the file. Throws ModelError (German) for anything else.
    struct NamedList {
        EditionProfile profile;
        std::filesystem::path file;
    };
    static NamedList FindList(const std::string& named, const std::filesystem::path& workFolder,
                              const std::filesystem::path& gameFolder);
};

} // namespace model
