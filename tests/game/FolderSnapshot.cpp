// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/FolderSnapshot.h"

namespace gametest {

namespace fs = std::filesystem;

namespace {

// Links (the prefix's drive letters) stay links; following them would copy the game twice.
constexpr fs::copy_options kTree = fs::copy_options::recursive | fs::copy_options::copy_symlinks;

void replaceContents(const fs::path& from, const fs::path& to)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(to))
        fs::remove_all(entry.path());
    fs::copy(from, to, kTree);
}

} // namespace

FolderSnapshot::FolderSnapshot(fs::path folder) : folder_(std::move(folder))
{
    replaceContents(folder_, kept_.path());
}

void FolderSnapshot::restore() const
{
    replaceContents(kept_.path(), folder_);
}

} // namespace gametest
