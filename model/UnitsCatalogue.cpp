// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/UnitsCatalogue.h"

#include "platform/AsciiCase.h"
#include "xml/ElementWalk.h"
#include "xml/Query.h"

namespace model {

namespace {

// Attributes by position, as the format fixes them.
constexpr std::size_t GermanNameAttribute = 1;
// Positions as xml::attributeText reads them; the index and the queries below match dename and
// protoname by name instead.
constexpr std::size_t ProtoNameAttribute = 3;
constexpr std::size_t PictureAttribute = 4;
constexpr std::size_t RolloverAttribute = 6;

// The element's own name comes first, then attributes by position; a null node answers nothing, so
// a failed query passes straight through.
std::optional<UnitEntry> entryOf(pugi::xml_node unit)
{
    if (!unit)
        return std::nullopt;
    return UnitEntry{unit.name(), xml::attributeText(unit, GermanNameAttribute),
                     xml::attributeText(unit, ProtoNameAttribute), xml::attributeText(unit, PictureAttribute),
                     xml::attributeText(unit, RolloverAttribute)};
}

// std::less<> lets the map be searched with a string_view without building a std::string.
std::optional<UnitEntry> entryIn(const std::map<std::string, pugi::xml_node, std::less<>>& units, std::string_view key)
{
    const auto found = units.find(key);
    return found == units.end() ? std::nullopt : entryOf(found->second);
}

} // namespace

UnitsCatalogue::UnitsCatalogue(std::filesystem::path file) : document_(std::move(file), xml::Layout::Compact)
{
}

const UnitsCatalogue::Index& UnitsCatalogue::index() const
{
    // The index is rebuilt only when the cache hands out a different document than the one it was
    // built from; keeping that document in the Index keeps the nodes in its maps valid.
    std::shared_ptr<const xml::XmlDocument> document = document_.get();
    if (index_ && index_->document == document)
        return *index_;
    auto index = std::make_shared<Index>();
    // Every element of the document is visited; try_emplace keeps the first element in walk order
    // for a repeated key, so later duplicates are never found.
    xml::forEachElement(document->root(), [&index](pugi::xml_node unit) {
        if (const pugi::xml_attribute german = unit.attribute("dename"))
            index->byGermanName.try_emplace(german.value(), unit);
        if (const pugi::xml_attribute proto = unit.attribute("protoname")) {
            index->byProtoName.try_emplace(proto.value(), unit);
            // The upper-cased key serves the case-blind fallback: "cougar" and "Cougar" both
            // become "COUGAR", and the first such element wins.
            index->byUpperProtoName.try_emplace(platform::toUpperAscii(proto.value()), unit);
        }
    });
    index->document = std::move(document);
    index_ = std::move(index);
    return *index_;
}

std::optional<UnitEntry> UnitsCatalogue::findByProtoName(std::string_view protoName) const
{
    const Index& units = index();
    // The exact spelling is tried first, so an element whose proto name matches exactly beats an
    // earlier one differing only in case.
    if (std::optional<UnitEntry> exact = entryIn(units.byProtoName, protoName))
        return exact;
    // Lists written by hand or by other tools spell proto names in any case ("cougar"); the game
    // does not mind, so neither does the look-up, once the exact spelling is not there.
    return entryIn(units.byUpperProtoName, platform::toUpperAscii(protoName));
}

std::optional<UnitEntry> UnitsCatalogue::findByGermanName(std::string_view germanName) const
{
    return entryIn(index().byGermanName, germanName);
}

std::vector<std::string> UnitsCatalogue::germanNamesInCategory(std::string_view category) const
{
    const auto document = document_.get();
    std::vector<std::string> names;
    // Only children of Unitsliste elements whose element name equals the category are listed, in
    // document order; this query does not use the index and runs on every call.
    for (pugi::xml_node unit :
         xml::selectAll(document->root(), "//Unitsliste/*[name()=$category]", {{"category", category}}))
        names.push_back(xml::attributeText(unit, GermanNameAttribute));
    return names;
}

std::optional<UnitEntry> UnitsCatalogue::findInCategory(std::string_view category,
                                                        std::string_view germanName) const
{
    const auto document = document_.get();
    // Unlike the list above, this matches an element of that name at any depth; without a match
    // entryOf answers nothing.
    return entryOf(xml::selectFirst(document->root(), "//*[name()=$category][@dename=$name]",
                                    {{"category", category}, {"name", germanName}}));
}

} // namespace model
