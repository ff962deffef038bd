// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/TechTreeBuilder.h"

#include "tools/standin/XmlEscape.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace standin {

namespace {

// One Data effect. Its four strings go unescaped into the amount, subtype and relativity
// attributes and the ProtoUnit Target.
struct TechEffect {
    std::string amount;
    std::string subtype;
    std::string relativity;
    std::string target;
};

// A tech as render assembles it; appendTech turns it into one Tech element.
struct StandinTech {
    std::string name;
    std::vector<TechEffect> effects;
    std::vector<std::string> unlocks; // TechStatus effects after the data effects
};

// What the catalogue's game technologies do in the stand-in; our own values in the game's idiom.
const std::map<std::string, TechEffect>& knownEffects()
{
    // Built once, on the first call. Only these catalogue names get fixed effects; render gives
    // every other catalogue tech a random one.
    static const std::map<std::string, TechEffect> effects{
        {"ypTreasureMap", {"1.00", "LOS", "Absolute", "AbstractNugget"}},
        {"Blunderbuss", {"1.40", "Damage", "BasePercent", "AbstractVillager"}},
        {"Gangsaw", {"1.15", "WorkRate", "BasePercent", "AbstractVillager"}},
        {"ypMarketGangsaw", {"1.15", "WorkRate", "BasePercent", "AbstractVillager"}},
        {"GillNets", {"1.20", "WorkRate", "BasePercent", "AbstractFishingBoat"}},
        {"GreatCoat", {"1.25", "Hitpoints", "BasePercent", "AbstractVillager"}},
        {"HuntingDogs", {"1.20", "WorkRate", "BasePercent", "AbstractVillager"}},
        {"PlacerMines", {"1.20", "WorkRate", "BasePercent", "AbstractVillager"}},
        {"ypMarketPlacerMines", {"1.20", "WorkRate", "BasePercent", "AbstractVillager"}},
        {"SelectiveBreeding", {"1.30", "WorkRate", "BasePercent", "AbstractHerdable"}},
    };
    return effects;
}

// The repeated empty entries make a bare name more frequent than a yp or xp prefix when picks are
// even; nameSuffixes repeats its empty entry the same way.
const std::vector<std::string> namePrefixes{"", "", "", "yp", "xp"};
const std::vector<std::string> nameAdjectives{"Improved", "Veteran", "Guard", "Elite", "Champion", "Imperial",
                                              "Royal", "Heavy", "Advanced", "Fortified", "Reinforced", "Colonial",
                                              "Frontier", "Eastern", "Native", "Merchant"};
const std::vector<std::string> nameNouns{"Muskets", "Pikes", "Hussars", "Logging", "Mining", "Farming",
                                         "Walls", "Cannons", "Docks", "Caravels", "Frigates", "Bayonets",
                                         "Cavalry", "Artillery", "Tactics", "Drill", "Trade", "Markets",
                                         "Mills", "Plantations", "Outposts", "Scouts", "Dragoons", "Rations"};
const std::vector<std::string> nameSuffixes{"", "", "", "", "Shadow", "Team", "HC", "2", "3"};
const std::vector<std::string> subtypes{"Hitpoints", "Damage", "MaximumVelocity", "WorkRate", "Cost",
                                        "BuildPoints", "LOS", "TrainPoints", "MaximumRange", "ResearchPoints"};
const std::vector<std::string> targets{"AbstractInfantry", "AbstractCavalry", "AbstractArtillery",
                                       "AbstractVillager", "AbstractWarShip", "Musketeer", "Hussar", "Pikeman",
                                       "Skirmisher", "Dragoon", "Falconet", "Frigate", "TownCenter", "Outpost",
                                       "Explorer", "Settler", "Barracks", "Stable"};
// Resource types for a tech's Cost.
const std::vector<std::string> resources{"Food", "Wood", "Gold"};

// The lowered copies let names be compared without regard to case.
std::string lowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Puts an underscore before each capital except a leading one and lowers everything: "GillNets"
// gives "gill_nets", "ypTreasureMap" gives "yp_treasure_map", and "EliteMusketsHC" gives
// "elite_muskets_h_c".
std::string snakeCase(const std::string& name)
{
    std::string result;
    for (const char c : name) {
        if (std::isupper(static_cast<unsigned char>(c)) && !result.empty())
            result += '_';
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string factor(SeededRandom& random)
{
    // In hundredths: mostly a boost from between(105, 150), otherwise a cut from between(50, 95).
    const long hundredths = random.chance(70) ? random.between(105, 150) : random.between(50, 95);
    // The zero pad keeps two decimals: 105 gives "1.05", 150 gives "1.50" and 95 gives "0.95".
    return std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "")
           + std::to_string(hundredths % 100);
}

TechEffect randomEffect(SeededRandom& random)
{
    // Relativity is mostly BasePercent and otherwise Percent.
    return {factor(random), random.pick(subtypes), random.chance(80) ? "BasePercent" : "Percent",
            random.pick(targets)};
}

// Draws names until `count` of them are unique without regard to case, checking against takenLower
// and adding to it. A taken name gets V2, V3 and so on: with "EliteMuskets" taken, a new draw of
// it becomes "EliteMusketsV2".
std::vector<std::string> fillerNames(std::size_t count, std::set<std::string>& takenLower, SeededRandom& random)
{
    std::vector<std::string> names;
    while (names.size() < count) {
        const std::string base = random.pick(namePrefixes) + random.pick(nameAdjectives) + random.pick(nameNouns)
                                 + random.pick(nameSuffixes);
        std::string name = base;
        for (int n = 2; takenLower.count(lowerAscii(name)); ++n)
            name = base + "V" + std::to_string(n);
        takenLower.insert(lowerAscii(name));
        names.push_back(name);
    }
    return names;
}

// Each call makes several random draws, so the order in which techs are written changes every
// later value. DisplayNameID and RolloverTextID get random numbers, not ids from a string table.
void appendTech(std::string& xml, const StandinTech& tech, std::size_t dbid, SeededRandom& random)
{
    xml += "\t<Tech name=\"" + escapeXml(tech.name) + "\" type=\"Normal\">\n";
    xml += "\t\t<DBID>" + std::to_string(dbid) + "</DBID>\n";
    xml += "\t\t<DisplayNameID>" + std::to_string(random.between(10000, 70000)) + "</DisplayNameID>\n";
    // Cost and ResearchPoints are written together or not at all.
    if (random.chance(70)) {
        xml += "\t\t<Cost resourcetype=\"" + random.pick(resources) + "\">"
               + std::to_string(50 * random.between(1, 20)) + ".0000</Cost>\n";
        xml += "\t\t<ResearchPoints>" + std::to_string(5 * random.between(2, 12)) + ".0000</ResearchPoints>\n";
    }
    xml += std::string("\t\t<Status>") + (random.chance(60) ? "UNOBTAINABLE" : "OBTAINABLE") + "</Status>\n";
    // The icon path repeats the snake-case name as both folder and file, separated by backslashes.
    xml += "\t\t<Icon>ui\\techs\\" + snakeCase(tech.name) + "\\" + snakeCase(tech.name) + "_64x64</Icon>\n";
    xml += "\t\t<RolloverTextID>" + std::to_string(random.between(10000, 70000)) + "</RolloverTextID>\n";
    xml += "\t\t<Effects>\n";
    for (const TechEffect& effect : tech.effects) {
        // Effect values come from fixed tables and are written without escaping; only names go
        // through escapeXml.
        xml += "\t\t\t<Effect type=\"Data\" amount=\"" + effect.amount + "\" subtype=\"" + effect.subtype
               + "\" relativity=\"" + effect.relativity + "\">\n";
        xml += "\t\t\t\t<Target type=\"ProtoUnit\">" + effect.target + "</Target>\n";
        xml += "\t\t\t</Effect>\n";
    }
    for (const std::string& unlocked : tech.unlocks)
        xml += "\t\t\t<Effect type=\"TechStatus\" status=\"obtainable\">" + escapeXml(unlocked) + "</Effect>\n";
    xml += "\t\t</Effects>\n\t</Tech>\n";
}

} // namespace

// Holds a reference, so the catalogue must outlive the builder.
TechTreeBuilder::TechTreeBuilder(const TechCatalogue& catalogue) : catalogue_(catalogue) {}

std::string TechTreeBuilder::render(std::size_t fillerCount, SeededRandom& random) const
{
    std::set<std::string> takenLower;
    // Every catalogue name is reserved up front, treasure-only ones included, so no filler matches
    // one in any case.
    for (const TechCatalogue::Tech& tech : catalogue_.techs())
        takenLower.insert(lowerAscii(tech.gameName));

    std::vector<StandinTech> techs;
    for (const std::string& name : fillerNames(fillerCount, takenLower, random)) {
        StandinTech tech{name, {}, {}};
        // Each filler gets 1 + below(6) random effects, so never none.
        for (std::size_t n = 1 + random.below(6); n > 0; --n)
            tech.effects.push_back(randomEffect(random));
        techs.push_back(std::move(tech));
    }
    for (StandinTech& tech : techs) {
        // Unlock targets are drawn only among fillers, since catalogue techs are inserted after
        // this loop.
        if (random.chance(30))
            tech.unlocks.push_back(random.pick(techs).name);
    }

    // The catalogue's technologies go in at spread places, each name once.
    std::set<std::string> placed;
    for (const std::string& name : catalogue_.gameTechNames()) {
        // A name listed twice in the catalogue goes in once.
        if (!placed.insert(name).second)
            continue;
        const auto known = knownEffects().find(name);
        // Each catalogue tech carries a single effect and no unlocks.
        StandinTech tech{name, {known != knownEffects().end() ? known->second : randomEffect(random)}, {}};
        // Any position from the front to just past the last is possible, so a catalogue tech can
        // end up last.
        techs.insert(techs.begin() + static_cast<long>(random.below(techs.size() + 1)), std::move(tech));
    }

    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<TechTree version=\"3\">\n";
    for (std::size_t i = 0; i < techs.size(); ++i)
        appendTech(xml, techs[i], i + 1, random);
    xml += "</TechTree>";
    return xml;
}

} // namespace standin
