// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NameTables.h"

#include "model/TreasureType.h"
#include "platform/AsciiCase.h"

#include <array>
#include <string_view>

namespace model {

namespace {

// One row of a table: the identifier as the program writes it, beside the German name shown in the
// editor.
struct NamePair {
    std::string_view identifier;
    std::string_view german;
};

// Identifiers as the program writes them; reading compares them without regard to case.
constexpr std::array<NamePair, 5> kResources{{
    {"Food", "Nahrungseinheiten"},
    {"Wood", "Holzeinheiten"},
    {"Gold", "Goldmünzen"},
    {"XP", "Erfahrungspunkte"},
    {"Trade", "Exportpunkte"},
}};

// Identifiers are in lower case, and MapIdentifier returns them in that form. Several German names
// equal the identifier, such as "Bayou" and "Japan".
constexpr std::array<NamePair, 34> kMaps{{
    {"amazonia", "Amazonien"},
    {"andes", "Anden"},
    {"araucania", "Araucanien"},
    {"bayou", "Bayou"},
    {"borneo", "Borneo"},
    {"california", "Kalifornien"},
    {"caribbean", "Karibik"},
    {"carolina", "Carolina"},
    {"ceylon", "Ceylon"},
    {"deccan", "Dekkan"},
    {"greatlakes", "Grosse Seen"},
    {"greatplains", "Prärie"},
    {"himalayas", "Himalaya"},
    {"japan", "Japan"},
    {"mongolia", "Mongolei"},
    {"newengland", "Neu England"},
    {"northwestterritory", "Northw. Territory"},
    {"ozarks", "Ozarks"},
    {"orinoco", "Orinoko"},
    {"painteddesert", "Painted Desert"},
    {"pampas", "Pampa"},
    {"patagonia", "Patagonien"},
    {"plymouth", "Plymouth"},
    {"rockies", "Rocky Mountains"},
    {"saguenay", "Saguenay"},
    {"siberia", "Sibirien"},
    {"silkroad1", "Seidenstrasse 1"},
    {"silkroad2", "Seidenstrasse 2"},
    {"silkroad3", "Seidenstrasse 3"},
    {"sonora", "Sonora"},
    {"texas", "Texas"},
    {"yellowriver", "Gelber Fluss"},
    {"yucatan", "Yucatan"},
    {"yukon", "Yukon"},
}};

// The first column is the abstract unit type. The German names are matched exactly, lower-case
// "leichte" and "schwere" included.
constexpr std::array<NamePair, 9> kTargetGroups{{
    {"Hero", "Kundschafter"},
    {"AbstractVillager", "Dorfbewohner"},
    {"AbstractCavalry", "Kavallerie"},
    {"AbstractInfantry", "Infantrie"},
    {"AbstractLightCavalry", "leichte Kavallerie"},
    {"AbstractLightInfantry", "leichte Infantrie"},
    {"AbstractHeavyCavalry", "schwere Kavallerie"},
    {"AbstractHeavyInfantry", "schwere Infantrie"},
    {"AbstractArtillery", "Artillerie"},
}};

// The German name of the pair whose identifier matches, or the empty text.
template <std::size_t N, typename Match>
std::string germanOf(const std::array<NamePair, N>& table, std::string_view identifier, Match match)
{
    // The first match wins, in table order; a miss falls through to the empty text.
    for (const NamePair& pair : table)
        if (match(pair.identifier, identifier))
            return std::string(pair.german);
    return {};
}

// The identifier of the pair whose German name is exactly the given one, or the empty text.
template <std::size_t N>
std::string identifierOf(const std::array<NamePair, N>& table, std::string_view germanName)
{
    // Plain == on the bytes: "goldmünzen" finds nothing where "Goldmünzen" finds "Gold".
    for (const NamePair& pair : table)
        if (pair.german == germanName)
            return std::string(pair.identifier);
    return {};
}

} // namespace

std::string GermanResourceName(const std::string& identifier)
{
    // The case-blind comparison makes "food" and "FOOD" both give "Nahrungseinheiten".
    return germanOf(kResources, identifier, platform::equalsIgnoringAsciiCase);
}

// Exact only: "Holzeinheiten" gives "Wood", and "holzeinheiten" gives the empty text.
std::string ResourceIdentifier(const std::string& germanName) { return identifierOf(kResources, germanName); }

std::string GermanMapName(const std::string& identifier)
{
    // Case-blind: "Silkroad2" gives "Seidenstrasse 2".
    return germanOf(kMaps, identifier, platform::equalsIgnoringAsciiCase);
}

// Returns the lower-case identifier: "Gelber Fluss" gives "yellowriver".
std::string MapIdentifier(const std::string& germanName) { return identifierOf(kMaps, germanName); }

// Exact: "schwere Infantrie" gives "AbstractHeavyInfantry", and "Schwere Infantrie" gives nothing.
std::string TargetAbstractType(const std::string& germanName) { return identifierOf(kTargetGroups, germanName); }

std::string GermanTargetGroup(const std::string& abstractType)
{
    // Case-blind: "abstractartillery" gives "Artillerie".
    return germanOf(kTargetGroups, abstractType, platform::equalsIgnoringAsciiCase);
}

std::string TypeCategory(std::optional<TreasureType> type)
{
    // No type at all yields the empty text, like an unknown one.
    if (!type)
        return {};
    // Each of the six listed types maps to its own category, and no two categories share a name.
    switch (*type) {
    case TreasureType::AdjustResource:
        return "Ressourcenzugewinn";
    case TreasureType::AdjustHP:
        return "Einheitenaufwertung";
    case TreasureType::ConvertUnit:
        return "Einheitenbefreiung";
    case TreasureType::GiveTech:
        return "Technologiezugewinn";
    case TreasureType::SpawnUnit:
        return "Einheitenerzeugung";
    case TreasureType::AdjustSpeed:
        return "Geschwindigkeitszugewinn";
    }
    // Reached by any value of the type that has no case above.
    return {};
}

} // namespace model
