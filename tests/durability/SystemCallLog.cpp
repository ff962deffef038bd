#include "tests/durability/SystemCallLog.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace {

std::mutex logMutex;
std::vector<durability::SystemCall>* activeLog = nullptr;

std::filesystem::path pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? std::filesystem::path(std::string(target, static_cast<std::size_t>(length)))
                      : std::filesystem::path();
}

void note(durability::SystemCall call)
{
    std::lock_guard lock(logMutex);
    if (activeLog)
        activeLog->push_back(std::move(call));
}

} // namespace

// The program's own calls land here (the platform library is linked statically into this program,
// which defines the symbols), then go on to the C library.
extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    note({durability::SystemCall::Kind::Fsync, pathOf(fd), {}});
    return real(fd);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result == 0)
        note({durability::SystemCall::Kind::Rename, std::filesystem::weakly_canonical(to),
              std::filesystem::weakly_canonical(from)});
    return result;
}

namespace durability {

namespace {
std::vector<SystemCall> recorded;
}

SystemCallLog::SystemCallLog()
{
    std::lock_guard lock(logMutex);
    recorded.clear();
    activeLog = &recorded;
}

SystemCallLog::~SystemCallLog()
{
    std::lock_guard lock(logMutex);
    activeLog = nullptr;
}

std::vector<SystemCall> SystemCallLog::calls() const
{
    std::lock_guard lock(logMutex);
    return recorded;
}

std::vector<std::filesystem::path> SystemCallLog::renamedTargets() const
{
    std::set<std::filesystem::path> targets;
    for (const SystemCall& call : calls())
        if (call.kind == SystemCall::Kind::Rename)
            targets.insert(call.path);
    return {targets.begin(), targets.end()};
}

std::string SystemCallLog::orderProblem(const std::filesystem::path& target) const
{
    const std::vector<SystemCall> log = calls();
    bool any = false;
    for (std::size_t at = 0; at < log.size(); ++at) {
        const SystemCall& call = log[at];
        if (call.kind != SystemCall::Kind::Rename || call.path != std::filesystem::weakly_canonical(target))
            continue;
        any = true;
        const auto syncedBefore = std::any_of(log.begin(), log.begin() + static_cast<long>(at), [&](const SystemCall& c) {
            return c.kind == SystemCall::Kind::Fsync && c.path == call.from;
        });
        const auto folderAfter = std::any_of(log.begin() + static_cast<long>(at) + 1, log.end(), [&](const SystemCall& c) {
            return c.kind == SystemCall::Kind::Fsync && c.path == call.path.parent_path();
        });
        if (!syncedBefore)
            return "the temporary file " + call.from.string() + " was not synced before it became " + target.string();
        if (!folderAfter)
            return "the folder of " + target.string() + " was not synced after the rename";
    }
    return any ? "" : "no rename onto " + target.string();
}

} // namespace durability
