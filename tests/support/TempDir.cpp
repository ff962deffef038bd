// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempDir.h"

#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace testsupport {

TempDir::TempDir()
{
    // The generator is seeded once per object, and each try draws a fresh 64-bit number for the
    // folder name.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, and the loop then tries another
    // number. Other failures throw from the non-error_code overload.
    for (;;) {
        auto candidate = base / ("trovalis-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

// A borrowed folder has owned_ false, so the destructor leaves it and everything in it alone.
TempDir::TempDir(Borrowed, std::filesystem::path folder) : path_(std::move(folder)), owned_(false) {}

TempDir::~TempDir()
{
    if (!owned_)
        return;
    // Every call below reports into this error_code, so the destructor never throws and any
    // failure is passed over.
    std::error_code ignored;
    // Tests make folders read-only to provoke write failures; give the rights back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Adding owner read, write and execute to each entry lets remove_all enter and empty
        // folders that a test made read-only.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testsupport
