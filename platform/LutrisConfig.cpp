#include "platform/LutrisConfig.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace fs = std::filesystem;

namespace platform {

namespace {

const char* const kGameFolders[] = {
    ".config/lutris/games",
    ".var/app/net.lutris.Lutris/config/lutris/games",
};

// Game files are a few hundred bytes; anything far larger is no game file of Lutris.
constexpr std::uintmax_t LargestGameFile = 1 << 20;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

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
    const auto comment = text.find(" #");
    return std::string(trimmed(text.substr(0, comment)));
}

// "key: value" at any indentation: the value, when the key is the wanted one.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key)
{
    const std::string_view text = trimmed(line);
    if (text.size() <= key.size() || text.compare(0, key.size(), key) != 0 || text[key.size()] != ':')
        return std::nullopt;
    return text.substr(key.size() + 1);
}

std::vector<fs::path> gameFilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 &&
            equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".yml") &&
            isRegularFile(it->path()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> smallFile(const fs::path& file)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size > LargestGameFile)
        return std::nullopt;
    try {
        return readFile(file);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace

LutrisConfig::LutrisConfig(fs::path home) : home_(std::move(home)) {}

std::vector<fs::path> LutrisConfig::prefixes() const
{
    std::vector<fs::path> prefixes;
    if (home_.empty())
        return prefixes;
    for (const char* folder : kGameFolders) {
        for (const fs::path& file : gameFilesIn(home_ / folder)) {
            const auto text = smallFile(file);
            if (!text)
                continue;
            if (auto prefix = prefixOf(*text, home_))
                prefixes.push_back(std::move(*prefix));
        }
    }
    return prefixes;
}

std::optional<fs::path> LutrisConfig::prefixOf(std::string_view yaml, const fs::path& home)
{
    bool inGame = false;
    std::size_t start = 0;
    while (start < yaml.size()) {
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
            std::string path = scalar(*value);
            if (path == "~" || path.rfind("~/", 0) == 0)
                return home / path.substr(path.size() > 1 ? 2 : 1);
            if (path.empty() || !fs::path(path).is_absolute())
                return std::nullopt;
            return fs::path(path);
        }
    }
    return std::nullopt;
}

} // namespace platform
