// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessList.h"

#include "platform/AsciiCase.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

bool isProcessFolder(const fs::path& name)
{
    const std::string text = name.string();
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A process may end while we look at it; whatever we cannot read does not match. The process
// table is no file of the player's: it is read straight, not through the file steps that tests
// make fail, and a look at it takes as many steps however many processes run.
std::optional<std::string> tryRead(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ::close(fd);
            return count == 0 ? std::optional(std::move(bytes)) : std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// A process that has ended but was not yet collected by its parent keeps its name; it no longer
// holds any file.
bool isZombie(const fs::path& process)
{
    const auto stat = tryRead(process / "stat");
    if (!stat)
        return false;
    // "pid (comm) state ...": comm may itself contain ") ".
    const size_t close = stat->rfind(')');
    return close != std::string::npos && close + 2 < stat->size() && (*stat)[close + 2] == 'Z';
}

std::string_view baseName(std::string_view name)
{
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::vector<std::string> splitArguments(const std::string& cmdline)
{
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start < cmdline.size()) {
        const size_t end = std::min(cmdline.find('\0', start), cmdline.size());
        arguments.push_back(cmdline.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

// Programs that start a Windows program named on their command line: Wine's launchers, as
// Lutris and Bottles run them, and Proton's script and its steam.exe, which starts the game.
bool isLoader(std::string_view argument)
{
    static const char* const loaders[] = {"WINE",   "WINE64",    "WINE-PRELOADER", "WINE64-PRELOADER",
                                          "PROTON", "STEAM.EXE", "START.EXE"};
    const std::string name = toUpperAscii(baseName(argument));
    return std::any_of(std::begin(loaders), std::end(loaders),
                       [&](const char* loader) { return name == loader; });
}

// Words between a loader and the program it starts: options and Proton's verbs.
bool isLoaderWord(std::string_view argument)
{
    static const char* const verbs[] = {"RUN", "WAITFOREXITANDRUN", "RUNINPREFIX", "/UNIX", "/EXEC"};
    const std::string word = toUpperAscii(argument);
    return argument.empty() || argument.front() == '-' ||
           std::any_of(std::begin(verbs), std::end(verbs), [&](const char* verb) { return word == verb; });
}

// The program a chain of loaders starts ("wine64-preloader wine64 C:\\...\\age3.exe"); nothing when
// the process is no loader. Names further along are the program's own arguments and never count.
std::optional<std::string> programAfterLoaders(const std::vector<std::string>& arguments)
{
    size_t i = 0;
    while (i < arguments.size() && isLoader(arguments[i]))
        ++i;
    // Proton is a Python script: the interpreter comes first.
    if (i == 0 && arguments.size() > 1 && toUpperAscii(baseName(arguments[1])) == "PROTON")
        i = 2;
    if (i == 0)
        return std::nullopt;
    while (i < arguments.size() && isLoaderWord(arguments[i]))
        ++i;
    if (i == arguments.size())
        return std::nullopt;
    return arguments[i];
}

// Which of the wanted names (upper case) the name reported matches, if any.
std::optional<std::size_t> matchingName(std::string_view name, const std::vector<std::string>& wantedUpper)
{
    if (name.empty())
        return std::nullopt;
    const std::string base = toUpperAscii(baseName(name));
    const std::string whole = toUpperAscii(name);
    for (std::size_t at = 0; at < wantedUpper.size(); ++at) {
        if (base == wantedUpper[at] || whole == wantedUpper[at])
            return at;
    }
    return std::nullopt;
}

// The names a process reports, looked at one after the other: its comm, its executable, its
// argv[0] and the program its loaders start. Stops at the first that matches.
std::optional<std::size_t> processMatch(const fs::path& process, const std::vector<std::string>& wantedUpper)
{
    if (auto comm = tryRead(process / "comm")) {
        if (!comm->empty() && comm->back() == '\n')
            comm->pop_back();
        if (const auto match = matchingName(*comm, wantedUpper))
            return match;
    }
    std::error_code error;
    std::string exe = fs::read_symlink(process / "exe", error).string();
    if (!error) {
        // The executable was replaced or removed while it runs; its name still counts.
        const std::string deleted = " (deleted)";
        if (exe.size() > deleted.size() &&
            exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
            exe.resize(exe.size() - deleted.size());
        if (const auto match = matchingName(exe, wantedUpper))
            return match;
    }
    const auto cmdline = tryRead(process / "cmdline");
    if (!cmdline)
        return std::nullopt;
    const std::vector<std::string> arguments = splitArguments(*cmdline);
    if (arguments.empty())
        return std::nullopt;
    if (const auto match = matchingName(arguments.front(), wantedUpper))
        return match;
    if (const auto program = programAfterLoaders(arguments))
        return matchingName(*program, wantedUpper);
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> firstRunningProcess(const std::vector<std::string>& executableNames,
                                               const fs::path& procRoot)
{
    std::vector<std::string> wanted;
    for (const std::string& name : executableNames)
        wanted.push_back(toUpperAscii(name));
    std::error_code error;
    for (fs::directory_iterator it(procRoot, error), end; !error && it != end; it.increment(error)) {
        if (!isProcessFolder(it->path().filename()))
            continue;
        // A process seldom matches: whether it has ended is asked only then.
        if (const auto match = processMatch(it->path(), wanted); match && !isZombie(it->path()))
            return match;
    }
    return std::nullopt;
}

bool isProcessRunning(std::string_view executableName, const fs::path& procRoot)
{
    return firstRunningProcess({std::string(executableName)}, procRoot).has_value();
}

} // namespace platform
