// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// The steps of replacing a file that writeFileAtomic(), FileCommit and the journal's recovery
// share. Each goes through the fault seam where a test may fail it.

// A name for a temporary file beside the target: ".<name>.tmp-<pid>-<n>", the form the start-up's
// sweep recognises as left behind by a killed run. Unique within the process; O_EXCL settles
// any meeting with another one.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target);

// Writes every byte; false with errno set when the device (or the fault seam) refuses, after the
// part a failing device would have taken.
bool writeAll(int fd, std::string_view bytes);

// Syncs the open files side by side and returns, for each, 0 or the error number of its sync. The
// file system commits syncs that wait at the same time together: hundreds of new files cost about
// what one costs, where one sync after the other would commit its journal once per file. The
// fault seam is not asked here: the caller asks it for each file in its order.
std::vector<int> syncSideBySide(const std::vector<int>& fds);

// Makes a rename in the folder durable; a file system that cannot do this still has the new file.
void syncFolder(const std::filesystem::path& folder);
// The same for many folders, side by side.
void syncFolders(const std::vector<std::filesystem::path>& folders);

} // namespace platform
