// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/TechCatalogue.h"

#include "tools/standin/CatalogueFile.h"

namespace standin {

TechCatalogue TechCatalogue::load(const std::filesystem::path& resources)
{
    const CatalogueFile file(resources / "AD", "ADTechNuggets.xml");
    TechCatalogue catalogue;
    // Keeps file order and duplicates; a tech lacking tename or dename gets an empty string from
    // pugixml.
    for (const pugi::xml_node tech : file.document().document_element().children("tech"))
        catalogue.techs_.push_back({tech.attribute("tename").value(), tech.attribute("dename").value()});
    return catalogue;
}

// A linear search in which the first entry with that game name wins.
std::string TechCatalogue::germanName(const std::string& gameName) const
{
    for (const Tech& tech : techs_) {
        if (tech.gameName == gameName)
            return tech.germanName;
    }
    return gameName;
}

std::vector<std::string> TechCatalogue::gameTechNames() const
{
    std::vector<std::string> names;
    for (const Tech& tech : techs_) {
        const std::string& name = tech.gameName;
        // Empty names are skipped as well. Duplicates are kept, and TechTreeBuilder::render drops
        // them.
        if (name.empty() || name.rfind("Nugget", 0) == 0 || name.rfind("SetTheAge", 0) == 0)
            continue;
        names.push_back(name);
    }
    return names;
}

} // namespace standin
