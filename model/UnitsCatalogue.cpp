#include "model/UnitsCatalogue.h"

#include "platform/AsciiCase.h"
#include "xml/Query.h"

namespace model {

namespace {

// Attributes by position, as the format fixes them.
constexpr std::size_t GermanNameAttribute = 1;
constexpr std::size_t ProtoNameAttribute = 3;
constexpr std::size_t PictureAttribute = 4;
constexpr std::size_t RolloverAttribute = 6;

std::optional<UnitEntry> entryOf(pugi::xml_node unit)
{
    if (!unit)
        return std::nullopt;
    return UnitEntry{unit.name(), xml::attributeText(unit, GermanNameAttribute),
                     xml::attributeText(unit, ProtoNameAttribute), xml::attributeText(unit, PictureAttribute),
                     xml::attributeText(unit, RolloverAttribute)};
}

} // namespace

UnitsCatalogue::UnitsCatalogue(std::filesystem::path file) : document_(std::move(file), xml::Layout::Compact)
{
}

std::optional<UnitEntry> UnitsCatalogue::findByProtoName(std::string_view protoName) const
{
    const auto document = document_.get();
    if (const pugi::xml_node exact = xml::selectFirst(document->root(), "//*[@protoname=$name]", {{"name", protoName}}))
        return entryOf(exact);
    // Lists written by hand or by other tools spell proto names in any case ("cougar"); the game
    // does not mind, so neither does the look-up, once the exact spelling is not there.
    const std::string upper = platform::toUpperAscii(protoName);
    return entryOf(xml::selectFirst(document->root(),
                                    "//*[translate(@protoname, 'abcdefghijklmnopqrstuvwxyz', "
                                    "'ABCDEFGHIJKLMNOPQRSTUVWXYZ')=$name]",
                                    {{"name", upper}}));
}

std::optional<UnitEntry> UnitsCatalogue::findByGermanName(std::string_view germanName) const
{
    const auto document = document_.get();
    return entryOf(xml::selectFirst(document->root(), "//*[@dename=$name]", {{"name", germanName}}));
}

std::vector<std::string> UnitsCatalogue::germanNamesInCategory(std::string_view category) const
{
    const auto document = document_.get();
    std::vector<std::string> names;
    for (pugi::xml_node unit :
         xml::selectAll(document->root(), "//Unitsliste/*[name()=$category]", {{"category", category}}))
        names.push_back(xml::attributeText(unit, GermanNameAttribute));
    return names;
}

std::optional<UnitEntry> UnitsCatalogue::findInCategory(std::string_view category,
                                                        std::string_view germanName) const
{
    const auto document = document_.get();
    return entryOf(xml::selectFirst(document->root(), "//*[name()=$category][@dename=$name]",
                                    {{"category", category}, {"name", germanName}}));
}

} // namespace model
