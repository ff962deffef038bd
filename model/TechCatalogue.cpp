// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TechCatalogue.h"

#include "platform/AsciiCase.h"
#include "xml/Query.h"

namespace model {

namespace {

// Positions of the attributes in each tech element as xml::attributeText reads them; the queries
// below match dename and tename by name instead.
constexpr std::size_t GermanNameAttribute = 0;
constexpr std::size_t GameNameAttribute = 1;
constexpr std::size_t IconAttribute = 2;
constexpr std::size_t RolloverAttribute = 3;

} // namespace

TechCatalogue::TechCatalogue(std::filesystem::path file)
{
    // An empty path leaves document_ unset, and every look-up then answers nothing or an empty
    // list.
    if (!file.empty())
        document_.emplace(std::move(file), xml::Layout::Compact);
}

std::vector<std::string> TechCatalogue::germanNames() const
{
    std::vector<std::string> names;
    if (!document_)
        return names;
    const auto document = document_->get();
    // Only direct tech children of the document element are listed, while find() queries elements
    // at any depth.
    for (pugi::xml_node tech : document->root().children("tech"))
        names.push_back(xml::attributeText(tech, GermanNameAttribute));
    return names;
}

std::optional<TechEntry> TechCatalogue::findByGermanName(std::string_view germanName) const
{
    return find("//*[@dename=$name]", germanName);
}

std::optional<TechEntry> TechCatalogue::findByGameName(std::string_view gameName) const
{
    // Only when no tename matches exactly are both sides upper-cased, the attribute by translate
    // and the argument by toUpperAscii: "hctechfoo" and "HCTechFoo" both become "HCTECHFOO".
    if (std::optional<TechEntry> exact = find("//*[@tename=$name]", gameName))
        return exact;
    // A hand-written list may spell the technology in another case; the game does not mind.
    return find("//*[translate(@tename, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')=$name]",
                platform::toUpperAscii(gameName));
}

std::optional<TechEntry> TechCatalogue::find(const char* query, std::string_view name) const
{
    if (!document_)
        return std::nullopt;
    const auto document = document_->get();
    // The name is bound as the XPath variable $name, so quotes inside it need no escaping; the
    // first match in document order wins.
    const pugi::xml_node tech = xml::selectFirst(document->root(), query, {{"name", name}});
    if (!tech)
        return std::nullopt;
    // The fields are read in the order TechEntry declares them.
    return TechEntry{xml::attributeText(tech, GermanNameAttribute),
                     xml::attributeText(tech, GameNameAttribute), xml::attributeText(tech, IconAttribute),
                     xml::attributeText(tech, RolloverAttribute)};
}

} // namespace model
