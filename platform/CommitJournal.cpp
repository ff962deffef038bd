// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommitJournal.h"

#include "platform/FileSteps.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view Header = "Trovalis-Journal 2\n";
// The closing line carries the hash of everything before it.
constexpr std::string_view Trailer = "Ende ";
constexpr std::string_view Absent = "-";

// Paths may hold any byte but NUL; the three that the format uses are escaped.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 't')
            out += '\t';
        else if (text[i] == 'n')
            out += '\n';
        else
            return std::nullopt;
    }
    return out;
}

std::vector<std::string_view> split(std::string_view line, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<std::string> hashField(std::string_view field)
{
    if (field == Absent)
        return std::nullopt;
    return std::string(field);
}

// The hash of what the file holds now; nothing when it does not exist. Throws FileError when it
// exists but cannot be read.
std::optional<std::string> currentHash(const fs::path& file)
{
    if (!pathExists(file))
        return std::nullopt;
    return CommitJournal::hashOf(readFile(file));
}

// What one target of the journal holds at start.
struct Found {
    bool readable = false;
    std::optional<std::string> now; // the hash of its contents; nothing: it does not exist
    // It holds its new contents, which differ from its old ones: the renames had begun.
    bool moved = false;
    // It holds its new contents, or is to go, or its temporary file holds them whole.
    bool completable = false;
};

Found look(const CommitJournal::Entry& entry) noexcept
{
    Found found;
    try {
        found.now = currentHash(entry.file);
        found.moved = found.now == entry.newHash && entry.newHash != entry.oldHash;
        found.completable = found.now == entry.newHash || !entry.newHash ||
                            (isRegularFile(entry.temporary) && currentHash(entry.temporary) == entry.newHash);
        found.readable = true;
    } catch (const std::exception&) {
        found.readable = false;
    }
    return found;
}

// The temporary files are synced together with the journal, and no target is renamed before all
// are: a journal whose new contents are not all whole, with no target moved yet, was broken off
// before its renames (by a power cut, say) and is dropped. Otherwise the step is completed.
bool renamesHadBegunOrCanRun(const std::vector<Found>& found)
{
    return std::any_of(found.begin(), found.end(), [](const Found& each) { return each.moved; }) ||
           std::all_of(found.begin(), found.end(), [](const Found& each) { return each.completable; });
}

// One target of the journal: brought to its new contents where it still holds its old ones and
// the temporary file holds the new ones. True when the file holds its new contents afterwards.
bool complete(const CommitJournal::Entry& entry, const Found& found, bool& changed)
{
    if (!found.readable)
        return false;
    if (found.now == entry.newHash) {
        deleteFile(entry.temporary);
        return true;
    }
    if (found.now != entry.oldHash)
        return false;
    if (!entry.newHash) {
        changed = deleteFile(entry.file);
        return changed;
    }
    if (!found.completable)
        return false;
    renamePath(entry.temporary, entry.file);
    changed = true;
    return true;
}

std::string fileList(const std::vector<fs::path>& files)
{
    std::string text;
    for (const fs::path& file : files)
        text += "\n    »" + file.string() + "«";
    return text;
}

} // namespace

// Four independent lanes over eight-byte words, so that the multiplications overlap: a byte-wise
// hash of a string table and its new version took longer than writing them. The journal only
// needs to tell contents apart; the size in front settles most cases at once.
std::string CommitJournal::hashOf(std::string_view bytes)
{
    constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ull;
    constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;
    const auto rotate = [](std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); };
    const auto mix = [&](std::uint64_t lane, std::uint64_t word) { return rotate(lane + word * Prime2, 31) * Prime1; };
    const auto wordAt = [&](std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        return word;
    };
    std::uint64_t lanes[4] = {Prime1 + Prime2, Prime2, 0, 0 - Prime1};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = mix(lanes[lane], wordAt(at + 8 * static_cast<std::size_t>(lane)));
    }
    std::uint64_t hash = rotate(lanes[0], 1) + rotate(lanes[1], 7) + rotate(lanes[2], 12) + rotate(lanes[3], 18);
    for (; at + 8 <= bytes.size(); at += 8)
        hash = rotate(hash ^ mix(0, wordAt(at)), 27) * Prime1 + Prime2;
    for (; at < bytes.size(); ++at)
        hash = rotate(hash ^ (static_cast<unsigned char>(bytes[at]) * Prime1), 11) * Prime2;
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    char text[48];
    std::snprintf(text, sizeof text, "%zu:%016llx", bytes.size(), static_cast<unsigned long long>(hash));
    return text;
}

std::string CommitJournal::format(const std::vector<Entry>& entries)
{
    std::string text(Header);
    for (const Entry& entry : entries) {
        text += entry.oldHash.value_or(std::string(Absent));
        text += '\t';
        text += entry.newHash.value_or(std::string(Absent));
        text += '\t';
        text += escaped(entry.temporary.string());
        text += '\t';
        text += escaped(entry.file.string());
        text += '\n';
    }
    text += Trailer;
    text += hashOf(text);
    text += '\n';
    return text;
}

std::optional<std::vector<CommitJournal::Entry>> CommitJournal::parse(std::string_view text)
{
    if (text.substr(0, Header.size()) != Header || text.empty() || text.back() != '\n')
        return std::nullopt;
    const std::size_t trailer = text.rfind(Trailer);
    if (trailer == std::string_view::npos || trailer < Header.size() || text[trailer - 1] != '\n' ||
        text.substr(trailer + Trailer.size(), text.size() - 1 - trailer - Trailer.size()) !=
            hashOf(text.substr(0, trailer + Trailer.size())))
        return std::nullopt;
    text = text.substr(Header.size(), trailer - Header.size());
    std::vector<Entry> entries;
    for (std::string_view line : split(text, '\n')) {
        if (line.empty())
            continue;
        const std::vector<std::string_view> fields = split(line, '\t');
        if (fields.size() != 4)
            return std::nullopt;
        std::optional<std::string> temporary = unescaped(fields[2]);
        std::optional<std::string> file = unescaped(fields[3]);
        if (!temporary || !file || file->empty())
            return std::nullopt;
        entries.push_back({*file, hashField(fields[0]), hashField(fields[1]), *temporary});
    }
    return entries;
}

CommitJournal::Recovery CommitJournal::recover(const fs::path& journalFile) noexcept
{
    Recovery recovery;
    try {
        if (!pathExists(journalFile))
            return recovery;
        recovery.found = true;
        const std::optional<std::vector<Entry>> entries = parse(readFile(journalFile));
        // A journal cut off was being written: no target had been touched.
        if (!entries) {
            recovery.nothingBegun = true;
            if (!deleteFile(journalFile))
                recovery.problem = "Das Protokoll »" + journalFile.string() + "« konnte nicht gelöscht werden.";
            return recovery;
        }
        std::vector<Found> found;
        for (const Entry& entry : *entries)
            found.push_back(look(entry));
        if (!renamesHadBegunOrCanRun(found)) {
            recovery.nothingBegun = true;
            for (const Entry& entry : *entries)
                deleteFile(entry.temporary);
            if (!deleteFile(journalFile))
                recovery.problem = "Das Protokoll »" + journalFile.string() + "« konnte nicht gelöscht werden.";
            return recovery;
        }
        std::set<fs::path> folders;
        for (std::size_t index = 0; index < entries->size(); ++index) {
            const Entry& entry = (*entries)[index];
            bool changed = false;
            bool whole = false;
            try {
                whole = complete(entry, found[index], changed);
            } catch (const std::exception&) {
                whole = false;
            }
            if (changed)
                recovery.completed.push_back(entry.file);
            if (!whole)
                recovery.leftAlone.push_back(entry.file);
            folders.insert(entry.file.parent_path());
        }
        for (const fs::path& folder : folders)
            syncFolder(folder);
        if (!deleteFile(journalFile))
            recovery.problem = "Das Protokoll »" + journalFile.string() + "« konnte nicht gelöscht werden.";
    } catch (const std::exception& error) {
        recovery.problem = error.what();
    }
    return recovery;
}

std::string CommitJournal::report(const Recovery& recovery)
{
    // A step that had not begun left nothing to tell: every file is as it was.
    if (!recovery.found || (recovery.completed.empty() && recovery.leftAlone.empty() && recovery.problem.empty()))
        return {};
    std::string text = "Trovalis wurde beim letzten Mal beendet, während es Dateien des Spiels schrieb.";
    if (!recovery.completed.empty())
        text += "\n\nDer unterbrochene Schreibvorgang wurde jetzt abgeschlossen; neu geschrieben wurden:" +
                fileList(recovery.completed);
    if (!recovery.leftAlone.empty())
        text += "\n\nDiese Dateien wurden inzwischen von einem anderen Programm geändert oder ihr neuer Inhalt "
                "fehlt; sie bleiben, wie sie sind:" +
                fileList(recovery.leftAlone);
    if (!recovery.problem.empty())
        text += "\n\n" + recovery.problem;
    return text;
}

} // namespace platform
