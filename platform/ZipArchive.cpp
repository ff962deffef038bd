#include "platform/ZipArchive.h"

#include "platform/FileError.h"
#include "platform/FileStepSeam.h"
#include "platform/Files.h"

#include <optional>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string quoted(const std::string& text)
{
    return "»" + text + "«";
}

std::string reason(const zip_error_t* error)
{
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOENT:
        return "Datei nicht gefunden";
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return FileError::reason(zip_error_code_system(error));
    case ZIP_ER_NOZIP:
        return "Die Datei ist kein ZIP-Archiv";
    case ZIP_ER_INCONS:
        return "Das Archiv ist beschädigt";
    case ZIP_ER_CRC:
        return "Die Prüfsumme stimmt nicht";
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return "Die komprimierten Daten sind beschädigt";
    case ZIP_ER_COMPNOTSUPP:
        return "Das Kompressionsverfahren wird nicht unterstützt";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
        return "Verschlüsselte Einträge werden nicht unterstützt";
    default:
        return zip_error_strerror(const_cast<zip_error_t*>(error));
    }
}

// Closes the archive when the scope ends; only read, so there is nothing to save.
class OpenArchive {
public:
    explicit OpenArchive(const fs::path& file) : file_(file)
    {
        if (stepFails(FileStep::Read))
            throw ZipError("Das Archiv " + quoted(file.string()) +
                           " konnte nicht geöffnet werden: " + FileError::reason(errno));
        int code = 0;
        // No ZIP_CHECKCONS: it refuses the archives that CMake (libarchive) writes with data
        // descriptors; damaged data still fails its checksum when read.
        archive_ = zip_open(file.c_str(), ZIP_RDONLY, &code);
        if (archive_ == nullptr) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const std::string why = reason(&error);
            zip_error_fini(&error);
            throw ZipError("Das Archiv " + quoted(file.string()) + " konnte nicht geöffnet werden: " + why);
        }
    }
    ~OpenArchive() { zip_discard(archive_); }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    zip_t* get() const { return archive_; }
    const fs::path& file() const { return file_; }

private:
    fs::path file_;
    zip_t* archive_;
};

struct Entry {
    zip_uint64_t index;
    std::string name;      // as stored, for messages
    fs::path relativePath; // with '/' between the folders
    bool isFolder;
};

ZipError entryError(const OpenArchive& archive, const std::string& name, const std::string& what)
{
    return ZipError("Der Eintrag " + quoted(name) + " des Archivs " + quoted(archive.file().string()) + " " +
                    what);
}

bool isSymbolicLink(const OpenArchive& archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The entry's path below the target, or nothing when it would leave the target. Archives made
// on Windows may separate folders with '\'.
std::optional<fs::path> safeRelativePath(std::string name)
{
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    const bool hasDrive = name.size() >= 2 && name[1] == ':';
    if (name.empty() || name.front() == '/' || hasDrive)
        return std::nullopt;
    fs::path relative;
    for (const fs::path& segment : fs::path(name)) {
        if (segment == "..")
            return std::nullopt;
        if (segment != "." && !segment.empty())
            relative /= segment;
    }
    if (relative.empty())
        return std::nullopt;
    return relative;
}

Entry checkedEntry(const OpenArchive& archive, zip_uint64_t index)
{
    const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
    if (rawName == nullptr)
        throw ZipError("Das Archiv " + quoted(archive.file().string()) +
                       " ist beschädigt: " + reason(zip_get_error(archive.get())));
    const std::string name = rawName;
    if (isSymbolicLink(archive, index))
        throw entryError(archive, name, "ist eine symbolische Verknüpfung und wird nicht entpackt.");
    const auto relative = safeRelativePath(name);
    if (!relative)
        throw entryError(archive, name, "liegt außerhalb des Zielordners und wird nicht entpackt.");
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    return Entry{index, name, *relative, isFolder};
}

std::vector<Entry> checkedEntries(const OpenArchive& archive)
{
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<Entry> entries;
    for (zip_int64_t index = 0; index < count; ++index)
        entries.push_back(checkedEntry(archive, static_cast<zip_uint64_t>(index)));
    return entries;
}

std::string readEntry(const OpenArchive& archive, const Entry& entry)
{
    zip_file_t* file = zip_fopen_index(archive.get(), entry.index, 0);
    if (file == nullptr)
        throw entryError(archive, entry.name,
                         "konnte nicht gelesen werden: " + reason(zip_get_error(archive.get())));
    std::string bytes;
    char buffer[65536];
    zip_int64_t count = 0;
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(count));
    std::string failure;
    if (count < 0)
        failure = reason(zip_file_get_error(file));
    zip_fclose(file);
    if (!failure.empty())
        throw entryError(archive, entry.name, "konnte nicht gelesen werden: " + failure);
    return bytes;
}

} // namespace

void extractZip(const fs::path& archiveFile, const fs::path& target)
{
    const OpenArchive archive(archiveFile);
    // Every entry is checked first, so that a refused archive leaves nothing behind.
    const std::vector<Entry> entries = checkedEntries(archive);
    for (const Entry& entry : entries) {
        const fs::path destination = target / entry.relativePath;
        if (entry.isFolder) {
            createFolders(destination);
            continue;
        }
        const std::string bytes = readEntry(archive, entry);
        createFolders(destination.parent_path());
        writeFileAtomic(destination, bytes);
    }
}

} // namespace platform
