#include "platform/Files.h"

#include "platform/AsciiCase.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Closes the descriptor when the scope ends, whatever way it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now so that a failing close (delayed write error) can be reported.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

int lastError()
{
    return errno != 0 ? errno : EIO;
}

bool writeAll(int fd, std::string_view bytes)
{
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

// Writes through a symbolic link instead of replacing the link by a plain file.
fs::path followLink(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_symlink(file, error))
        return file;
    const fs::path resolved = fs::weakly_canonical(file, error);
    return error ? file : resolved;
}

fs::path temporaryName(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                   "-" + std::to_string(counter++));
}

// A fresh temporary file beside the target; the umask applies as for any new file.
std::pair<int, fs::path> createTemporary(const fs::path& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = temporaryName(target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return {fd, name};
    }
    return {-1, {}};
}

void syncFolder(const fs::path& folder)
{
    // Makes the rename itself durable; a file system that cannot do this still has the new file.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::optional<fs::path> findCaseBlind(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        fs::path candidate = it->path().filename();
        if (equalsIgnoringAsciiCase(candidate.string(), name) && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

} // namespace

std::string readFile(const fs::path& file)
{
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileError(file, FileError::Action::Read, lastError());
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw FileError(file, FileError::Action::Read, lastError());
    if (S_ISDIR(info.st_mode))
        throw FileError(file, FileError::Action::Read, EISDIR);

    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(file, FileError::Action::Read, lastError());
        }
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

void writeFileAtomic(const fs::path& file, std::string_view bytes)
{
    const fs::path target = followLink(file);
    auto [fdNumber, temporary] = createTemporary(target);
    Descriptor fd(fdNumber);
    if (fd.get() < 0)
        throw FileError(file, FileError::Action::Write, lastError());

    const auto fail = [&](int errorNumber) {
        ::unlink(temporary.c_str());
        throw FileError(file, FileError::Action::Write, errorNumber);
    };
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        fail(lastError());
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        fail(lastError());
    if (fd.close() != 0)
        fail(lastError());
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        fail(lastError());
    syncFolder(target.parent_path());
}

bool copyFile(const fs::path& from, const fs::path& to)
{
    try {
        writeFileAtomic(to, readFile(from));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

bool deleteFile(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (error || !fs::exists(status) || fs::is_directory(status))
        return false;
    return ::unlink(file.c_str()) == 0;
}

bool deleteTree(const fs::path& path)
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return false;
    fs::remove_all(path, error);
    return !error;
}

void createFolders(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw FileError(folder, FileError::Action::CreateFolder, error.value());
}

fs::path resolveCaseBlind(const fs::path& root, const fs::path& relative)
{
    fs::path result = root;
    bool searching = true;
    for (const fs::path& segment : relative) {
        fs::path exact = result / segment;
        std::error_code error;
        if (!searching || segment.empty() || fs::exists(fs::symlink_status(exact, error))) {
            result = std::move(exact);
            continue;
        }
        if (auto match = findCaseBlind(result, segment.string())) {
            result /= *match;
        } else {
            result = std::move(exact);
            searching = false;
        }
    }
    return result;
}

} // namespace platform
