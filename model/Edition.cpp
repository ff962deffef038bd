// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Edition.h"

namespace model {

namespace {

constexpr std::string_view EmptyClassicList = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                              "<nuggets>\r\n"
                                              "</nuggets>\r\n";

// The Asian Dynasties' lists carry the game's monk header before the treasures, indented as the
// game's own file is.
constexpr std::string_view EmptyAsianList = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                            "<nuggetmanager>\r\n"
                                            "\t<resourcemodtech>YPHCJapaneseMonkCombat</resourcemodtech>\r\n"
                                            "\t<resourcemodentries>\r\n"
                                            "\t\t<resourcemodentry>\r\n"
                                            "\t\t\t<unittype>ypMonkJapanese</unittype>\r\n"
                                            "\t\t\t<modvalue>2.0</modvalue>\r\n"
                                            "\t\t</resourcemodentry>\r\n"
                                            "\t\t<resourcemodentry>\r\n"
                                            "\t\t\t<unittype>ypMonkJapanese2</unittype>\r\n"
                                            "\t\t\t<modvalue>2.0</modvalue>\r\n"
                                            "\t\t</resourcemodentry>\r\n"
                                            "\t</resourcemodentries>\r\n"
                                            "\t<resourcemod>2.0</resourcemod>\r\n"
                                            "\t\t<nuggets>\r\n"
                                            "\t\t</nuggets>\r\n"
                                            "\t</nuggetmanager>\r\n";

constexpr EditionFacts Classic{
    Edition::CL,
    "CL",
    "age3.exe",
    "Age of Empires III : Classic",
    "Age of Empires III Classic",
    "AoE III Classic : Nuggetlist",
    "stringtable.xml",
    "StandardStringtable.xml",
    "proto.xml",
    43565,
    "nuggets",
    "",
    EmptyClassicList,
    "",
    "",
    "gamecl",
    "nugcl",
};

constexpr EditionFacts WarChiefs{
    Edition::WC,
    "WC",
    "age3x.exe",
    "Age of Empires III : The War Chiefs",
    "The War Chiefs",
    "The War Chiefs : Nuggetlist",
    "stringtablex.xml",
    "StandardStringtablex.xml",
    "protox.xml",
    49134,
    "nuggets",
    "",
    EmptyClassicList,
    "",
    "",
    "gamewc",
    "nugwc",
};

constexpr EditionFacts AsianDynasties{
    Edition::AD,
    "AD",
    "age3y.exe",
    "Age of Empires III : The Asian Dynasties",
    "The Asian Dynasties",
    "Asian Dynasties : Nuggetlist",
    "stringtabley.xml",
    "StandardStringtabley.xml",
    "protoy.xml",
    70524,
    "nuggetmanager",
    "nuggets",
    EmptyAsianList,
    "techtreey.xml",
    "StandardTechTreey.xml",
    "gamead",
    "nugad",
};

constexpr const EditionFacts& factsRow(Edition edition)
{
    switch (edition) {
    case Edition::CL:
        return Classic;
    case Edition::WC:
        return WarChiefs;
    case Edition::AD:
        return AsianDynasties;
    }
    return Classic;
}

constexpr bool tableInStep()
{
    for (std::size_t index = 0; index < AllEditions.size(); ++index) {
        if (static_cast<std::size_t>(AllEditions[index]) != index ||
            factsRow(AllEditions[index]).edition != AllEditions[index])
            return false;
    }
    return true;
}

static_assert(tableInStep(), "AllEditions lists every edition once, in enum order, each with its own row");

} // namespace

const EditionFacts& FactsOf(Edition edition)
{
    return factsRow(edition);
}

std::string_view EditionCode(Edition edition)
{
    return FactsOf(edition).code;
}

std::optional<Edition> EditionFromCode(std::string_view code)
{
    for (Edition edition : AllEditions) {
        if (EditionCode(edition) == code)
            return edition;
    }
    return std::nullopt;
}

long long OwnStringThreshold(Edition edition)
{
    return FactsOf(edition).ownStringThreshold;
}

} // namespace model
