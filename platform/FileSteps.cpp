#include "platform/FileSteps.h"

#include "platform/FileStepSeam.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

fs::path temporaryNameFor(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                   "-" + std::to_string(counter++));
}

bool writeAll(int fd, std::string_view bytes)
{
    if (stepFails(FileStep::Write)) {
        // A failing device takes part of the bytes before it gives up.
        const int errorNumber = errno;
        [[maybe_unused]] const ssize_t part = ::write(fd, bytes.data(), bytes.size() / 2);
        errno = errorNumber;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace platform
