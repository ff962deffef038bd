// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/CatalogueFile.h"

#include "platform/Files.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace standin {

CatalogueFile::CatalogueFile(const std::filesystem::path& folder, const std::string& name)
{
    // Whatever path the lookup yields is checked next; anything that is not a regular file ends in
    // the not-found error, which names both the file and the folder.
    path_ = platform::resolveCaseBlind(folder, name);
    if (!std::filesystem::is_regular_file(path_))
        throw std::runtime_error("catalogue " + name + " not found in " + folder.string());
    const pugi::xml_parse_result result = document_.load_file(path_.c_str());
    // The message carries pugixml's description and the byte offset where parsing stopped.
    if (!result)
        throw std::runtime_error(path_.string() + ": " + result.description() + " at byte "
                                 + std::to_string(result.offset));
}

long CatalogueFile::idFrom(const char* text, const char* what) const
{
    std::string trimmed(text);
    // Strips spaces, tabs, CR and LF at both ends; an all-blank value empties entirely and so
    // reads as 0.
    trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
    trimmed.erase(trimmed.find_last_not_of(" \t\r\n") + 1);
    if (trimmed.empty())
        return 0;
    long id = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, id);
    // Anything but a whole positive decimal throws: "42a" stops early, "0" and "-3" fail the sign
    // test, and a value too large for long sets an error.
    if (error != std::errc() || stop != end || id <= 0)
        throw std::runtime_error(path_.string() + ": " + what + " \"" + trimmed + "\" is not a string id");
    return id;
}

} // namespace standin
