// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KnownFolders.h"

#include "platform/Files.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// A variable that is set but empty counts as unset, so HOME="" falls back to the password database
// and XDG_CONFIG_HOME="" to ~/.config.
std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

// The quoted value of a user-dirs.dirs line: "$HOME/..." or an absolute path; shell escapes
// (\" \\ \$ \`) undone.
std::optional<fs::path> parseValue(std::string_view value)
{
    if (value.size() < 2 || value.front() != '"')
        return std::nullopt;
    std::string text;
    size_t i = 1;
    // A backslash makes the next character literal, so an escaped quote does not end the value.
    for (; i < value.size() && value[i] != '"'; ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        text += value[i];
    }
    // Without a closing quote the value is ignored.
    if (i == value.size())
        return std::nullopt;
    // $HOME is expanded only as the whole text or when '/' follows it, so "$HOMEWORK" is not
    // expanded. For example, "$HOME/Docs" with the home folder /home/a gives /home/a/Docs.
    if (text.rfind("$HOME", 0) == 0 && (text.size() == 5 || text[5] == '/'))
        return homeFolder().string() + text.substr(5);
    // Anything else, a relative path or another variable, names nothing.
    if (fs::path(text).is_absolute())
        return fs::path(text);
    return std::nullopt;
}

std::optional<fs::path> xdgDocumentsDir()
{
    std::string content;
    try {
        // A missing or unreadable file means no setting rather than an error.
        content = readFile(configFolder() / "user-dirs.dirs");
    } catch (const FileError&) {
        return std::nullopt;
    }
    std::istringstream lines(content);
    std::optional<fs::path> result;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        // Leading spaces and tabs may come before the key. A commented line starts with '#' and so
        // fails the compare.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string_view value(line);
        value.remove_prefix(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        // As in a shell script, a later assignment wins.
        if (auto parsed = parseValue(value))
            result = parsed;
    }
    return result;
}

} // namespace

fs::path homeFolder()
{
    if (auto home = environment("HOME"))
        return *home;
    // The password entry is read only when HOME is unset or empty. pw_dir is copied into the
    // returned path at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    // Last resort, so the result is never empty.
    return "/";
}

fs::path configFolder()
{
    // The XDG rules ignore a relative XDG_CONFIG_HOME: it would depend on the current folder.
    if (auto config = environment("XDG_CONFIG_HOME"); config && fs::path(*config).is_absolute())
        return *config;
    return homeFolder() / ".config";
}

fs::path documentsFolder()
{
    if (auto documents = xdgDocumentsDir())
        return *documents;
    return homeFolder() / "Documents";
}

} // namespace platform
