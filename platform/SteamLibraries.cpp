// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SteamLibraries.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/FolderSearch.h"
#include "platform/Registry.h"
#include "platform/ValveKeyValues.h"

#include <algorithm>
#include <optional>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Where the Windows Steam client installs itself inside a Wine prefix.
const char* const kRootsInPrefix[] = {
    "drive_c/Program Files (x86)/Steam",
    "drive_c/Program Files/Steam",
};

// Relative to the home folder and tried in this order; since addOnce keeps the first spelling that
// reaches a place, the earlier names here win over later links to the same folder.
const char* const kRoots[] = {
    ".steam/steam",
    ".steam/root",
    ".local/share/Steam",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam",
    "snap/steam/common/.local/share/Steam",
};

// ~/.steam/steam is usually a link to ~/.local/share/Steam: one place, one entry.
void addOnce(std::vector<fs::path>& places, std::vector<fs::path>& seen, const fs::path& place)
{
    std::error_code error;
    // canonical follows links, so two names of one folder get one identity; where it fails (a
    // missing or broken link), the lexically normal path is compared instead, by spelling alone.
    fs::path identity = fs::canonical(place, error);
    if (error)
        identity = place.lexically_normal();
    if (std::find(seen.begin(), seen.end(), identity) != seen.end())
        return;
    seen.push_back(identity);
    // The place is stored as the caller gave it, not in its canonical form; only `seen` holds the
    // resolved identity.
    places.push_back(place);
}

std::optional<std::string> tryRead(const fs::path& file)
{
    try {
        // Only FileError is caught: an unreadable libraryfolders.vdf then counts as absent and
        // skips only that root's extra libraries, while any other exception goes on to the caller.
        return readFile(file);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// Steam has written two forms: "libraryfolders" { "0" { "path" "..." } } and, before 2021,
// "LibraryFolders" { "1" "..." } with the path as the numbered entry's value.
void collectPaths(const ValveKeyValue& folders, std::vector<fs::path>& paths)
{
    for (const ValveKeyValue& entry : folders.children) {
        // Only keys made wholly of digits name libraries; an empty key or any other key in the
        // block is passed over.
        const bool numbered = !entry.key.empty() && std::all_of(entry.key.begin(), entry.key.end(),
                                                                [](char c) { return c >= '0' && c <= '9'; });
        if (!numbered)
            continue;
        // The older form keeps the path as the entry's value; the newer one keeps it in a "path"
        // child, found case-blind. Either way an empty path adds nothing.
        if (!entry.isBlock) {
            if (!entry.value.empty())
                paths.emplace_back(entry.value);
        } else if (const ValveKeyValue* path = entry.child("path");
                   path && !path->isBlock && !path->value.empty()) {
            paths.emplace_back(path->value);
        }
    }
}

} // namespace

SteamLibraries::SteamLibraries(fs::path home) : home_(std::move(home)) {}

std::vector<fs::path> SteamLibraries::roots() const
{
    std::vector<fs::path> roots;
    std::vector<fs::path> seen;
    // An empty home would turn every root into a path relative to the working folder, so it yields
    // no roots.
    if (home_.empty())
        return roots;
    for (const char* root : kRoots) {
        if (isFolder(home_ / root))
            addOnce(roots, seen, home_ / root);
    }
    return roots;
}

std::vector<fs::path> SteamLibraries::libraries() const
{
    std::vector<fs::path> libraries;
    std::vector<fs::path> seen;
    for (const fs::path& root : roots()) {
        // The root goes in before the libraries its file names, so when the file names the root
        // again, addOnce drops that repeat.
        addOnce(libraries, seen, root);
        const auto text = tryRead(resolveCaseBlind(root, "steamapps/libraryfolders.vdf"));
        if (!text)
            continue;
        for (const fs::path& library : libraryPaths(*text)) {
            // Relative paths would resolve against the working folder rather than the root, so
            // they are skipped.
            if (library.is_absolute() && isFolder(library))
                addOnce(libraries, seen, library);
        }
    }
    return libraries;
}

std::vector<fs::path> SteamLibraries::librariesInPrefix(const fs::path& prefix)
{
    std::vector<fs::path> libraries;
    std::vector<fs::path> seen;
    for (const char* candidate : kRootsInPrefix) {
        // A candidate counts as a root only when a steamapps folder exists below it, whatever the
        // case of its names on disk.
        const fs::path root = resolveCaseBlind(prefix, candidate);
        if (!isFolder(resolveCaseBlind(root, "steamapps")))
            continue;
        addOnce(libraries, seen, root);
        const auto text = tryRead(resolveCaseBlind(root, "steamapps/libraryfolders.vdf"));
        if (!text)
            continue;
        // The client writes Windows paths ("D:\\SteamLibrary"): their drives are the prefix's.
        for (const fs::path& library : libraryPaths(*text)) {
            // For example, "D:\SteamLibrary" goes through the prefix's dosdevices/d: link; a path
            // without a drive only has its separators changed, stays relative and fails the
            // is_absolute test.
            const fs::path mapped = windowsToUnixPath(prefix, library.string());
            if (mapped.is_absolute() && isFolder(mapped))
                addOnce(libraries, seen, mapped);
        }
    }
    return libraries;
}

std::vector<fs::path> SteamLibraries::findFoldersIn(const fs::path& library, const FolderTest& holdsGame)
{
    // The depth of 2 lets a game lie one folder below its entry in steamapps/common.
    return foldersBelow(resolveCaseBlind(library, "steamapps/common"), 2, holdsGame);
}

std::vector<fs::path> SteamLibraries::libraryPaths(std::string_view vdfText)
{
    std::vector<fs::path> paths;
    // A file cut off while Steam wrote it still names the libraries before the cut.
    for (const ValveKeyValue& top : readValveKeyValues(vdfText).entries) {
        // The top key is matched case-blind, so both written forms are read, and the entries are
        // used even when reading did not complete.
        if (top.isBlock && equalsIgnoringAsciiCase(top.key, "libraryfolders"))
            collectPaths(top, paths);
    }
    return paths;
}

} // namespace platform
