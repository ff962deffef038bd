// SPDX-License-Identifier: GPL-3.0-or-later
// The open() family is declared here with its plain names: no redirection to the 64-bit or the
// fortified variants, which this file defines each under its own name.
#undef _FORTIFY_SOURCE
#undef _FILE_OFFSET_BITS

#include "tests/durability/SystemCallLog.h"

#include "platform/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

namespace fs = std::filesystem;

// Guards activeLog and the vector it points to: wrapped calls may come from any thread, and
// calls() copies the vector under the same lock.
std::mutex logMutex;
// Null outside a log's lifetime, so note() drops whatever arrives then; the constructor points it
// at `recorded`.
std::vector<durability::SystemCall>* activeLog = nullptr;
// The process that logs: a child forked to start a script (which may open /dev/null between fork
// and exec) must neither take the mutex nor note anything.
std::atomic<pid_t> loggingProcess{0};

// Reads the descriptor's /proc/self/fd link, which names the file as an absolute path. readlink()
// writes no terminating zero, so the returned length builds the string. On failure, such as a
// closed descriptor, the path is empty and matches no target.
fs::path pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? fs::path(std::string(target, static_cast<std::size_t>(length))) : fs::path();
}

// Zero means no log is open. A child forked after the log opened still sees the parent's pid here
// but has its own, so it notes nothing.
bool logging()
{
    const pid_t process = loggingProcess.load();
    return process != 0 && process == ::getpid();
}

// A destructor running between logging() and this point has already cleared activeLog; the call is
// then dropped rather than written to a closed log.
void note(durability::SystemCall call)
{
    std::lock_guard lock(logMutex);
    if (activeLog)
        activeLog->push_back(std::move(call));
}

bool forWriting(int flags)
{
    // O_RDONLY is zero, so a read-only open has none of these bits; O_CREAT or O_TRUNC alone
    // counts as writing.
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// The mode argument is there when the file may be created.
bool takesMode(int flags)
{
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared; a nonzero test would
    // also match a plain directory open.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// The descriptor names the file it opened, whatever the path it was given was relative to.
int noteOpen(int fd, int flags)
{
    // Only successful opens are noted, under the path the descriptor resolves to, so a path
    // relative to the working folder or to an openat folder still compares equal to canonical
    // targets.
    if (fd >= 0 && forWriting(flags) && logging())
        note({durability::SystemCall::Kind::OpenForWriting, pathOf(fd), {}});
    return fd;
}

template <class Function> Function real(const char* name)
{
    // RTLD_NEXT finds the next definition after this library in lookup order, the C library's, so
    // each wrapper reaches the real function instead of calling itself.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using Open = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);
using Creat = int (*)(const char*, mode_t);
using OpenChecked = int (*)(const char*, int);
using OpenAtChecked = int (*)(int, const char*, int);
using FOpen = FILE* (*)(const char*, const char*);

int openWith(const char* name, const char* path, int flags, mode_t mode)
{
    // Looked up once, on the first call; static initialisation keeps concurrent first calls from
    // racing.
    static const Open open = real<Open>("open");
    static const Open open64 = real<Open>("open64");
    // The mode is always passed on; the real open() reads it only when the flags say it was given.
    return noteOpen((std::strcmp(name, "open") == 0 ? open : open64)(path, flags, mode), flags);
}

int openAtWith(const char* name, int folder, const char* path, int flags, mode_t mode)
{
    static const OpenAt openat = real<OpenAt>("openat");
    static const OpenAt openat64 = real<OpenAt>("openat64");
    return noteOpen((std::strcmp(name, "openat") == 0 ? openat : openat64)(folder, path, flags, mode), flags);
}

FILE* fopenWith(const char* name, const char* path, const char* mode)
{
    static const FOpen fopen = real<FOpen>("fopen");
    static const FOpen fopen64 = real<FOpen>("fopen64");
    FILE* file = (std::strcmp(name, "fopen") == 0 ? fopen : fopen64)(path, mode);
    // strpbrk catches "w", "a" and any mode with "+", so "r+" counts as writing while "r" and "rb"
    // do not.
    if (file && std::strpbrk(mode, "wa+") && logging())
        note({durability::SystemCall::Kind::OpenForWriting, pathOf(::fileno(file)), {}});
    return file;
}

} // namespace

// The program's own calls land here (the platform library is linked statically into this program,
// which defines the symbols; the shared libraries' calls too, as the program exports them), then
// go on to the C library.
extern "C" int fsync(int fd)
{
    static const auto realFsync = real<int (*)(int)>("fsync");
    // Noted before the real call, so an fsync that fails is still in the log.
    if (logging())
        note({durability::SystemCall::Kind::Fsync, pathOf(fd), {}});
    return realFsync(fd);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto realRename = real<int (*)(const char*, const char*)>("rename");
    // The rename runs first: only a successful one is noted, and by then `to` exists while `from`
    // is gone.
    const int result = realRename(from, to);
    // weakly_canonical resolves the existing folder of `from` and appends its name, giving the
    // same form as the path pathOf() noted for the temporary file's fsync.
    if (result == 0 && logging())
        note({durability::SystemCall::Kind::Rename, fs::weakly_canonical(to), fs::weakly_canonical(from)});
    return result;
}

// The mode is read only when the flags say the caller passed one; reading an argument that is not
// there is undefined. A mode_t passed through "..." is promoted to int, hence va_arg with int.
#define TROVALIS_MODE_ARGUMENT(flags)                                                                        \
    mode_t mode = 0;                                                                                         \
    if (takesMode(flags)) {                                                                                  \
        va_list arguments;                                                                                   \
        va_start(arguments, flags);                                                                          \
        mode = static_cast<mode_t>(va_arg(arguments, int));                                                  \
        va_end(arguments);                                                                                   \
    }

extern "C" int open(const char* path, int flags, ...)
{
    TROVALIS_MODE_ARGUMENT(flags)
    return openWith("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...)
{
    TROVALIS_MODE_ARGUMENT(flags)
    return openWith("open64", path, flags, mode);
}

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    TROVALIS_MODE_ARGUMENT(flags)
    return openAtWith("openat", folder, path, flags, mode);
}

extern "C" int openat64(int folder, const char* path, int flags, ...)
{
    TROVALIS_MODE_ARGUMENT(flags)
    return openAtWith("openat64", folder, path, flags, mode);
}

#undef TROVALIS_MODE_ARGUMENT

// creat() is open() with these flags, so it is noted like any open for writing.
extern "C" int creat(const char* path, mode_t mode)
{
    return openWith("open", path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

extern "C" int creat64(const char* path, mode_t mode)
{
    return openWith("open64", path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

// The fortified variants, which a build with _FORTIFY_SOURCE calls where the mode is not given.
extern "C" int __open_2(const char* path, int flags)
{
    // These take no mode, so 0 is passed on to the real function.
    return openWith("open", path, flags, 0);
}

extern "C" int __open64_2(const char* path, int flags)
{
    return openWith("open64", path, flags, 0);
}

extern "C" int __openat_2(int folder, const char* path, int flags)
{
    return openAtWith("openat", folder, path, flags, 0);
}

extern "C" int __openat64_2(int folder, const char* path, int flags)
{
    return openAtWith("openat64", folder, path, flags, 0);
}

extern "C" FILE* fopen(const char* path, const char* mode)
{
    return fopenWith("fopen", path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode)
{
    return fopenWith("fopen64", path, mode);
}

namespace durability {

namespace {
// One vector shared by every log: each constructor clears it, so a new log forgets what an earlier
// one saw.
std::vector<SystemCall> recorded;
}

// The pointer is set before the pid, so by the time logging() turns true a wrapped call has
// somewhere to note into.
SystemCallLog::SystemCallLog()
{
    std::lock_guard lock(logMutex);
    recorded.clear();
    activeLog = &recorded;
    loggingProcess = ::getpid();
}

SystemCallLog::~SystemCallLog()
{
    // The pid is cleared first so that new calls stop noting before the pointer goes; the recorded
    // calls stay until the next log opens.
    loggingProcess = 0;
    std::lock_guard lock(logMutex);
    activeLog = nullptr;
}

std::vector<SystemCall> SystemCallLog::calls() const
{
    std::lock_guard lock(logMutex);
    // A copy, so the analyses below run without holding the lock while wrapped calls may still
    // arrive.
    return recorded;
}

std::vector<std::filesystem::path> SystemCallLog::renamedTargets() const
{
    // The set sorts the targets and drops repeats: a target renamed onto twice is listed once.
    std::set<std::filesystem::path> targets;
    for (const SystemCall& call : calls())
        if (call.kind == SystemCall::Kind::Rename)
            targets.insert(call.path);
    return {targets.begin(), targets.end()};
}

// For each rename onto the target, looks for an fsync of its source anywhere earlier and an fsync
// of the target's folder anywhere later. Example: [Fsync /d/.a.tmp, Rename /d/a from /d/.a.tmp,
// Fsync /d] gives ""; without the last entry it gives the folder message. The first problem found
// is returned.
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
    // "" only when at least one rename onto the target was seen and each one passed both checks.
    return any ? "" : "no rename onto " + target.string();
}

namespace {

// The rename after `at` that moved the file at `path` elsewhere; nullptr when there is none.
const SystemCall* renamedLater(const std::vector<SystemCall>& log, std::size_t at, const fs::path& path)
{
    // The search starts after `at`, so only a rename that follows the open counts.
    for (std::size_t later = at + 1; later < log.size(); ++later)
        if (log[later].kind == SystemCall::Kind::Rename && log[later].from == path)
            return &log[later];
    return nullptr;
}

bool temporaryName(const fs::path& path)
{
    // Judged on the file name alone, through the platform layer's own test for its temporary
    // names.
    return platform::isLeftTemporaryName(path.filename().string());
}

} // namespace

std::set<std::filesystem::path> SystemCallLog::stagedTargets() const
{
    const std::vector<SystemCall> log = calls();
    std::set<fs::path> targets;
    for (std::size_t at = 0; at < log.size(); ++at) {
        // Only opens of temporary names can be staged; the target recorded is the one the later
        // rename moved that file onto. A temporary file opened but never renamed gives no target.
        if (log[at].kind != SystemCall::Kind::OpenForWriting || !temporaryName(log[at].path))
            continue;
        if (const SystemCall* rename = renamedLater(log, at, log[at].path))
            targets.insert(rename->path);
    }
    return targets;
}

std::string SystemCallLog::writtenInPlace(const std::set<std::filesystem::path>& allowed) const
{
    const std::vector<SystemCall> log = calls();
    std::set<fs::path> reported;
    std::string problems;
    for (std::size_t at = 0; at < log.size(); ++at) {
        const fs::path& file = log[at].path;
        // `allowed` is compared with the canonical paths in the log, so callers pass resolved
        // paths. `reported` keeps it to one line per file, however often it was opened.
        if (log[at].kind != SystemCall::Kind::OpenForWriting || allowed.count(file) || reported.count(file))
            continue;
        const SystemCall* rename = renamedLater(log, at, file);
        // A temporary file that was renamed away later is a staged write, not a problem.
        if (temporaryName(file) && rename)
            continue;
        reported.insert(file);
        // Two kinds remain: a temporary file left under its temporary name, and any other file
        // opened for writing at its own name.
        problems +=
            file.string() + (temporaryName(file)
                                 ? " was written under a temporary name and never renamed into place\n"
                                 : " was opened for writing at its own name\n");
    }
    return problems;
}

} // namespace durability
