#pragma once

#include <filesystem>

namespace model {

// Adds to the game's technology tree every technology of the carried additions file that the tree
// does not hold yet (compared by the exact `name`); nothing else in the tree changes, its layout
// and encoding included. Saves the tree only when something was added. Returns the number of
// technologies added. Throws xml::XmlError when a file cannot be read or written.
int mergeTechTree(const std::filesystem::path& gameTree, const std::filesystem::path& additions);

} // namespace model
