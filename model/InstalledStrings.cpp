// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/InstalledStrings.h"

#include "model/StringId.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <system_error>

namespace model {

InstalledStrings InstalledStrings::read(const std::filesystem::path& installedList)
{
    InstalledStrings strings;
    if (installedList.empty())
        return strings;
    std::error_code error;
    const bool present = std::filesystem::exists(installedList, error);
    // An error from the check leaves it unknown whether a list is installed, so every id is kept
    // rather than risk removing a text the game still uses.
    if (error) {
        strings.keepsAll_ = true;
        return strings;
    }
    if (!present)
        return strings;
    try {
        const xml::XmlDocument document = xml::XmlDocument::load(installedList, xml::Layout::Compact);
        for (pugi::xml_node id : xml::selectAll(document.root(), "//rolloverstringid | //applystringid")) {
            // Text that StringId::parse refuses is skipped, and repeated ids collapse into one
            // entry of the set.
            if (const auto number = StringId::parse(id.child_value()))
                strings.ids_.insert(*number);
        }
    } catch (const xml::XmlError&) {
        // Only xml::XmlError is caught here; any ids gathered before the failure no longer matter
        // once keepsAll_ is set.
        strings.keepsAll_ = true;
    }
    return strings;
}

} // namespace model
