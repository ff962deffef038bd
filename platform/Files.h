// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileError.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole file as bytes. Throws FileError.
std::string readFile(const std::filesystem::path& file);
// Whether the file holds exactly these bytes. Compared piece by piece as it is read, so that no
// copy of a file of megabytes is made. Throws FileError when the file cannot be read.
bool fileHolds(const std::filesystem::path& file, std::string_view bytes);

// Writes the file whole or not at all: the bytes go to a temporary file in the same folder, which
// is flushed to disk and then renamed over the file. On failure the old file is left as it was,
// the temporary file is removed and FileError is thrown. ensureReplaceable() is asked first: a
// symbolic link is refused, never written through (a link to one of the player's lists or to a
// file outside the game would otherwise have that file replaced). A replaced file keeps its
// permissions.
void writeFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// Throws FileError when the program must not replace the file: it is a symbolic link (the
// program never writes through one), the player may not write the file itself, or the folder
// that holds it cannot be written. A file that does not exist yet only needs a writable folder.
// Every writer of a game or list file calls this before it writes anything. The permissions are
// read from the mode bits (owner, group, others, as they apply to this process), so that a file
// marked read-only stays as it is even for a process that runs as root. The message names the
// link and its target, the file, or the folder as the cause.
void ensureReplaceable(const std::filesystem::path& file);

// Deletes one file under the rules of ensureReplaceable(); throws FileError with the reason (a
// missing file included).
void removeFile(const std::filesystem::path& file);

// Copies a file over another one (which may exist), whole or not at all. False on any failure.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes one file (not a folder). True when a file was deleted; false when there was none or it
// could not be deleted.
bool deleteFile(const std::filesystem::path& file);

// Deletes a file or a folder with everything below it, without asking, entry by entry. True when
// it is gone; false when there was nothing to delete or something could not be deleted (what
// could be deleted is gone then).
bool deleteTree(const std::filesystem::path& path);

// Deletes the folder when it holds nothing (not a link to one). True when it was deleted.
bool deleteEmptyFolder(const std::filesystem::path& folder);

// Creates the folder with any missing parents; an existing folder is fine. Throws FileError.
void createFolders(const std::filesystem::path& folder);

// Renames a file or folder within its file system. Throws FileError.
void renamePath(const std::filesystem::path& from, const std::filesystem::path& to);

// Never throw: a path that cannot be examined (a loop of links, a folder without access) counts
// as missing or as no file. pathExists also sees a dangling link.
bool pathExists(const std::filesystem::path& path) noexcept;
bool isRegularFile(const std::filesystem::path& path) noexcept;
bool isFolder(const std::filesystem::path& path) noexcept;

// What tells the versions of a file apart at one look: its modification time, its size and its
// inode (a file replaced by a rename is another inode). Nothing when it is missing, is no regular
// file or cannot be looked at; a link is followed.
struct FileVersion {
    std::int64_t modifiedNanoseconds = 0;
    std::uintmax_t size = 0;
    std::uintmax_t inode = 0;
    bool operator==(const FileVersion&) const = default;
};
std::optional<FileVersion> fileVersion(const std::filesystem::path& file) noexcept;

// The temporary files of writeFileAtomic are named ".<name>.tmp-<pid>-<n>". A process that was
// killed while writing leaves one behind: these are removed from the folder (and the folders
// below it when recursive, linked folders included) unless their process still runs. Returns how
// many were removed.
bool isLeftTemporaryName(const std::string& name);
int removeLeftTemporaries(const std::filesystem::path& folder, bool recursive);

// The game and the carried files spell their names with varying case. Walks `relative` below
// `root` segment by segment: the exact name first, then an entry of the folder that differs only
// in letter case as Windows sees it (FileNameCase: Ä and ä too; the first in name order when
// there are several). From the first segment that
// does not exist on, the segments are kept as given, so the result also names a file to create.
std::filesystem::path resolveCaseBlind(const std::filesystem::path& root,
                                       const std::filesystem::path& relative);

} // namespace platform
