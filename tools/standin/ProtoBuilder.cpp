// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/ProtoBuilder.h"

#include "tools/standin/XmlEscape.h"

#include <algorithm>
#include <set>

namespace standin {

namespace {

// Pick is uniform over these six entries, so the two empty entries make a bare noun come up in 2
// of 6 draws, against 1 in 6 for each real prefix.
const std::vector<std::string> fillerPrefixes{"", "", "xp", "yp", "Deco", "SPC"};
const std::vector<std::string> fillerNouns{"Barracks", "Fence",  "Tree", "Cliff", "Flag",
                                           "Crate",    "Statue", "Bush", "Rock",  "Lantern",
                                           "Banner",   "Torch",  "Well", "Cart"};
// Bulk draws 4 to 9 of these per unit with repeats allowed, so one unit may list the same type
// twice.
const std::vector<std::string> unitTypes{"Unit",
                                         "Military",
                                         "LogicalTypeLandMilitary",
                                         "AbstractInfantry",
                                         "AbstractCavalry",
                                         "AbstractArtillery",
                                         "LogicalTypeHandUnitsAttack",
                                         "LogicalTypeRangedUnitsAttack",
                                         "CountsTowardMilitaryScore",
                                         "Tree"};
// Bulk draws 2 to 5 of these per unit, duplicates possible.
const std::vector<std::string> flags{"KnockbackImmune",    "Tracked",         "CollidesWithProjectiles",
                                     "ShowGarrisonButton", "ObscuredByUnits", "DontRotateObstruction",
                                     "AutoDiscoverable"};
// One Cost element per resource, always in this order.
const std::vector<std::string> resources{"Food", "Wood", "Gold"};

// Goes through unsigned char so that bytes above 127 reach tolower as non-negative values; used
// both for file paths and for the case-insensitive name clash test in render.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Two draws per call, the integer part from low to high and a four-digit fraction from 1000 to
// 9999, so number(random, 50, 900) gives text like "312.4087"; the order of calls therefore fixes
// the output for a seed.
std::string number(SeededRandom& random, long low, long high)
{
    return std::to_string(random.between(low, high)) + "." + std::to_string(random.between(1000, 9999));
}

// The children of one Unit element after the two ids: the bulk that makes a real unit's entry a
// few kilobytes long.
std::string bulk(SeededRandom& random, const std::string& name)
{
    std::string xml;
    // The attributes text must start with a space, as the Cost lines show.
    const auto line = [&](const std::string& element, const std::string& value,
                          const std::string& attributes = "") {
        xml += "\t\t<" + element + attributes + ">" + value + "</" + element + ">\n";
    };
    // A name "Falconet" gives units\falconet\falconet_portrait.
    line("PortraitIcon", "units\\" + lowered(name) + "\\" + lowered(name) + "_portrait");
    line("AnimFile", "units\\" + lowered(name) + "\\" + lowered(name) + ".xml");
    line("InitialHitpoints", number(random, 50, 900));
    line("MaxHitpoints", number(random, 50, 900));
    line("MaxVelocity", number(random, 2, 8));
    line("LOS", number(random, 8, 24));
    line("TrainPoints", number(random, 10, 60));
    line("PopulationCount", std::to_string(random.between(0, 3)));
    for (const std::string& resource : resources)
        line("Cost", number(random, 0, 200), " resourcetype ='" + resource + "'");
    // The count 4 + below(6), from 4 to 9, is drawn once when the loop starts.
    for (std::size_t i = 0, types = 4 + random.below(6); i < types; ++i)
        line("UnitType", random.pick(unitTypes));
    for (std::size_t i = 0, count = 2 + random.below(4); i < count; ++i)
        line("Flag", random.pick(flags));
    // One to three actions; only the first is named HandAttack, the rest RangedAttack.
    for (std::size_t i = 0, actions = 1 + random.below(3); i < actions; ++i) {
        xml += "\t\t<ProtoAction>\n";
        xml += "\t\t\t<Name>" + std::string(i == 0 ? "HandAttack" : "RangedAttack") + "</Name>\n";
        xml += "\t\t\t<Damage>" + number(random, 5, 60) + "</Damage>\n";
        xml += "\t\t\t<DamageType>" + random.pick(std::vector<std::string>{"Hand", "Ranged", "Siege"}) +
               "</DamageType>\n";
        xml += "\t\t\t<MaxRange>" + number(random, 1, 24) + "</MaxRange>\n";
        xml += "\t\t\t<ROF>" + number(random, 1, 3) + "</ROF>\n";
        xml += "\t\t\t<DamageBonus type ='AbstractCavalry'>" + number(random, 1, 3) + "</DamageBonus>\n";
        xml += "\t\t</ProtoAction>\n";
    }
    line("Tactics", lowered(name) + ".tactics");
    return xml;
}

// The id attribute is the position in the file and DBID is one more; lowerCase changes only the
// unit and rollover tag names, not the other children.
std::string unitElement(std::size_t index, const std::string& name, long displayNameId, long rolloverId,
                        bool lowerCase, SeededRandom& random)
{
    const std::string unit = lowerCase ? "unit" : "Unit";
    const std::string rollover = lowerCase ? "rollovertextid" : "RolloverTextID";
    std::string xml =
        "\t<" + unit + " id ='" + std::to_string(index) + "' name ='" + escapeXml(name) + "'>\n";
    xml += "\t\t<DBID>" + std::to_string(index + 1) + "</DBID>\n";
    xml += "\t\t<DisplayNameID>" + std::to_string(displayNameId) + "</DisplayNameID>\n";
    // The editor name reuses the display name id, and the short rollover below reuses the rollover
    // id.
    xml += "\t\t<EditorNameID>" + std::to_string(displayNameId) + "</EditorNameID>\n";
    xml += "\t\t<" + rollover + ">" + std::to_string(rolloverId) + "</" + rollover + ">\n";
    xml += "\t\t<ShortRolloverTextID>" + std::to_string(rolloverId) + "</ShortRolloverTextID>\n";
    xml += bulk(random, name);
    return xml + "\t</" + unit + ">\n";
}

} // namespace

ProtoBuilder::ProtoBuilder(const EditionCatalogue& catalogue, const GermanTexts& texts,
                           std::vector<std::string> lacking)
    : catalogue_(catalogue), texts_(texts), lacking_(std::move(lacking))
{
}

// Seeding seen with the lacking names skips those units, and insert skips every later unit with a
// proto name already taken. Each kept unit gets two ids from requireFree, at or above
// lowestFillerId. The catalogue index i, not the entry count, picks the description variant, so a
// skipped unit does not shift later variants.
std::vector<ProtoBuilder::Entry> ProtoBuilder::catalogueEntries(StringTableBuilder& table) const
{
    std::vector<Entry> entries;
    std::set<std::string> seen(lacking_.begin(), lacking_.end());
    const auto& units = catalogue_.units();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const CatalogueUnit& unit = units[i];
        if (!seen.insert(unit.protoName).second)
            continue;
        const std::string origin = "the unit data of " + unit.protoName;
        const long name = table.requireFree(StringTableBuilder::lowestFillerId, unit.germanName, origin);
        const long rollover = table.requireFree(StringTableBuilder::lowestFillerId,
                                                texts_.gameUnitDescription(unit, i), origin);
        entries.push_back({unit.protoName, name, rollover});
    }
    return entries;
}

std::string ProtoBuilder::render(StringTableBuilder& table, std::size_t fillerCount,
                                 SeededRandom& random) const
{
    // Each call adds the catalogue units' strings to the table again, so render is called once per
    // table.
    const std::vector<Entry> wanted = catalogueEntries(table);
    std::set<std::string> names;
    for (const Entry& entry : wanted)
        names.insert(lowered(entry.name));

    // The catalogue's units spread evenly among the fillers, in catalogue order.
    const std::size_t total = wanted.size() + fillerCount;
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Proto version ='4'>\n";
    std::size_t next = 0;
    for (std::size_t index = 0; index < total; ++index) {
        // The k-th catalogue unit lands at the first index where (index + 1) * wanted > k * total.
        // With 2 units and 4 fillers (total 6): index 0 gives 2 > 0, a unit; indexes 1 and 2 give
        // 4 and 6, not above 6; index 3 gives 8 > 6, the second unit; 4 and 5 are fillers.
        const bool catalogueTurn = next < wanted.size() && (index + 1) * wanted.size() > next * total;
        if (catalogueTurn) {
            const Entry& entry = wanted[next++];
            xml +=
                unitElement(index, entry.name, entry.displayNameId, entry.rolloverId, next % 7 == 0, random);
            continue;
        }
        // The index keeps fillers apart from each other; a clash with a catalogue name, compared
        // lower-cased, gets "Filler" appended.
        std::string name = random.pick(fillerPrefixes) + random.pick(fillerNouns) + std::to_string(index);
        if (names.count(lowered(name)))
            name += "Filler";
        // Filler ids are drawn from lowestFillerId to the table's threshold, both included, so
        // they may repeat or share a catalogue unit's id.
        const long threshold = table.threshold();
        // Every index divisible by 11, starting with 0, is written with lower-case tags.
        xml += unitElement(index, name, random.between(StringTableBuilder::lowestFillerId, threshold),
                           random.between(StringTableBuilder::lowestFillerId, threshold), index % 11 == 0,
                           random);
    }
    return xml + "</Proto>\n";
}

} // namespace standin
