// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// What makes an entry of a list folder one of the player's lists, in one place: no folder, named
// after the list with the extension ".xml" (the extension matched without regard to letter case).
class ListFiles {
public:
    static constexpr std::string_view Extension = ".xml";

    // The file of the list `listName` in the folder: "Upper.XML" is the list "Upper", and "AAA"
    // names "aaa.xml" where that exists (one list, whatever the letter case).
    static std::filesystem::path FileOf(const std::filesystem::path& listFolder, const std::string& listName);
    // Whether the file is one of the player's lists: it exists, is no folder and has the extension.
    static bool IsList(const std::filesystem::path& file);
    // The list a file holds: its name without the extension.
    static std::string NameOf(const std::filesystem::path& listFile);

    // The lists' files in the folder, in the order the Windows file system lists them (whole file
    // names compared without regard to case). Empty for a missing folder.
    static std::vector<std::filesystem::path> In(const std::filesystem::path& listFolder);
    // The names of those lists, in the same order.
    static std::vector<std::string> NamesIn(const std::filesystem::path& listFolder);
};

} // namespace model
