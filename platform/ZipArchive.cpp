// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZipArchive.h"

#include "platform/Files.h"
#include "platform/ZipErrorText.h"
#include "platform/ZipReader.h"

#include <memory>
#include <zip.h>

namespace platform {

void extractZip(const std::filesystem::path& archiveFile, const std::filesystem::path& target)
{
    // Every entry is checked when the archive is opened, so that a refused archive leaves nothing.
    const ZipReader archive(archiveFile);
    for (const std::filesystem::path& folder : archive.folders())
        createFolders(target / folder);
    // readFiles holds every file's bytes in memory before the first is written, so a member that
    // fails its checksum throws before any file is written.
    for (const ZipReader::File& file : archive.readFiles()) {
        const std::filesystem::path destination = target / file.relativePath;
        // Parent folders are created even where the archive holds no folder entry for them.
        createFolders(destination.parent_path());
        // Each file is written whole or not at all; an existing file is replaced.
        writeFileAtomic(destination, file.bytes);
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

// The source points at member.bytes without copying them; they stay alive because packZip's caller
// holds `members` until zip_close has written the archive.
void addMember(zip_t* archive, const ZipMember& member)
{
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    if (source == nullptr)
        throw packError(zipErrorReason(zip_get_error(archive)));
    // Member names are marked as UTF-8 in the archive.
    const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source that zip_file_add refused still belongs to the caller and is freed here; once
        // added, the archive owns it.
        zip_source_free(source);
        throw packError(zipErrorReason(zip_get_error(archive)));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // A stored member is kept as it is; every other member is deflated at level 9, the strongest.
    if (zip_set_file_compression(archive, at, member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0)
        throw packError(zipErrorReason(zip_get_error(archive)));
}

// Reads back the whole in-memory buffer that the archive was written into: its size from stat,
// then one read of exactly that many bytes.
std::string sourceBytes(zip_source_t* source)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(source) != 0)
        throw packError(zipErrorReason(zip_source_error(source)));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    // A short read counts as a failure as well, so a partial archive is never returned.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        throw packError(zipErrorReason(zip_source_error(source)));
    return bytes;
}

ZipError unpackError(const std::string& name, const std::string& why)
{
    return ZipError("Die Datei " + zipQuoted(name) + " ist beschädigt: " + why);
}

// Reads one member whose size is checked against memberLimit before any of its bytes are read.
ZipMember readMember(zip_t* archive, zip_uint64_t index, const std::string& name,
                     const std::string& memberName, std::uint64_t memberLimit)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        throw unpackError(name, zipErrorReason(zip_get_error(archive)));
    // The stored flag is set only when libzip reports the method and it is STORE, so a member
    // packed with stored set reads back with stored set.
    const bool stored = (stat.valid & ZIP_STAT_COMP_METHOD) != 0 && stat.comp_method == ZIP_CM_STORE;
    if (stat.size > memberLimit)
        throw unpackError(name, "Der Eintrag " + zipQuoted(memberName) + " ist zu groß.");
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        throw unpackError(name, zipErrorReason(zip_get_error(archive)));
    // One byte more than it claims: a member whose data runs on is damaged, not to be trusted.
    std::string bytes(static_cast<std::size_t>(stat.size) + 1, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    std::string failure;
    if (read < 0)
        failure = zipErrorReason(zip_file_get_error(file));
    else if (static_cast<zip_uint64_t>(read) != stat.size)
        failure = "Der Eintrag " + zipQuoted(memberName) + " hat nicht die angegebene Größe.";
    zip_fclose(file);
    if (!failure.empty())
        throw unpackError(name, failure);
    // The extra byte that detected overrunning data is cut off again.
    bytes.resize(static_cast<std::size_t>(stat.size));
    return {memberName, std::move(bytes), stored};
}

} // namespace

std::string packZip(const std::vector<ZipMember>& members)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable in-memory buffer that the archive writes into.
    OwnedSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        const std::string why = zipErrorReason(&error);
        zip_error_fini(&error);
        throw packError(why);
    }
    // ZIP_TRUNCATE starts a new archive in the empty buffer.
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        const std::string why = zipErrorReason(&error);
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
        // A failed member leaves the archive open; it is discarded without writing, and the buffer
        // is freed by its owner.
        zip_discard(archive);
        throw;
    }
    // zip_close writes the archive into the buffer; when it fails the archive stays open and has
    // to be discarded.
    if (zip_close(archive) != 0) {
        const std::string why = zipErrorReason(zip_get_error(archive));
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
        const std::string why = zipErrorReason(&error);
        zip_error_fini(&error);
        throw unpackError(name, why);
    }
    // Opened read-only over the caller's bytes, which are not copied and live for the whole call.
    OwnedArchive archive(zip_open_from_source(source.get(), ZIP_RDONLY, &error));
    if (!archive) {
        const std::string why = zipErrorReason(&error);
        zip_error_fini(&error);
        throw unpackError(name, why);
    }
    zip_error_fini(&error);
    // From here the archive owns the source.
    source.release();
    std::vector<ZipMember> members;
    // A negative count on error leaves the loop empty.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const auto at = static_cast<zip_uint64_t>(index);
        // libzip guesses the encoding of the stored name.
        const char* rawName = zip_get_name(archive.get(), at, ZIP_FL_ENC_GUESS);
        if (rawName == nullptr)
            throw unpackError(name, zipErrorReason(zip_get_error(archive.get())));
        const std::string memberName = rawName;
        // Entries whose name ends in "/" are folders and carry no bytes; they are skipped, as are
        // empty names.
        if (memberName.empty() || memberName.back() == '/')
            continue;
        members.push_back(readMember(archive.get(), at, name, memberName, memberLimit));
    }
    return members;
}

} // namespace platform
