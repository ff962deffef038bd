// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/FileAccessCounter.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace gametest {

// The descriptor is nonblocking, so drain() returns once no events are queued instead of waiting.
FileAccessCounter::FileAccessCounter(const std::filesystem::path& folder)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // Only events inside the folder itself are reported, not those in its subfolders; a failed
    // init or watch throws with the system's error text.
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
        throw std::runtime_error("cannot watch " + folder.string() + ": " + std::strerror(errno));
}

FileAccessCounter::~FileAccessCounter()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileAccessCounter::Counts FileAccessCounter::counts(const std::string& fileName)
{
    drain();
    // A name never seen yields zero counts, and operator[] also inserts it.
    return counts_[fileName];
}

void FileAccessCounter::drain()
{
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        if (length <= 0)
            return;
        // Each event header is followed by len bytes of name, so the offset advances by both.
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events about the watched folder itself carry no name and are skipped.
            if (event->len > 0) {
                Counts& file = counts_[event->name];
                if (event->mask & IN_OPEN)
                    ++file.opens;
                if (event->mask & (IN_MOVED_TO | IN_CLOSE_WRITE))
                    ++file.writes;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace gametest
