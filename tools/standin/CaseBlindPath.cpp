/*
 * Finds a file in a folder by name: the exact spelling if it names a regular file, else the first
 * regular file met while iterating the folder whose name matches with ASCII letters folded. Errors
 * go to an error code, so a folder that cannot be opened gives no result rather than an exception.
 */
#include "tools/standin/CaseBlindPath.h"

#include <algorithm>
#include <system_error>

namespace standin {

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    // Folds only A–Z; other bytes, such as those of UTF-8 umlauts, must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::optional<std::filesystem::path> findCaseBlind(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / name, error))
        return folder / name;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && equalsIgnoringCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

} // namespace standin
