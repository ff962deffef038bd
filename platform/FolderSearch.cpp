// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderSearch.h"

#include "platform/Files.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Recursion depth is bounded by `levels`, and children are gathered before anything is tested or
// searched.
void searchBelow(const fs::path& folder, int levels, const std::function<bool(const fs::path&)>& passes,
                 std::vector<fs::path>& found)
{
    std::error_code error;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // isFolder() follows links, so a link to a folder counts as a folder.
        if (isFolder(it->path()))
            children.push_back(it->path());
    }
    // Name order, so that the same disk gives the same list.
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children) {
        // A folder that passes is taken and not searched below; one that fails is searched while
        // levels remain. Example: with levels 2, children and grandchildren are tested.
        if (passes(child))
            found.push_back(child);
        else if (levels > 1)
            searchBelow(child, levels - 1, passes, found);
    }
}

} // namespace

std::vector<fs::path> foldersBelow(const fs::path& folder, int levels,
                                   const std::function<bool(const fs::path&)>& passes)
{
    std::vector<fs::path> found;
    // Zero or negative levels give an empty list.
    if (levels > 0)
        searchBelow(folder, levels, passes, found);
    return found;
}

} // namespace platform
