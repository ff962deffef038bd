#include "model/ListOrigin.h"

#include "platform/Files.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <exception>

namespace model {

namespace {

bool carriesOurAttributes(std::string_view bytes)
{
    try {
        const xml::XmlDocument document = xml::XmlDocument::parse(bytes, xml::Layout::Compact, "nuggets.xml");
        return static_cast<bool>(xml::selectFirst(document.root(), "//nugget[@id or @str or @sec]"));
    } catch (const std::exception&) {
        return false;
    }
}

bool equalsAListFile(std::string_view bytes, const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!platform::isRegularFile(it->path()))
            continue;
        try {
            if (platform::readFile(it->path()) == bytes)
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
    if (carriesOurAttributes(installedBytes))
        return true;
    for (const std::filesystem::path& folder : listFolders) {
        if (equalsAListFile(installedBytes, folder))
            return true;
    }
    return false;
}

} // namespace model
