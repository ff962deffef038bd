#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace model {

// The player's lists in an edition's list folder: the names of its ".xml" files (extension
// matched without regard to case) without the extension, in the order the Windows file system
// listed them (names compared without regard to case). Empty for a missing folder.
std::vector<std::string> ListFileNames(const std::filesystem::path& listFolder);

} // namespace model
