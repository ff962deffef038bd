// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ZipError.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Unpacks every entry of the ZIP archive into `target`, keeping the archive's folders and
// replacing files that exist. All entries are checked before anything is written: an entry that
// would land outside `target` (a ".." segment, an absolute path or drive, a symbolic link) makes
// the whole archive refused with ZipError, as does a missing or corrupt archive. Each file is
// written whole or not at all; a file that cannot be written throws FileError.
void extractZip(const std::filesystem::path& archive, const std::filesystem::path& target);

// One file of an archive held in memory.
struct ZipMember {
    std::string name;
    std::string bytes;
    // Kept as it is instead of compressed: a first member "mimetype" so stored lets a file
    // manager tell the kind of archive from its first bytes.
    bool stored = false;

    bool operator==(const ZipMember&) const = default;
};

// The archive of the members, in their order, as bytes: the caller writes it (FileCommit).
// Throws ZipError.
std::string packZip(const std::vector<ZipMember>& members);

// Every member of an archive held in memory, in the archive's order, folders left out, each
// marked stored where it was kept uncompressed. `name` (the file) goes into the messages. A
// member larger than `memberLimit`, bytes that are no archive (none at all included) and a
// damaged member throw ZipError: the bytes come from another machine.
std::vector<ZipMember> unpackZip(std::string_view bytes, const std::string& name, std::uint64_t memberLimit);

} // namespace platform
