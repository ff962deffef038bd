// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnpackedCarriedData.h"

#include "platform/ZipArchive.h"
#include "resources/CarriedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace resourcestest {

const UnpackedCarriedData& UnpackedCarriedData::once()
{
    // A function-local static is built on the first call and kept until the program exits, so the
    // archives are extracted only once per test program.
    static const UnpackedCarriedData unpacked;
    return unpacked;
}

UnpackedCarriedData::UnpackedCarriedData()
{
    // Each carried item is unpacked into nuggets/ under its folder name. The item "Pic" goes to
    // "pic".
    unpack("Pic", "pic");
    unpack("xml", "xml");
    unpack("ico", "ico");
}

void UnpackedCarriedData::unpack(const char* item, const char* folder)
{
    const fs::path target = dir_ / "nuggets" / folder;
    fs::create_directories(target);
    // The archive is written into its own target folder and deleted after extraction, so only the
    // extracted files remain.
    const fs::path archive = target / (std::string(folder) + ".zip");
    const QByteArray bytes = resources::carriedItem(QString::fromLatin1(item));
    {
        std::ofstream out(archive, std::ios::binary);
        out.write(bytes.constData(), bytes.size());
    }
    platform::extractZip(archive, target);
    fs::remove(archive);
}

fs::path UnpackedCarriedData::catalogue(const std::string& edition, const std::string& fileName) const
{
    const fs::path folder = xml() / edition;
    // If the edition folder is absent, or no entry matches when case is ignored, the path is built
    // from the name as given. A later load then fails with that path in its message.
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (lowerCase(entry.path().filename().string()) == lowerCase(fileName))
                return entry.path();
        }
    }
    return folder / fileName;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

std::set<std::string> lowerCaseNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(lowerCase(entry.path().filename().string()));
    return names;
}

std::string fileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> textList(const fs::path& file)
{
    std::vector<std::string> entries;
    std::istringstream in(fileBytes(file));
    std::string line;
    while (std::getline(in, line)) {
        // Strips the CR of a CR LF ending, and the next check drops empty lines, so blank lines
        // and a final line break add no entries.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            entries.push_back(line);
    }
    return entries;
}

void loadXml(pugi::xml_document& document, const fs::path& file)
{
    const pugi::xml_parse_result result = document.load_file(file.c_str());
    // An ASSERT in a void helper returns only from the helper. Callers use ASSERT_NO_FATAL_FAILURE
    // when the test itself should stop.
    ASSERT_TRUE(result) << file << ": " << result.description();
}

} // namespace resourcestest
