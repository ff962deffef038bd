// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CachedDocument.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// One unit of an edition's Units file (the element's name is its category).
struct UnitEntry {
    std::string category;
    std::string germanName; // dename
    std::string protoName;  // protoname
    std::string picture;    // portrait file below nuggets/ico
    std::string rolloverId; // id of the unit's description in the string table
};

// The Units file (XXUnits.xml): ProtoID / Unitsliste / one element per unit, named after its
// category. German names and proto names are not unique; every lookup takes the first match in
// document order and compares exactly (letter case included), except the proto-name look-up.
class UnitsCatalogue {
public:
    explicit UnitsCatalogue(std::filesystem::path file);

    // The unit whose proto name is given (loading a treasure: proto name to German name): the exact
    // spelling first, else the first whose proto name differs only in ASCII letter case.
    std::optional<UnitEntry> findByProtoName(std::string_view protoName) const;
    // The unit whose German name is given (storing a treasure: German name to proto name).
    std::optional<UnitEntry> findByGermanName(std::string_view germanName) const;
    // The German names of a category's units, in file order.
    std::vector<std::string> germanNamesInCategory(std::string_view category) const;
    // The unit of that German name within the category (the unit dialogs' chosen unit).
    std::optional<UnitEntry> findInCategory(std::string_view category, std::string_view germanName) const;

private:
    // The first unit of each German name, proto name and proto name in capitals, in document
    // order; built once per version of the file. A treasure is loaded and saved by these look-ups,
    // and a list is installed by dozens of them.
    struct Index {
        std::shared_ptr<const xml::XmlDocument> document;
        std::map<std::string, pugi::xml_node, std::less<>> byGermanName;
        std::map<std::string, pugi::xml_node, std::less<>> byProtoName;
        std::map<std::string, pugi::xml_node, std::less<>> byUpperProtoName;
    };
    const Index& index() const;

    CachedDocument document_;
    mutable std::shared_ptr<const Index> index_;
};

} // namespace model
