// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace platform {
class FileCommit;
}

namespace model {

// Runs the commit; a refusal or failure becomes the model's error: ListChangedOnDisk where the
// list file was refused because another program changed it, ModelError otherwise (the commit's
// German message either way).
void runCommit(platform::FileCommit& commit, const std::filesystem::path& listFile);

} // namespace model
