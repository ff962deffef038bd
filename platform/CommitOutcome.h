// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileError.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// What a commit that ran through did.
enum class CommitOutcome {
    // Every file that was to change holds its new bytes now.
    Written,
    // Every file already held the bytes it was to get: nothing was written.
    NothingChanged,
};

// Why a commit would not write a file; checked for every file before anything is written.
struct FileRefusal {
    enum class Reason {
        // The file no longer holds the bytes the caller read from it.
        ChangedByOtherProgram,
        // The file was to be created, and one of that name is there.
        ExistsAlready,
        // ensureReplaceable() refused it (a link, a write-protected file or folder), or it could
        // not be read for the check.
        NotReplaceable,
    };
    std::filesystem::path file;
    Reason reason;
    // German, naming the file: why, and what the caller said of the file.
    std::string text;
    // The refusal of ensureReplaceable() or of the read, where it was one.
    std::optional<FileError> cause;
};

// A commit refused or broken off. kind() and refusals() say what happened; what() is the German
// message for the player, made from them in one place (see CommitOutcome.cpp).
class CommitError : public std::runtime_error {
public:
    enum class Kind {
        // A file refused before anything was written (refusals() names each): nothing changed.
        Refused,
        // Writing failed, and every file is as it was: nothing changed.
        NotWritten,
        // Writing failed, and a file already written could not be put back: the next start
        // completes the step.
        Unfinished,
    };

    static CommitError refused(std::vector<FileRefusal> refusals, std::size_t files);
    // `failure`: what failed ("Die Stringtabelle … kann nicht geschrieben werden. Die Datei …").
    // `cause`: the failed file step, where one did.
    static CommitError notWritten(const std::string& failure, std::optional<FileError> cause);
    static CommitError unfinished(const std::string& failure, const std::string& restoreFailure);

    Kind kind() const { return kind_; }
    bool nothingChanged() const { return kind_ != Kind::Unfinished; }
    const std::vector<FileRefusal>& refusals() const { return refusals_; }
    // Whether the file was refused for that reason.
    bool refusedFor(const std::filesystem::path& file, FileRefusal::Reason reason) const;
    // The failed step, where one did (a commit of one file throws it as writeFileAtomic does).
    const std::optional<FileError>& cause() const { return cause_; }

private:
    CommitError(Kind kind, const std::string& message);

    Kind kind_;
    std::vector<FileRefusal> refusals_;
    std::optional<FileError> cause_;
};

} // namespace platform
