// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/EditionCatalogue.h"

#include "tools/standin/CatalogueFile.h"

namespace standin {

namespace {

// Every child element of any Unitsliste element becomes one unit, in document order; the element's
// name is the category, and a missing attribute gives an empty field.
std::vector<CatalogueUnit> readUnits(const std::filesystem::path& folder, const std::string& code)
{
    const CatalogueFile file(folder, code + "Units.xml");
    std::vector<CatalogueUnit> units;
    for (const pugi::xpath_node& node : file.document().select_nodes("//Unitsliste/*")) {
        const pugi::xml_node row = node.node();
        // An empty or absent rollover reads as id 0; a non-numeric one throws, naming the file.
        units.push_back({row.name(), row.attribute("dename").value(), row.attribute("geo").value(),
                         row.attribute("protoname").value(),
                         file.idFrom(row.attribute("rollover").value(), "rollover")});
    }
    return units;
}

// Text of each node the relative XPath finds, in document order; a node without text gives an
// empty string.
std::vector<std::string> childTexts(pugi::xml_node parent, const char* path)
{
    std::vector<std::string> texts;
    for (const pugi::xpath_node& node : parent.select_nodes(path))
        texts.emplace_back(node.node().text().get());
    return texts;
}

CatalogueTreasure readTreasure(const CatalogueFile& file, pugi::xml_node nugget)
{
    CatalogueTreasure treasure;
    // A missing child gives an empty string, so the text builders see an empty type or amount
    // rather than a failure.
    treasure.type = nugget.child("type").text().get();
    treasure.resource = nugget.child("resource").text().get();
    treasure.amount = nugget.child("amount").text().get();
    treasure.targetType = nugget.child("targettype").text().get();
    treasure.tech = nugget.child("tech").text().get();
    treasure.convertUnits = childTexts(nugget, "convertunit/unit");
    treasure.spawnUnits = childTexts(nugget, "unittype");
    // Absent ids read as 0 and malformed ones throw, both through idFrom.
    treasure.rolloverId = file.idFrom(nugget.child("rolloverstringid").text().get(), "rolloverstringid");
    treasure.applyId = file.idFrom(nugget.child("applystringid").text().get(), "applystringid");
    return treasure;
}

std::vector<CatalogueTreasure> readTreasures(const std::filesystem::path& folder, const std::string& code)
{
    const CatalogueFile file(folder, code + "Nuggets.xml");
    std::vector<CatalogueTreasure> treasures;
    // CL and WC keep the nuggets below the root, AD one level deeper: "//" finds both.
    for (const pugi::xpath_node& node : file.document().select_nodes("//nugget"))
        treasures.push_back(readTreasure(file, node.node()));
    return treasures;
}

} // namespace

// Units are read before treasures, so a missing or broken Units file throws before the Nuggets
// file is opened.
EditionCatalogue EditionCatalogue::load(const std::filesystem::path& resources, const std::string& code)
{
    EditionCatalogue catalogue;
    catalogue.units_ = readUnits(resources / code, code);
    catalogue.treasures_ = readTreasures(resources / code, code);
    return catalogue;
}

// Linear search where the first match wins; an unknown proto name comes back unchanged, so texts
// still read for units the catalogue lacks.
std::string EditionCatalogue::germanUnitName(const std::string& protoName) const
{
    for (const CatalogueUnit& unit : units_) {
        if (unit.protoName == protoName)
            return unit.germanName;
    }
    return protoName;
}

} // namespace standin
