// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/TempDir.h"

#include <filesystem>

namespace gametest {

// The contents of a folder kept aside, to be put back as they were any number of times. The
// folder is put back at the same place, so that paths written into its files (the remembered game
// folder, the Wine prefix) stay true. Copies with std::filesystem directly: a fault armed for the
// program's file steps never strikes here.
class FolderSnapshot {
public:
    explicit FolderSnapshot(std::filesystem::path folder);
    // Everything in the folder removed and the kept contents copied back.
    void restore() const;

private:
    std::filesystem::path folder_;
    testsupport::TempDir kept_;
};

} // namespace gametest
