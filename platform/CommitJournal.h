#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The record a FileCommit keeps while it renames its files into place: for each target the hash
// of its old and of its new contents and the temporary file that holds the new one. Only a whole
// journal is ever on disk (it is written as a file of its own, whole or not at all), and it is
// written after every temporary file was synced: so a journal found at start can always be
// completed, and a missing one means no target was touched.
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
