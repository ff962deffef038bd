// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListFiles.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace model {

namespace {

// True only when something precedes the extension: the size check turns away the bare name ".xml",
// whose list name would be empty, and keeps substr in range. The tail is then compared without
// regard to ASCII case, so "Upper.XML" passes.
bool hasListExtension(const std::string& fileName)
{
    return fileName.size() > ListFiles::Extension.size() &&
           platform::equalsIgnoringAsciiCase(
               std::string_view(fileName).substr(fileName.size() - ListFiles::Extension.size()),
               ListFiles::Extension);
}

} // namespace

fs::path ListFiles::FileOf(const fs::path& listFolder, const std::string& listName)
{
    return platform::resolveCaseBlind(listFolder, listName + std::string(Extension));
}

bool ListFiles::IsList(const fs::path& file)
{
    std::error_code error;
    // The error_code forms make a path that cannot be examined count as no list instead of
    // throwing.
    return fs::exists(file, error) && !fs::is_directory(file, error) &&
           hasListExtension(file.filename().string());
}

std::string ListFiles::NameOf(const fs::path& listFile)
{
    const std::string fileName = listFile.filename().string();
    if (!hasListExtension(fileName))
        return fileName;
    return fileName.substr(0, fileName.size() - Extension.size());
}

std::vector<fs::path> ListFiles::In(const fs::path& listFolder)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (listFolder.empty() || !fs::is_directory(listFolder, error))
        return files;
    // Iteration stops at the first error and keeps the files already found.
    for (fs::directory_iterator it(listFolder, error), end; !error && it != end; it.increment(error)) {
        if (IsList(it->path()))
            files.push_back(it->path());
    }
    // Whole file names, extension included, as NTFS orders them: "A B.xml" before "A.xml".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        // Upper-casing makes "b.xml" and "B.XML" compare alike. "A B.xml" comes first because the
        // space (0x20) sorts below the dot (0x2E).
        return platform::toUpperAscii(a.filename().string()) < platform::toUpperAscii(b.filename().string());
    });
    return files;
}

std::vector<std::string> ListFiles::NamesIn(const fs::path& listFolder)
{
    std::vector<std::string> names;
    for (const fs::path& file : In(listFolder))
        names.push_back(NameOf(file));
    return names;
}

} // namespace model
