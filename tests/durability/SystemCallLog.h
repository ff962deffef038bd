// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The fsync(), rename() and opening-for-writing calls of the process, in order, while a log is
// open. fsync() is noted with the path its descriptor names (a folder's path for a folder); an
// open() (or one of its variants: open64, openat, __open_2, creat, fopen, ...) only when it asks
// for writing (O_WRONLY, O_RDWR, O_CREAT or O_TRUNC; for fopen a mode with "w", "a" or "+") and
// succeeds, with the path it opened.
namespace durability {

struct SystemCall {
    enum class Kind { Fsync, Rename, OpenForWriting } kind;
    std::filesystem::path path; // fsync: the file or folder; rename: the target; open: the file
    std::filesystem::path from; // rename: the source
};

class SystemCallLog {
public:
    SystemCallLog();
    ~SystemCallLog();
    SystemCallLog(const SystemCallLog&) = delete;
    SystemCallLog& operator=(const SystemCallLog&) = delete;

    std::vector<SystemCall> calls() const;

    // Every rename of a temporary file onto `target` was preceded by an fsync of that temporary
    // file and followed by an fsync of the target's folder. "" when so, else what is missing.
    std::string orderProblem(const std::filesystem::path& target) const;
    // The targets that some rename replaced.
    std::vector<std::filesystem::path> renamedTargets() const;

    // The files that were written under a temporary name (".<name>.tmp-<pid>-<n>", as the
    // program's commit names them) and then renamed into place: the targets of those renames.
    std::set<std::filesystem::path> stagedTargets() const;
    // Every file opened for writing, but for those in `allowed`, that was not a temporary file
    // renamed into place afterwards, one line each; "" when there is none.
    std::string writtenInPlace(const std::set<std::filesystem::path>& allowed) const;
};

} // namespace durability
