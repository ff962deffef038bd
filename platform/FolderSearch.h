// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace platform {

// The folders below `folder`, down to `levels` levels, that pass the test, in name order at each
// level; a folder that passes is not searched further. Links to folders are followed; `folder`
// itself is not tested.
std::vector<std::filesystem::path>
foldersBelow(const std::filesystem::path& folder, int levels,
             const std::function<bool(const std::filesystem::path&)>& passes);

} // namespace platform
