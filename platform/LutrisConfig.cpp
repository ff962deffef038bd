// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LutrisConfig.h"

#include "platform/ConfigFiles.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Relative to the home folder; native Lutris first, then Flatpak.
const char* const kGameFolders[] = {
    ".config/lutris/games",
    ".var/app/net.lutris.Lutris/config/lutris/games",
};

// Strips spaces, tabs and CR at both ends, so files with CRLF line ends read the same. An
// all-blank line gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A blank line counts as its whole length, but prefixOf skips blank lines before asking.
std::size_t indentOf(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? line.size() : first;
}

bool isBlankOrComment(std::string_view line)
{
    const std::string_view text = trimmed(line);
    return text.empty() || text.front() == '#';
}

// A scalar as Lutris writes it: plain (a " #" starts a comment), 'single' ('' is a quote) or
// "double" (backslash escapes).
std::string scalar(std::string_view text)
{
    text = trimmed(text);
    std::string value;
    // A quoted value ends at its closing quote, and anything after it is dropped. Without a
    // closing quote it takes the rest of the line. For example, 'it''s' gives it's.
    if (!text.empty() && (text.front() == '\'' || text.front() == '"')) {
        const char quote = text.front();
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == quote) {
                if (quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
                    value += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            if (quote == '"' && text[i] == '\\' && i + 1 < text.size())
                ++i;
            value += text[i];
        }
        return value;
    }
    // In a plain value only " #" starts a comment, so "a#b" is kept whole.
    const auto comment = text.find(" #");
    return std::string(trimmed(text.substr(0, comment)));
}

// "key: value" at any indentation: the value, when the key is the wanted one.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key)
{
    const std::string_view text = trimmed(line);
    // The key must be followed directly by ':', so "prefix_dir:" does not match "prefix".
    // "prefix:" with nothing after it gives an empty value.
    if (text.size() <= key.size() || text.compare(0, key.size(), key) != 0 || text[key.size()] != ':')
        return std::nullopt;
    return text.substr(key.size() + 1);
}

} // namespace

LutrisConfig::LutrisConfig(fs::path home) : home_(std::move(home)) {}

std::vector<fs::path> LutrisConfig::gameFileFolders() const
{
    std::vector<fs::path> folders;
    if (home_.empty())
        return folders;
    for (const char* folder : kGameFolders)
        folders.push_back(home_ / folder);
    return folders;
}

std::vector<fs::path> LutrisConfig::prefixesNamedIn(const fs::path& folder) const
{
    std::vector<fs::path> prefixes;
    // A file that cannot be read is skipped like one that names no prefix.
    for (const fs::path& file : ConfigFiles::in(folder, ".yml")) {
        const auto text = ConfigFiles::read(file);
        if (!text)
            continue;
        if (auto prefix = prefixOf(*text, home_))
            prefixes.push_back(std::move(*prefix));
    }
    return prefixes;
}

std::vector<fs::path> LutrisConfig::prefixes() const
{
    std::vector<fs::path> prefixes;
    for (const fs::path& folder : gameFileFolders()) {
        for (fs::path& prefix : prefixesNamedIn(folder))
            prefixes.push_back(std::move(prefix));
    }
    return prefixes;
}

std::optional<fs::path> LutrisConfig::prefixOf(std::string_view yaml, const fs::path& home)
{
    // Reads line by line. Every unindented key line sets whether the lines after it belong to the
    // game block, so "game:" followed by "system:" ends the block, and a prefix under system is
    // ignored.
    bool inGame = false;
    std::size_t start = 0;
    while (start < yaml.size()) {
        // A last line with no newline: find gives npos, and min clamps it to the text's end.
        const std::size_t end = std::min(yaml.find('\n', start), yaml.size());
        const std::string_view line = yaml.substr(start, end - start);
        start = end + 1;
        if (isBlankOrComment(line))
            continue;
        if (indentOf(line) == 0) {
            inGame = valueOf(line, "game").has_value();
            continue;
        }
        if (!inGame)
            continue;
        if (auto value = valueOf(line, "prefix")) {
            // The first prefix in the game block wins; later ones are never read.
            return ConfigFiles::folderNamed(scalar(*value), home);
        }
    }
    return std::nullopt;
}

} // namespace platform
