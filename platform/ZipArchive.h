#pragma once

#include "platform/ZipError.h"

#include <filesystem>

namespace platform {

// Unpacks every entry of the ZIP archive into `target`, keeping the archive's folders and
// replacing files that exist. All entries are checked before anything is written: an entry that
// would land outside `target` (a ".." segment, an absolute path or drive, a symbolic link) makes
// the whole archive refused with ZipError, as does a missing or corrupt archive. Each file is
// written whole or not at all; a file that cannot be written throws FileError.
void extractZip(const std::filesystem::path& archive, const std::filesystem::path& target);

} // namespace platform
