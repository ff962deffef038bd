// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListOrigin.h"

#include "model/GamePaths.h"
#include "model/ListFiles.h"
#include "platform/Files.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <exception>

namespace model {

namespace {

bool carriesOurAttributes(std::string_view bytes)
{
    try {
        const xml::XmlDocument document = xml::XmlDocument::parse(bytes, xml::Layout::Compact,
                                                                   std::string(GamePaths::InstalledListName));
        // The XPath searches the whole tree. A single nugget with any of the three attributes is
        // enough, and a parse failure counts as not ours.
        return static_cast<bool>(xml::selectFirst(document.root(), "//nugget[@id or @str or @sec]"));
    } catch (const std::exception&) {
        return false;
    }
}

bool equalsAListFile(std::string_view bytes, const std::filesystem::path& folder)
{
    for (const std::filesystem::path& list : ListFiles::In(folder)) {
        try {
            // A byte-for-byte comparison: any difference, a changed line ending included, means no
            // match.
            if (platform::readFile(list) == bytes)
                return true;
        } catch (const std::exception&) {
            // A list that cannot be read cannot be the installed one either.
        }
    }
    return false;
}

} // namespace

bool IsListOfThisProgram(std::string_view installedBytes,
                         const std::vector<std::filesystem::path>& listFolders)
{
    // The attribute test needs nothing but the bytes given. List folders are read only when it
    // fails, and the first match ends the search.
    if (carriesOurAttributes(installedBytes))
        return true;
    for (const std::filesystem::path& folder : listFolders) {
        if (equalsAListFile(installedBytes, folder))
            return true;
    }
    return false;
}

} // namespace model
