// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RealData.h"

namespace testsupport {

std::optional<std::filesystem::path> realDataFile(const char* name)
{
    std::filesystem::path file = std::filesystem::path(TROVALIS_REALDATA_DIR) / name;
    // An entry that is missing, or that exists but is not a regular file (a folder, for example),
    // gives nullopt, so the calling test skips.
    if (std::filesystem::is_regular_file(file))
        return file;
    return std::nullopt;
}

std::filesystem::path sourceDir() { return TROVALIS_SOURCE_DIR; }

} // namespace testsupport
