// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/GermanTexts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <vector>

namespace standin {

namespace {

// "{name}" stands for the unit's German name, "{origin}" for where it comes from.
const std::map<std::string, std::vector<std::string>>& unitTemplates()
{
    // Keys are exactly the strings templateKey returns; describe() picks one sentence per key by
    // variant modulo the list's length. The map is built once on first use.
    static const std::map<std::string, std::vector<std::string>> templates{
        {"Artillerie",
         {"{name}: Schweres Geschütz {origin}, stark gegen Gebäude und Artillerie.",
          "{name}: Fernkampfgeschütz {origin}, verheerend gegen Infanterie in dichter Formation.",
          "{name}: Belagerungswaffe {origin} mit großer Reichweite, schwach gegen Kavallerie."}},
        {"Infantrie/Fernkampf",
         {"{name}: Fernkämpfer {origin}, gut gegen schwere Infanterie, schwach gegen Reiter.",
          "{name}: Schützeneinheit {origin}; trifft aus sicherer Entfernung und hält Angreifer auf Abstand."}},
        {"Infantrie/Nahkampf",
         {"{name}: Fußsoldat {origin}, stark gegen Kavallerie.",
          "{name}: Nahkämpfer {origin}, zäh im Handgemenge und schnell ausgebildet.",
          "{name}: Krieger {origin}, stürmt in den Nahkampf und bedrängt feindliche Schützen."}},
        {"Kavallerie/Fernkampf",
         {"{name}: Berittener Schütze {origin}, stark gegen Kavallerie, schwach gegen Infanterie.",
          "{name}: Reiter {origin} mit Fernwaffe; greift aus dem Sattel auf Distanz an."}},
        {"Kavallerie/Nahkampf",
         {"{name}: Berittener Kämpfer {origin}, stark gegen Infanterie und Artillerie.",
          "{name}: Schneller Reiter {origin}, wie geschaffen für Überfälle auf Dorfbewohner.",
          "{name}: Schwere Kavallerie {origin}, schwach gegen Pikeniere."}},
        {"Söldner",
         {"{name}: Söldner {origin}, kampferprobt und teuer, aber sofort einsatzbereit.",
          "{name}: Angeworbener Kämpfer {origin}; dient dem, der am besten zahlt."}},
        {"Söldner/Gesetzlose",
         {"{name}: Gesetzloser {origin}, im Saloon angeheuert, zäh und unberechenbar.",
          "{name}: Bandit {origin}; Gesetzlose wie er kämpfen für jeden, der sie bezahlt."}},
        {"Convert",
         {"{name}: Nützlicher Helfer {origin}, der sich Ihnen anschließt, sobald Sie ihn befreien.",
          "{name}: Zivile Einheit {origin}; in Gefangenschaft geraten, wartet sie auf ihre Befreiung."}},
        {"Tiere",
         {"{name}: Wildes Tier {origin}, das Schätze bewacht und jeden Entdecker angreift.",
          "{name}: Raubtier {origin}; greift an, wer seinem Schatz zu nahe kommt."}},
        {"Wagen",
         {"{name}: Planwagen {origin}, der an beliebiger Stelle ein Gebäude errichtet.",
          "{name}: Wagen {origin}; baut sich an Ort und Stelle zu einem Gebäude auf."}},
        {"Schiffe",
         {"{name}: Kriegsschiff {origin}, stark gegen andere Schiffe.",
          "{name}: Schiff {origin}, beschießt Küstengebäude aus großer Entfernung."}},
    };
    return templates;
}

// Changes only ASCII letters; under the default "C" locale umlaut bytes pass through unchanged.
std::string lowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// True when the lowered German name contains any of these words as a substring, e.g.
// "Langbogenschütze" through "bogen"; the words are all lower case for that reason.
bool fightsFromAfar(const CatalogueUnit& unit)
{
    static const std::vector<std::string> words{
        "schütze", "bogen", "musket", "plänkler", "arkebus", "gewehr", "janitschar", "strelize", "cassador",
        "sepoy", "chu ko nu", "yumi", "ashigaru", "miliz", "tomahawk", "schleuder", "blasrohr", "coureur",
        "dragoner", "ruyter", "füsilier", "jäger", "zamburak", "spurenleser"};
    const std::string name = lowerAscii(unit.germanName);
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& word) { return name.find(word) != std::string::npos; });
}

bool isOutlaw(const CatalogueUnit& unit)
{
    // A prefix test on the proto name ("Outlaw…"), the exact proto name "Pirate", or a German name
    // starting with "B.".
    return unit.protoName.rfind("Outlaw", 0) == 0 || unit.protoName == "Pirate" || unit.germanName.rfind("B.", 0) == 0;
}

// Infantry and cavalry are told apart by how they fight, mercenaries by whether they are outlaws.
std::string templateKey(const CatalogueUnit& unit)
{
    // Only these two categories split by fighting style; the result, e.g. "Kavallerie/Fernkampf",
    // must match a key of unitTemplates.
    if (unit.category == "Infantrie" || unit.category == "Kavallerie")
        return unit.category + (fightsFromAfar(unit) ? "/Fernkampf" : "/Nahkampf");
    // Non-outlaw mercenaries keep the plain key "Söldner".
    if (unit.category == "Söldner" && isOutlaw(unit))
        return unit.category + "/Gesetzlose";
    return unit.category;
}

// Completes the templates' "{origin}": an empty region reads as unknown origin, "Gaia" as the
// wilderness, any other region as "aus <region>".
std::string origin(const std::string& region)
{
    if (region.empty())
        return "unbekannter Herkunft";
    if (region == "Gaia")
        return "aus der Wildnis";
    return "aus " + region;
}

std::string replaced(std::string text, const std::string& field, const std::string& value)
{
    // Searching resumes past the inserted value, so a value that itself contains the field is not
    // replaced again; e.g. "{name}: " with separator ": " yields "{name}: " and the loop moves on
    // instead of repeating.
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
    return text;
}

std::string resourceName(const std::string& resource)
{
    // Keys are lower case because the lookup lowers the resource first, so "Gold" and "GOLD" both
    // give "Münzen".
    static const std::map<std::string, std::string> names{
        {"food", "Nahrung"}, {"wood", "Holz"}, {"gold", "Münzen"}, {"coin", "Münzen"},
        {"xp", "Erfahrungspunkte"}, {"trade", "Exportpunkte"}};
    const auto found = names.find(lowerAscii(resource));
    // Any resource not listed reads as the general "Vorräte".
    return found != names.end() ? found->second : "Vorräte";
}

// Who profits from a health or speed treasure, as the object of "für".
std::string targetPhrase(const std::string& targetType)
{
    // Keys are matched exactly, case included, against the treasure's target type.
    static const std::map<std::string, std::string> phrases{
        {"Hero", "Ihren Entdecker"},          {"AbstractVillager", "Ihre Dorfbewohner"},
        {"AbstractInfantry", "Ihre Infanterie"}, {"AbstractCavalry", "Ihre Kavallerie"},
        {"AbstractArtillery", "Ihre Artillerie"}, {"AbstractHeavyInfantry", "Ihre schwere Infanterie"},
        {"AbstractLightInfantry", "Ihre leichte Infanterie"}, {"AbstractHeavyCavalry", "Ihre schwere Kavallerie"},
        {"AbstractLightCavalry", "Ihre leichte Kavallerie"}, {"Scout", "Ihre Kundschafter"}};
    const auto found = phrases.find(targetType);
    // An unlisted target falls back to all of the player's units.
    return found != phrases.end() ? found->second : "Ihre Einheiten";
}

// "2" (a factor) gives "100", "1.25" gives "25": the rise that the treasure grants, in percent.
std::string percentFromFactor(const std::string& factor)
{
    double value = 0;
    const auto [end, error] = std::from_chars(factor.data(), factor.data() + factor.size(), value);
    // Text that does not parse, or a factor of 1 or less, gives the word "einige" in place of a
    // number.
    if (error != std::errc() || end == factor.data() || value <= 1.0)
        return "einige";
    // Rounds half up: "2" gives 100.5, cut to 100; "1.25" gives 25.5, cut to 25.
    return std::to_string(static_cast<long>(value * 100.0 - 100.0 + 0.5));
}

// Only exactly "1" counts as singular; "01" or an empty amount take the plural.
bool isSingular(const std::string& count) { return count == "1"; }

} // namespace

GermanTexts::GermanTexts(const EditionCatalogue& catalogue, const TechCatalogue* techs)
    : catalogue_(catalogue), techs_(techs)
{
}

// Falls back to a generic sentence when the unit's key has no templates, and to the proto name
// when the German name is empty.
std::string GermanTexts::describe(const CatalogueUnit& unit, std::size_t variant, const std::string& separator) const
{
    const auto& templates = unitTemplates();
    const auto found = templates.find(templateKey(unit));
    std::string text = found != templates.end() ? found->second[variant % found->second.size()]
                                                : "{name}: Einheit {origin}.";
    // Every template begins with "{name}: ", so this swaps just the colon after the name: with " –
    // " it turns "Husar: …" into "Husar – …", and with ": " nothing changes.
    text = replaced(text, "{name}: ", "{name}" + separator);
    text = replaced(text, "{name}", unit.germanName.empty() ? unit.protoName : unit.germanName);
    return replaced(text, "{origin}", origin(unit.region));
}

std::string GermanTexts::unitDescription(const CatalogueUnit& unit, std::size_t n) const
{
    return describe(unit, n, ": ");
}

std::string GermanTexts::gameUnitDescription(const CatalogueUnit& unit, std::size_t n) const
{
    // Taking variant n + 1 gives the game's text a different sentence from unitDescription for the
    // same n whenever the key has several templates; e.g. with three templates, n = 2 gives the
    // third there and the first here.
    return describe(unit, n + 1, " – ");
}

std::string GermanTexts::unitsPhrase(const std::vector<std::string>& protoNames, const std::string& count) const
{
    // An empty count drops the number; count "3" with three units gives "3 A, B und C", with
    // commas between all but the last pair.
    std::string phrase = count.empty() ? "" : count + " ";
    for (std::size_t i = 0; i < protoNames.size(); ++i) {
        if (i > 0)
            phrase += i + 1 == protoNames.size() ? " und " : ", ";
        phrase += catalogue_.germanUnitName(protoNames[i]);
    }
    // With no proto names the count is followed by "Krieger", e.g. "5 Krieger".
    return protoNames.empty() ? phrase + "Krieger" : phrase;
}

std::string GermanTexts::prisonersPhrase(const std::vector<std::string>& protoNames) const
{
    // The same unit freed twice reads "2 Siedler", not "Siedler und Siedler".
    std::vector<std::pair<std::string, int>> groups;
    // Grouping goes by German name, so two proto names with the same German name merge into one
    // group, kept in first-seen order.
    for (const std::string& protoName : protoNames) {
        const std::string name = catalogue_.germanUnitName(protoName);
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == name; });
        if (same != groups.end())
            ++same->second;
        else
            groups.emplace_back(name, 1);
    }
    std::string phrase;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0)
            phrase += i + 1 == groups.size() ? " und " : ", ";
        // Numbers appear only when more than one prisoner is freed in all: names Siedler, Siedler
        // and Arzt give "2 Siedler und 1 Arzt", while a single prisoner stands without a number.
        phrase += (protoNames.size() > 1 ? std::to_string(groups[i].second) + " " : "") + groups[i].first;
    }
    // An empty list still reads as "Siedler".
    return phrase.empty() ? "Siedler" : phrase;
}

std::string GermanTexts::techName(const std::string& gameName) const
{
    // Without a technology catalogue the game's own name is quoted unchanged.
    return "„" + (techs_ ? techs_->germanName(gameName) : gameName) + "“";
}

std::string GermanTexts::treasureRollover(const CatalogueTreasure& t) const
{
    // The amount goes in verbatim, as it stands in the catalogue.
    if (t.type == "AdjustResource")
        return "Verlassene Vorräte: Wer diesen Schatz birgt, erhält " + t.amount + " "
               + resourceName(t.resource) + ".";
    if (t.type == "AdjustHP")
        return "Ein Heiltrank: " + percentFromFactor(t.amount) + " % mehr Lebenspunkte für "
               + targetPhrase(t.targetType) + ".";
    if (t.type == "AdjustSpeed")
        return "Ein ausdauerndes Pferd: " + percentFromFactor(t.amount) + " % mehr Geschwindigkeit für "
               + targetPhrase(t.targetType) + ".";
    // One prisoner or none takes the singular; an empty list reads as "Siedler" through
    // prisonersPhrase.
    if (t.type == "ConvertUnit")
        return t.convertUnits.size() <= 1
                   ? "Ein Gefangener (" + prisonersPhrase(t.convertUnits) + ") wartet auf seine Befreiung; "
                     "er schließt sich dem an, der ihn befreit."
                   : "Gefangene (" + prisonersPhrase(t.convertUnits) + ") warten auf ihre Befreiung; "
                     "sie schließen sich dem an, der sie befreit.";
    if (t.type == "SpawnUnit")
        return "Ein verlassenes Lager: " + unitsPhrase(t.spawnUnits, t.amount)
               + (isSingular(t.amount) ? " schließt sich" : " schließen sich") + " dem Finder an.";
    if (t.type == "GiveTech")
        return "Ein altes Buch voller Wissen: Der Finder erhält die Technologie " + techName(t.tech) + ".";
    // The same sentence stands for every type not handled above.
    return "Ein geheimnisvoller Schatz, bewacht von Gesetzlosen.";
}

std::string GermanTexts::treasureApply(const CatalogueTreasure& t) const
{
    // Apply texts mirror the rollover texts case by case, starting with the "%1s" placeholder.
    if (t.type == "AdjustResource")
        return "%1s hat einen Schatz gefunden: " + t.amount + " " + resourceName(t.resource) + ".";
    if (t.type == "AdjustHP")
        return "%1s hat einen Heiltrank gefunden. Die Lebenspunkte steigen um " + percentFromFactor(t.amount)
               + " %.";
    if (t.type == "AdjustSpeed")
        return "%1s hat ein ausdauerndes Pferd gefunden. Die Geschwindigkeit steigt um "
               + percentFromFactor(t.amount) + " %.";
    // Singular and plural are chosen as in treasureRollover, by the number of freed units.
    if (t.type == "ConvertUnit")
        return t.convertUnits.size() <= 1
                   ? "%1s hat einen Gefangenen befreit: " + prisonersPhrase(t.convertUnits)
                         + " schließt sich seinem Volk an."
                   : "%1s hat Gefangene befreit: " + prisonersPhrase(t.convertUnits)
                         + " schließen sich seinem Volk an.";
    if (t.type == "SpawnUnit")
        return "%1s hat ein verlassenes Lager gefunden: " + unitsPhrase(t.spawnUnits, t.amount)
               + (isSingular(t.amount) ? " stößt" : " stoßen") + " zu ihm.";
    if (t.type == "GiveTech")
        return "%1s hat ein altes Buch gefunden und erhält die Technologie " + techName(t.tech) + ".";
    // Any other type gets a plain find message with no details.
    return "%1s hat einen Schatz gefunden.";
}

// A fixed text that needs no catalogue, hence static.
std::string GermanTexts::noInfoText() { return "Über diesen Schatz ist nichts Näheres bekannt."; }

} // namespace standin
