// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/FillerText.h"

#include <string>
#include <vector>

namespace standin {

namespace {

using Words = std::vector<std::string>;

// A noun and the gender that chooses the ending of the adjective put before it.
struct Noun {
    std::string word;
    // Any value other than 'm' or 'n' takes the ending "e", which is how 'f' and 'p' both come
    // out.
    char gender; // 'm', 'f', 'n', or 'p' for plural
};

// Participle and adjective stems without ending; adjective() adds the ending that the noun's
// gender needs.
const Words adjectiveStems{"Verbessert", "Erweitert", "Königlich", "Verstärkt", "Fortgeschritten", "Kaiserlich",
                           "Bewährt"};
// Nouns for technology names; the gender beside each word decides the adjective's ending.
const std::vector<Noun> techNouns{
    {"Musketen", 'p'},     {"Kanonen", 'p'},       {"Holzfällerei", 'f'},  {"Bergbau", 'm'},
    {"Festungsmauern", 'p'}, {"Handelsroute", 'f'}, {"Ackerbau", 'm'},     {"Reitkunst", 'f'},
    {"Schiffsrümpfe", 'p'}, {"Bajonette", 'p'},     {"Ausbildung", 'f'},   {"Vorratslager", 'n'},
    {"Schießpulver", 'n'}, {"Zaumzeug", 'n'},       {"Feldlazarett", 'n'}, {"Kartografie", 'f'},
    {"Fischfang", 'm'},    {"Exerzieren", 'n'},     {"Pferdezucht", 'f'},  {"Rüstungen", 'p'}};
// One unit type described in a single sentence: its name, its role and what it beats and loses to.
struct UnitSketch {
    std::string name;
    std::string role;
    std::string strongAgainst;
    std::string weakAgainst;
};

// Shared by name() for unit names and by description() for whole descriptions, so both use the
// same units.
const std::vector<UnitSketch> unitSketches{
    {"Musketier", "Schwere Infanterie mit Bajonett", "Kavallerie", "Artillerie"},
    {"Husar", "Schwere Kavallerie für schnelle Angriffe", "Infanterie", "Pikeniere"},
    {"Pikenier", "Leichte Infanterie mit langer Pike", "Kavallerie", "Fernkämpfer"},
    {"Plänkler", "Fernkämpfer mit gezogenem Gewehr", "schwere Infanterie", "Kavallerie"},
    {"Dragoner", "Berittener Schütze mit Karabiner", "Kavallerie", "Infanterie"},
    {"Kürassier", "Gepanzerter Reiter mit Degen", "Infanterie", "Artillerie"},
    {"Grenadier", "Infanterist, der Sprengkörper schleudert", "Gebäude", "Kavallerie"},
    {"Armbrustschütze", "Fernkämpfer mit Armbrust", "leichte Infanterie", "Kavallerie"},
    {"Langbogenschütze", "Bogenschütze mit großer Reichweite", "Infanterie", "Kavallerie"},
    {"Lanzenreiter", "Schwerer Reiter mit Lanze", "Infanterie", "Pikeniere"},
    {"Hellebardier", "Fußsoldat mit Hellebarde", "Kavallerie", "Fernkämpfer"},
    {"Ulan", "Leichter Reiter mit Säbel", "Artillerie", "Infanterie"},
    {"Janitschar", "Schwere Infanterie mit Muskete", "Kavallerie", "Artillerie"},
    {"Falkonett", "Leichte Feldkanone", "Infanterie", "Kavallerie"},
    {"Mörser", "Belagerungsgeschütz mit steiler Flugbahn", "Gebäude", "Kavallerie"},
};
// The empty prefix lets some names come out bare, e.g. "Husar" beside "Elite-Husar".
const Words unitPrefixes{"Elite-", "Veteranen-", "Garde-", "Imperial-", ""};
const Words shipNames{"Fregatte", "Karavelle", "Galeone", "Monitor", "Kriegsschiff", "Fischerboot", "Dschunke"};
const Words buildingNames{"Handelsposten", "Festung", "Kaserne", "Stall", "Artilleriegießerei", "Marktplatz",
                          "Mühle", "Plantage", "Hafen", "Kirche", "Arsenal", "Außenposten", "Stadtzentrum",
                          "Wachturm", "Saloon", "Bank", "Kapitol", "Fabrik"};
const Words unitsPlural{"Musketiere", "Husaren", "Pikeniere", "Siedler", "Dragoner", "Grenadiere", "Kürassiere",
                        "Langbogenschützen", "Armbrustschützen", "Plänkler", "Hellebardiere", "Ulanen",
                        "Janitscharen", "Kosaken", "Falkonetts"};
// Resource names used in effects, shipments, messages and costs alike.
const Words resources{"Nahrung", "Holz", "Münzen"};
const Words gatherers{"Dorfbewohner", "Siedler", "Kulis", "Coureurs de Bois", "Einwanderer"};
// Each entry is already in the genitive with its article, to follow "Lebenspunkte" or "Angriff"
// directly.
const Words genitiveGroups{"der Infanterie", "der Kavallerie", "der Artillerie", "aller Dorfbewohner",
                           "aller Kriegsschiffe", "aller Gebäude", "des Entdeckers", "der Söldner",
                           "der Eingeborenen-Krieger", "der Handelskarren"};
const Words targets{"Kavallerie", "Infanterie", "Artillerie", "Gebäude", "Schiffe", "leichte Infanterie"};
// Each entry is a sentence subject with its article, as the "wird ... errichtet" sentence in
// effect() needs.
const Words buildingsWithArticle{"Die Kaserne", "Der Handelsposten", "Das Stadtzentrum", "Die Festung",
                                 "Der Marktplatz", "Die Mühle", "Das Haus", "Der Wachturm", "Die Kirche"};
const Words possessiveBuildings{"Ihr Stadtzentrum", "Ihre Kaserne", "Ihr Handelsposten", "Ihre Festung",
                                "Ihr Hafen", "Ihre Mühle", "Ihr Marktplatz", "Ihr Außenposten"};
const Words ages{"Kolonialzeitalter", "Festungszeitalter", "Industriezeitalter", "Imperialzeitalter"};
// Infinitive clauses that complete "Nicht genug ..., um".
const Words actions{"diese Einheit auszubilden", "dieses Gebäude zu errichten", "diese Technologie zu erforschen",
                    "diese Lieferung anzufordern"};
const Words menuTexts{"Mehrspieler",        "Spiel laden",           "Optionen",          "Zurück zum Hauptmenü",
                      "Kampagne fortsetzen", "Aufgabe erfüllt",      "Niederlage",        "Sieg!",
                      "Punktestand",         "Diplomatie",           "Tribut senden",     "Spiel speichern",
                      "Heimatstadt",         "Karte aufdecken",      "Zufallskarte",      "Schwierigkeitsgrad",
                      "Verbündete",          "Gegner",               "Statistik",         "Wiederholung ansehen",
                      "Spiel beenden?",      "Handel & Diplomatie",  "Nahrung & Holz",    "Technologiebaum"};
// English words joined in CamelCase after "cString" to make symbols.
const Words symbolWords{"Trade", "Route", "Unit", "Build", "Research", "Cost", "Ally", "Enemy", "Age", "Home",
                        "City", "Ship", "Scout", "Treasure", "Attack", "Help", "Menu", "Score", "Tribute",
                        "Explorer", "Market", "Dock", "Shipment", "Card", "Deck", "Player", "Game", "Save"};

// Endings of an adjective with no article before it: "Verbesserter Bergbau", "Verbessertes
// Schießpulver", and "Verbesserte" for feminine and plural nouns alike.
std::string adjective(const std::string& stem, char gender)
{
    switch (gender) {
    case 'm': return stem + "er";
    case 'n': return stem + "es";
    default: return stem + "e";
    }
}

} // namespace

// Keeps only a reference, so the generator must outlive this object; every text draws from its
// sequence, so the order of calls fixes the output.
FillerText::FillerText(SeededRandom& random) : random_(random) {}

std::string FillerText::next()
{
    // Of the values below 100, 0–15 give a name, 16–49 an effect, 50–65 a shipment, 66–81 a
    // message and the rest a description, so effects are the most common kind.
    const std::size_t kind = random_.below(100);
    if (kind < 16)
        return name();
    if (kind < 50)
        return effect();
    if (kind < 66)
        return shipment();
    if (kind < 82)
        return message();
    return description();
}

std::string FillerText::name()
{
    // Three equally weighted shapes: an inflected technology name, a unit name with a prefix, or a
    // building or ship.
    switch (random_.below(3)) {
    case 0: {
        // The noun is drawn before the stem, and its gender picks the ending, e.g. 'f' with
        // "Königlich" gives "Königliche Handelsroute".
        const Noun& noun = random_.pick(techNouns);
        return adjective(random_.pick(adjectiveStems), noun.gender) + " " + noun.word;
    }
    case 1: return random_.pick(unitPrefixes) + random_.pick(unitSketches).name;
    // chance(75) chooses the building list, otherwise the ship list.
    default: return random_.pick(random_.chance(75) ? buildingNames : shipNames);
    }
}

std::string FillerText::effect()
{
    // Drawn once before the shape, so every effect shape uses the same percentage.
    const std::string percent = std::to_string(random_.between(2, 40));
    switch (random_.below(5)) {
    case 0:
        return random_.pick(gatherers) + " sammeln " + random_.pick(resources) + " " + percent + " % schneller.";
    case 1: return "Erhöht die Lebenspunkte " + random_.pick(genitiveGroups) + " um " + percent + " %.";
    case 2: return "Erhöht den Angriff " + random_.pick(genitiveGroups) + " um " + percent + " %.";
    case 3:
        return random_.pick(unitsPlural) + " verursachen " + percent + " % mehr Schaden gegen "
               + random_.pick(targets) + ".";
    default:
        // The saving is a multiple of 25, e.g. a draw of 4 gives "100 Holz weniger".
        return random_.pick(buildingsWithArticle) + " wird " + percent + " % schneller errichtet und kostet "
               + std::to_string(random_.between(1, 12) * 25) + " " + random_.pick(resources) + " weniger.";
    }
}

std::string FillerText::shipment()
{
    // Two shapes ship units, two ship resources; amounts are whole multiples of 50 or 25.
    switch (random_.below(4)) {
    case 0:
        return "Verschifft " + std::to_string(random_.between(2, 14)) + " " + random_.pick(unitsPlural)
               + " aus der Heimatstadt.";
    case 1:
        return "Verschifft " + std::to_string(random_.between(2, 8)) + " " + random_.pick(unitsPlural) + " und "
               + std::to_string(random_.between(2, 8)) + " " + random_.pick(unitsPlural) + " in Ihre Kolonie.";
    case 2:
        // Resource amounts in steps of 50, e.g. a draw of 6 gives "300 Nahrung".
        return "Liefert " + std::to_string(50 * random_.between(4, 30)) + " " + random_.pick(resources)
               + " aus der Heimatstadt.";
    default:
        return "Ein Planwagen mit " + std::to_string(25 * random_.between(4, 40)) + " " + random_.pick(resources)
               + " trifft in Ihrem Stadtzentrum ein.";
    }
}

std::string FillerText::message()
{
    // Eight outcomes where tribute and found treasure take two each, so they come twice as often
    // as the others; "%1s" stays in the text as it stands.
    switch (random_.below(8)) {
    case 0: return "%1s hat das " + random_.pick(ages) + " erreicht.";
    case 1: return "Nicht genug " + random_.pick(resources) + ", um " + random_.pick(actions) + ".";
    case 2: return random_.pick(possessiveBuildings) + " wird angegriffen!";
    case 3:
    case 4:
        // Tribute amounts are multiples of 25.
        return "%1s hat Ihnen " + std::to_string(25 * random_.between(1, 60)) + " " + random_.pick(resources)
               + " als Tribut gesandt.";
    case 5:
    case 6:
        // Treasure amounts are multiples of 5.
        return "Ihr Entdecker hat einen Schatz gefunden: " + std::to_string(5 * random_.between(4, 60)) + " "
               + random_.pick(resources) + ".";
    // A plain menu or status label, with no numbers in it.
    default: return random_.pick(menuTexts);
    }
}

std::string FillerText::description()
{
    // One sketch supplies the name, role and strengths, so the sentence stays consistent about a
    // single unit.
    const UnitSketch& unit = random_.pick(unitSketches);
    // The game writes line breaks inside a string as the two characters backslash and n.
    return random_.pick(unitPrefixes) + unit.name + "\\n" + unit.role + ". Stark gegen " + unit.strongAgainst
           + ", schwach gegen " + unit.weakAgainst + ". Kosten: " + std::to_string(5 * random_.between(8, 30))
           + " Nahrung, " + std::to_string(5 * random_.between(4, 24)) + " Münzen.";
}

std::string FillerText::nextSymbol()
{
    for (;;) {
        // Two or, half the time, three words, e.g. "cStringTradeRoute" or "cStringTradeRouteDock".
        std::string symbol = "cString" + random_.pick(symbolWords) + random_.pick(symbolWords);
        if (random_.chance(50))
            symbol += random_.pick(symbolWords);
        // The set records every symbol handed out, so none is returned twice by this object.
        if (symbols_.insert(symbol).second)
            return symbol;
        // On a clash the current count of symbols is appended, e.g. "cStringTradeRoute40"; if that
        // is taken too, the loop draws fresh words.
        symbol += std::to_string(symbols_.size());
        if (symbols_.insert(symbol).second)
            return symbol;
    }
}

} // namespace standin
