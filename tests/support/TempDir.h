// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace testsupport {

// A fresh folder below the system's temporary folder, removed with everything in it when the
// object goes.
class TempDir {
public:
    TempDir();
    // A folder another process made and removes (a test's child process working in its parent's
    // folder): used as it is, left in place when the object goes.
    struct Borrowed {};
    TempDir(Borrowed, std::filesystem::path folder);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
    bool owned_ = true;
};

} // namespace testsupport
