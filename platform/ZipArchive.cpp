#include "platform/ZipArchive.h"

#include "platform/FileError.h"
#include "platform/FileStepSeam.h"
#include "platform/Files.h"

#include <memory>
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

namespace {

// An archive in memory, over a buffer source that outlives it (so that its bytes can be read
// after it is closed).
struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using OwnedSource = std::unique_ptr<zip_source_t, SourceFree>;

struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using OwnedArchive = std::unique_ptr<zip_t, ArchiveDiscard>;

ZipError packError(const std::string& why)
{
    return ZipError("Das Archiv kann nicht zusammengestellt werden: " + why);
}

void addMember(zip_t* archive, const ZipMember& member)
{
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    if (source == nullptr)
        throw packError(reason(zip_get_error(archive)));
    const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw packError(reason(zip_get_error(archive)));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0)
        throw packError(reason(zip_get_error(archive)));
}

std::string sourceBytes(zip_source_t* source)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(source) != 0)
        throw packError(reason(zip_source_error(source)));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        throw packError(reason(zip_source_error(source)));
    return bytes;
}

ZipError unpackError(const std::string& name, const std::string& why)
{
    return ZipError("Die Datei " + quoted(name) + " ist beschädigt: " + why);
}

ZipMember readMember(zip_t* archive, zip_uint64_t index, const std::string& name,
                     const std::string& memberName, std::uint64_t memberLimit)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        throw unpackError(name, reason(zip_get_error(archive)));
    const bool stored = (stat.valid & ZIP_STAT_COMP_METHOD) != 0 && stat.comp_method == ZIP_CM_STORE;
    if (stat.size > memberLimit)
        throw unpackError(name, "Der Eintrag " + quoted(memberName) + " ist zu groß.");
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        throw unpackError(name, reason(zip_get_error(archive)));
    // One byte more than it claims: a member whose data runs on is damaged, not to be trusted.
    std::string bytes(static_cast<std::size_t>(stat.size) + 1, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    std::string failure;
    if (read < 0)
        failure = reason(zip_file_get_error(file));
    else if (static_cast<zip_uint64_t>(read) != stat.size)
        failure = "Der Eintrag " + quoted(memberName) + " hat nicht die angegebene Größe.";
    zip_fclose(file);
    if (!failure.empty())
        throw unpackError(name, failure);
    bytes.resize(static_cast<std::size_t>(stat.size));
    return {memberName, std::move(bytes), stored};
}

} // namespace

std::string packZip(const std::vector<ZipMember>& members)
{
    zip_error_t error;
    zip_error_init(&error);
    OwnedSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        const std::string why = reason(&error);
        zip_error_fini(&error);
        throw packError(why);
    }
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        const std::string why = reason(&error);
        zip_error_fini(&error);
        throw packError(why);
    }
    zip_error_fini(&error);
    // The archive lets go of the source when it is closed; the bytes are read from it after.
    zip_source_keep(buffer.get());
    try {
        for (const ZipMember& member : members)
            addMember(archive, member);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) != 0) {
        const std::string why = reason(zip_get_error(archive));
        zip_discard(archive);
        throw packError(why);
    }
    return sourceBytes(buffer.get());
}

std::vector<ZipMember> unpackZip(std::string_view bytes, const std::string& name, std::uint64_t memberLimit)
{
    // libzip takes no bytes at all for an empty archive; nobody sends one.
    if (bytes.empty())
        throw unpackError(name, "Die Datei ist leer.");
    zip_error_t error;
    zip_error_init(&error);
    OwnedSource source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    if (!source) {
        const std::string why = reason(&error);
        zip_error_fini(&error);
        throw unpackError(name, why);
    }
    OwnedArchive archive(zip_open_from_source(source.get(), ZIP_RDONLY, &error));
    if (!archive) {
        const std::string why = reason(&error);
        zip_error_fini(&error);
        throw unpackError(name, why);
    }
    zip_error_fini(&error);
    // From here the archive owns the source.
    source.release();
    std::vector<ZipMember> members;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const auto at = static_cast<zip_uint64_t>(index);
        const char* rawName = zip_get_name(archive.get(), at, ZIP_FL_ENC_GUESS);
        if (rawName == nullptr)
            throw unpackError(name, reason(zip_get_error(archive.get())));
        const std::string memberName = rawName;
        if (memberName.empty() || memberName.back() == '/')
            continue;
        members.push_back(readMember(archive.get(), at, name, memberName, memberLimit));
    }
    return members;
}

} // namespace platform
