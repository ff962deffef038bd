// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AnimGuardianCatalogue.h"

#include "xml/Query.h"

namespace model {

namespace {

// Positions of the attributes of a guardian element, as passed to xml::attributeText; each fills
// the AnimGuardian field of the same order.
constexpr std::size_t ProtoNameAttribute = 0;
constexpr std::size_t GermanNameAttribute = 1;
constexpr std::size_t IdleAttribute = 2;
constexpr std::size_t ExitAttribute = 3;
constexpr std::size_t AttachAttribute = 4;

} // namespace

AnimGuardianCatalogue::AnimGuardianCatalogue(std::filesystem::path file)
    : document_(std::move(file), xml::Layout::Compact)
{
}

std::vector<std::string> AnimGuardianCatalogue::germanNames() const
{
    // Holding the shared pointer keeps this parse alive for the whole loop, even if another get()
    // reloads the file meanwhile.
    const auto document = document_.get();
    std::vector<std::string> names;
    for (pugi::xml_node guardian : document->root().children("guardian"))
        names.push_back(xml::attributeText(guardian, GermanNameAttribute));
    return names;
}

std::optional<AnimGuardian> AnimGuardianCatalogue::findByGermanName(std::string_view germanName) const
{
    const auto document = document_.get();
    // Searches elements at any depth, not only guardian children, by their dename attribute; the
    // name is bound as an XPath variable, so quotes in it need no escaping.
    const pugi::xml_node guardian =
        xml::selectFirst(document->root(), "//*[@dename=$name]", {{"name", germanName}});
    if (!guardian)
        return std::nullopt;
    return AnimGuardian{
        xml::attributeText(guardian, ProtoNameAttribute), xml::attributeText(guardian, GermanNameAttribute),
        xml::attributeText(guardian, IdleAttribute), xml::attributeText(guardian, ExitAttribute),
        xml::attributeText(guardian, AttachAttribute)};
}

} // namespace model
