// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The record a FileCommit keeps while it renames its files into place: for each target the hash
// of its old and of its new contents and the temporary file that holds the new one. Its last line
// carries a hash of the rest, so that a journal cut off while it was written is known as such. The
// journal and the temporary files are synced before any target is renamed: a journal found at
// start is completed when a target moved already or every new content is whole, and dropped
// otherwise; a missing or cut-off one means no target was touched.
class CommitJournal {
public:
    struct Entry {
        std::filesystem::path file;
        std::optional<std::string> oldHash; // nothing: the file did not exist
        std::optional<std::string> newHash; // nothing: the file is to be deleted
        std::filesystem::path temporary;
    };

    // What recover() found and did.
    struct Recovery {
        bool found = false;
        // The step had not touched any target yet (its journal was cut off, or a new content was
        // lost before the renames began): every file is as before, and nothing is told. The
        // temporary files the journal names are removed (those of a cut-off one are left to the
        // start's sweep of leftovers).
        bool nothingBegun = false;
        // Files that the broken-off step had not reached yet and that now hold their new contents.
        std::vector<std::filesystem::path> completed;
        // Files that another program changed meanwhile, or whose new contents were lost: left as
        // they are.
        std::vector<std::filesystem::path> leftAlone;
        // A journal that could not be read or removed (named in the message).
        std::string problem;
    };

    // A short, stable fingerprint of a file's contents (size and FNV-1a 64).
    static std::string hashOf(std::string_view bytes);

    static std::string format(const std::vector<Entry>& entries);
    // Nothing for a journal that is not one of ours or is cut off.
    static std::optional<std::vector<Entry>> parse(std::string_view text);

    // Completes the step a journal left by a killed run describes, then removes the journal.
    // Never throws.
    static Recovery recover(const std::filesystem::path& journalFile) noexcept;

    // The German sentence for the player; empty when there was nothing to tell.
    static std::string report(const Recovery& recovery);
};

} // namespace platform
