// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace model {

// Whether the treasure list that the game plays with (GamePaths::installedList) is one that this
// program installed: byte for byte one of the player's lists (ListFiles, in the given list
// folders), or holding a treasure that carries the attributes only our treasures carry (id, str,
// sec). A file that does not parse is a mod's. Never throws: a list folder that cannot be read is
// passed over.
bool IsListOfThisProgram(std::string_view installedBytes,
                         const std::vector<std::filesystem::path>& listFolders);

} // namespace model
