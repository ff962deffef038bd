// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <set>

namespace model {

// The string ids that the list installed into the game (GamePaths::installedList) names. Removing a list
// or its nuggets keeps these strings in the table, so the game never points to a missing text.
class InstalledStrings {
public:
    // Names nothing: no list is installed.
    InstalledStrings() = default;

    // The ids named by the file's rolloverstringid and applystringid elements. A missing file (or
    // an empty path) names nothing; a file that cannot be read or parsed is taken to name every
    // id, so that nothing the game may still need is removed.
    static InstalledStrings read(const std::filesystem::path& installedList);

    bool keeps(long long id) const { return keepsAll_ || ids_.count(id) != 0; }

private:
    std::set<long long> ids_;
    bool keepsAll_ = false;
};

} // namespace model
