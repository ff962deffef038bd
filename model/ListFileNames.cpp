#include "model/ListFileNames.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <string_view>

namespace fs = std::filesystem;

namespace model {

namespace {

const std::string_view ListExtension = ".xml";

bool isListFile(const fs::directory_entry& entry)
{
    std::error_code error;
    const std::string name = entry.path().filename().string();
    return !entry.is_directory(error) && name.size() > ListExtension.size() &&
           platform::equalsIgnoringAsciiCase(
               std::string_view(name).substr(name.size() - ListExtension.size()), ListExtension);
}

} // namespace

std::vector<std::string> ListFileNames(const fs::path& listFolder)
{
    std::vector<std::string> files;
    std::error_code error;
    if (listFolder.empty() || !fs::is_directory(listFolder, error))
        return files;
    for (fs::directory_iterator it(listFolder, error), end; !error && it != end; it.increment(error)) {
        if (isListFile(*it))
            files.push_back(it->path().filename().string());
    }
    // Whole file names, extension included, as NTFS orders them: "A B.xml" before "A.xml".
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return platform::toUpperAscii(a) < platform::toUpperAscii(b);
    });
    for (std::string& file : files)
        file.resize(file.size() - ListExtension.size());
    return files;
}

} // namespace model
