// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchivePacker.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// 1 January 2020, 00:00, as MS-DOS date and time.
constexpr zip_uint16_t dosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
// Midnight; with dosDate, which is (40 << 9) | (1 << 5) | 1 = 20513, every entry gets the same
// timestamp whatever the files' own times.
constexpr zip_uint16_t dosTime = 0;

// Reads the whole file into bytes; the result reports only whether the stream went bad.
bool readBytes(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

ArchivePacker::ArchivePacker(fs::path folder)
    : folder_(std::move(folder))
{
}

std::vector<std::string> ArchivePacker::entryNames() const
{
    std::vector<std::string> names;
    // A missing folder gives no names, which write turns into an archive with no entries.
    if (!fs::is_directory(folder_))
        return names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_)) {
        // Names are relative to the folder with forward slashes on every platform, so where the
        // folder lies never shows in the archive.
        std::string name = fs::relative(entry.path(), folder_).generic_string();
        if (entry.is_directory())
            names.push_back(name + "/");
        else if (entry.is_regular_file())
            names.push_back(name);
    }
    // Byte order puts "CL/" before "CL/CLUnits.xml": each folder precedes its contents.
    std::sort(names.begin(), names.end());
    return names;
}

// Twenty-two bytes: the end-of-central-directory signature followed by zeros for every count,
// size, offset and comment length.
bool ArchivePacker::writeEmpty(const fs::path& archive)
{
    // libzip does not write an archive without entries; this is the end record alone.
    static const char endRecord[22] = {'P', 'K', 5, 6};
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(endRecord, sizeof endRecord);
    if (!out) {
        error_ = "cannot write " + archive.string();
        return false;
    }
    return true;
}

bool ArchivePacker::write(const fs::path& archive)
{
    const std::vector<std::string> names = entryNames();
    std::error_code ignored;
    // The old archive goes first and the parent folder is made; failures here are ignored, and any
    // that matter surface when the archive is opened or written.
    fs::remove(archive, ignored);
    if (archive.has_parent_path())
        fs::create_directories(archive.parent_path(), ignored);
    if (names.empty())
        return writeEmpty(archive);

    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        error_ = "cannot create " + archive.string();
        return false;
    }
    // The buffers must live until zip_close reads them.
    std::vector<std::string> contents(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const bool folder = name.back() == '/';
        zip_int64_t index = -1;
        if (folder) {
            // zip_dir_add takes the folder's name without the trailing slash.
            index = zip_dir_add(zip, name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
        } else if (readBytes(folder_ / name, contents[i])) {
            // Flag 0 leaves the buffer to contents[i], which owns it; libzip reads it only at
            // zip_close.
            zip_source_t* source = zip_source_buffer(zip, contents[i].data(), contents[i].size(), 0);
            index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            // A source that zip_file_add did not take stays ours to free.
            if (index < 0)
                zip_source_free(source);
        }
        // Fixed Unix modes go in the high 16 bits of the external attributes, so the files' own
        // permissions never reach the archive.
        const zip_uint32_t mode = folder ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        // A failed read leaves index at -1 and ends here too; any failure discards the partly
        // built archive.
        if (index < 0 || zip_file_set_dostime(zip, index, dosTime, dosDate, 0) < 0
            || zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, mode << 16) < 0
            || (!folder && zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 9) < 0)) {
            error_ = "cannot add " + name + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
    }
    // zip_close is where the entries are read and written; when it fails the handle stays open and
    // must still be discarded.
    if (zip_close(zip) < 0) {
        error_ = std::string("cannot write the archive: ") + zip_strerror(zip);
        zip_discard(zip);
        return false;
    }
    return true;
}
