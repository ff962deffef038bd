// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZipReader.h"

#include "platform/FileError.h"
#include "platform/FileStepSeam.h"
#include "platform/ZipErrorText.h"

#include <optional>
#include <sys/stat.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Both overloads word a failure to open, one from a ready reason and one from a libzip error.
ZipError notOpened(const std::string& name, const std::string& why)
{
    return ZipError("Das Archiv " + zipQuoted(name) + " konnte nicht geöffnet werden: " + why);
}

ZipError notOpened(const std::string& name, const zip_error_t* error)
{
    return notOpened(name, zipErrorReason(error));
}

// The entry's path below the target, or nothing when it would leave the target. Archives made
// on Windows may separate folders with '\'.
std::optional<fs::path> safeRelativePath(std::string name)
{
    // Backslashes become slashes before any check, so "a\..\b" is refused like "a/../b".
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    // A second character ':' marks a drive: "C:/x" is refused, and so is "C:x".
    const bool hasDrive = name.size() >= 2 && name[1] == ':';
    if (name.empty() || name.front() == '/' || hasDrive)
        return std::nullopt;
    fs::path relative;
    // Segments "." and empty ones are dropped: "./a//b/" gives "a/b". Any ".." is refused, even
    // "a/../b", which would stay inside.
    for (const fs::path& segment : fs::path(name)) {
        if (segment == "..")
            return std::nullopt;
        if (segment != "." && !segment.empty())
            relative /= segment;
    }
    // A name made only of "." and slashes names no place below the target and is refused.
    if (relative.empty())
        return std::nullopt;
    return relative;
}

} // namespace

ZipReader::ZipReader(const fs::path& archive) : name_(archive.string())
{
    // When stepFails reports the Read step as failing, opening fails before libzip is called, with
    // the reason taken from errno.
    if (stepFails(FileStep::Read))
        throw notOpened(name_, FileError::reason(errno));
    int code = 0;
    // No ZIP_CHECKCONS: it refuses the archives that CMake (libarchive) writes with data
    // descriptors; damaged data still fails its checksum when read.
    archive_ = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (archive_ == nullptr) {
        zip_error_t error;
        // zip_open reports only a code; it is wrapped in a zip_error_t so that zipErrorReason can
        // word it.
        zip_error_init_with_code(&error, code);
        const ZipError failure = notOpened(name_, &error);
        zip_error_fini(&error);
        throw failure;
    }
    checkEntries();
}

ZipReader::ZipReader(std::string_view bytes, std::string name) : name_(std::move(name))
{
    zip_error_t error;
    zip_error_init(&error);
    // The bytes are not copied, which is why they must outlive the reader.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        // A source that could not be opened is still the caller's and is freed here; once the
        // archive is open, it owns the source.
        if (archive_ == nullptr)
            zip_source_free(source);
    }
    if (archive_ == nullptr) {
        const ZipError failure = notOpened(name_, &error);
        zip_error_fini(&error);
        throw failure;
    }
    zip_error_fini(&error);
    checkEntries();
}

// Only read, so there is nothing to save.
ZipReader::~ZipReader()
{
    zip_discard(archive_);
}

// Checks every entry while the archive is opened, so that a reader that exists holds only entries
// that may be unpacked.
void ZipReader::checkEntries()
{
    try {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        for (zip_int64_t index = 0; index < count; ++index)
            entries_.push_back(checkedEntry(static_cast<zip_uint64_t>(index)));
    } catch (...) {
        // A throwing constructor never runs the destructor, so the archive is discarded here.
        zip_discard(archive_);
        throw;
    }
}

ZipReader::Entry ZipReader::checkedEntry(unsigned long long index) const
{
    const char* rawName = zip_get_name(archive_, index, ZIP_FL_ENC_GUESS);
    if (rawName == nullptr)
        throw ZipError("Das Archiv " + zipQuoted(name_) +
                       " ist beschädigt: " + zipErrorReason(zip_get_error(archive_)));
    const std::string name = rawName;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // For Unix-made entries the upper 16 bits of the external attributes hold the file mode;
    // S_IFLNK there marks a symbolic link.
    if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
        throw entryError(name, "ist eine symbolische Verknüpfung und wird nicht entpackt.");
    const auto relative = safeRelativePath(name);
    if (!relative)
        throw entryError(name, "liegt außerhalb des Zielordners und wird nicht entpackt.");
    // The name is not empty here, since safeRelativePath refuses empty names; a trailing "\" also
    // marks a folder, as in Windows archives.
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    return Entry{index, name, *relative, isFolder};
}

std::size_t ZipReader::fileCount() const
{
    std::size_t count = 0;
    for (const Entry& entry : entries_)
        count += entry.isFolder ? 0 : 1;
    return count;
}

std::vector<fs::path> ZipReader::folders() const
{
    std::vector<fs::path> folders;
    for (const Entry& entry : entries_) {
        if (entry.isFolder)
            folders.push_back(entry.relativePath);
    }
    return folders;
}

std::vector<ZipReader::File> ZipReader::readFiles() const
{
    std::vector<File> files;
    readEach([&files](const fs::path& path, std::string_view bytes) {
        files.push_back({path, std::string(bytes)});
    });
    return files;
}

void ZipReader::readEach(const std::function<void(const fs::path&, std::string_view)>& take) const
{
    // One string serves every file, so its memory grows to the largest file and is reused.
    std::string bytes;
    for (const Entry& entry : entries_) {
        if (entry.isFolder)
            continue;
        read(entry, bytes);
        take(entry.relativePath, bytes);
    }
}

void ZipReader::read(const Entry& entry, std::string& bytes) const
{
    // clear keeps the capacity from the previous file.
    bytes.clear();
    zip_file_t* file = zip_fopen_index(archive_, entry.index, 0);
    if (file == nullptr)
        throw entryError(entry.name,
                         "konnte nicht gelesen werden: " + zipErrorReason(zip_get_error(archive_)));
    zip_stat_t stat;
    // When libzip knows the size, the string is reserved once instead of growing chunk by chunk.
    if (zip_stat_index(archive_, entry.index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        bytes.reserve(stat.size);
    char buffer[65536];
    zip_int64_t count = 0;
    // Reads 64 KiB at a time until zip_fread returns 0 at the end or a negative value on failure,
    // such as a bad checksum.
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(count));
    std::string failure;
    if (count < 0)
        failure = zipErrorReason(zip_file_get_error(file));
    zip_fclose(file);
    if (!failure.empty())
        throw entryError(entry.name, "konnte nicht gelesen werden: " + failure);
}

// Words a fault of one entry: the entry and the archive, both quoted, followed by `what`.
ZipError ZipReader::entryError(const std::string& name, const std::string& what) const
{
    return ZipError("Der Eintrag " + zipQuoted(name) + " des Archivs " + zipQuoted(name_) + " " + what);
}

} // namespace platform
