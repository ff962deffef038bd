// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace testsupport {

// The real game files beside the project (../shared/realdata). Empty when they are absent:
// a test then skips with GTEST_SKIP() and says so.
std::optional<std::filesystem::path> realDataFile(const char* name);

// The project's source folder, for tests that read the committed resources.
std::filesystem::path sourceDir();

} // namespace testsupport

#define TROVALIS_REQUIRE_REALDATA(var, name)                                                       \
    const auto var##_opt = ::testsupport::realDataFile(name);                                      \
    if (!var##_opt)                                                                                \
        GTEST_SKIP() << "real game file " << name << " not found beside the project (../shared/realdata)"; \
    const std::filesystem::path var = *var##_opt
