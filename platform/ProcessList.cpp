#include "platform/ProcessList.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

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

// A process may end while we look at it; whatever we cannot read does not match.
std::optional<std::string> tryRead(const fs::path& file)
{
    try {
        return readFile(file);
    } catch (const FileError&) {
        return std::nullopt;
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

std::vector<std::string> reportedNames(const fs::path& process)
{
    std::vector<std::string> names;
    if (auto comm = tryRead(process / "comm")) {
        if (!comm->empty() && comm->back() == '\n')
            comm->pop_back();
        names.push_back(*comm);
    }
    std::error_code error;
    std::string exe = fs::read_symlink(process / "exe", error).string();
    if (!error) {
        // The executable was replaced or removed while it runs; its name still counts.
        const std::string deleted = " (deleted)";
        if (exe.size() > deleted.size() &&
            exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
            exe.resize(exe.size() - deleted.size());
        names.push_back(exe);
    }
    if (auto cmdline = tryRead(process / "cmdline"))
        names.push_back(cmdline->substr(0, cmdline->find('\0')));
    return names;
}

std::string_view baseName(std::string_view name)
{
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool nameMatches(std::string_view name, const std::string& wantedUpper)
{
    return !name.empty() &&
           (toUpperAscii(baseName(name)) == wantedUpper || toUpperAscii(name) == wantedUpper);
}

} // namespace

bool isProcessRunning(std::string_view executableName, const fs::path& procRoot)
{
    const std::string wanted = toUpperAscii(executableName);
    std::error_code error;
    for (fs::directory_iterator it(procRoot, error), end; !error && it != end; it.increment(error)) {
        if (!isProcessFolder(it->path().filename()) || isZombie(it->path()))
            continue;
        for (const std::string& name : reportedNames(it->path())) {
            if (nameMatches(name, wanted))
                return true;
        }
    }
    return false;
}

} // namespace platform
