// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace model {

// Adds to the game's technology tree every technology of the carried additions file that the tree
// does not hold yet (compared by the exact `name`); nothing else in the tree changes, its bytes
// included: the new technologies are spliced in before the end tag of the root, indented like
// their neighbours. Returns the tree's new bytes, or nothing when there was nothing to add.
// Throws xml::XmlError when a file cannot be read or parsed.
std::optional<std::string> mergedTechTree(const std::string& treeBytes, const std::filesystem::path& treeName,
                                          const std::filesystem::path& additions, int* added = nullptr);

// The same on the file, written whole, where it still holds what was read: an installation set up
// this way has no backup of its tree (the start-up writes the merge together with the backup
// instead). Returns the number of technologies added.
int mergeTechTree(const std::filesystem::path& gameTree, const std::filesystem::path& additions);

} // namespace model
