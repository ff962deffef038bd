#pragma once

#include <filesystem>
#include <string_view>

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

// Makes a rename in the folder durable; a file system that cannot do this still has the new file.
void syncFolder(const std::filesystem::path& folder);

} // namespace platform
