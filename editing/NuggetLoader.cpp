#include "editing/NuggetLoader.h"

#include "editing/ValueRanges.h"

#include "model/GermanNumber.h"
#include "model/ModelError.h"
#include "model/NameTables.h"
#include "model/NuggetListDocument.h"
#include "xml/Query.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace editing {

namespace {

constexpr std::array<std::string_view, 7> FixedPictureTreasures = {
    "NuggetWolfTreeBent", "NuggetBearTree",      "NuggetWolfRock",    "NuggetKidnap",
    "NuggetKidnapBrit",   "ypNuggetKidnapAsian", "ypNuggetTreeAsian",
};
constexpr std::string_view FixedCaptiveTreasure = "NuggetWolfRock";
constexpr std::size_t OrgAttribute = 0;
constexpr std::size_t SentenceKeyAttribute = 2;
constexpr std::size_t EffectAmountAttribute = 1;

using Range = ValueRange;

// A loaded number as the editor's spin edit shows it (rounded to its decimals, inside its range),
// so that saving writes the same whether or not the value went through the page.
double clamped(double value, Range range)
{
    const double scale = std::pow(10.0, range.decimals);
    return std::clamp(std::round(value * scale) / scale, range.minimum, range.maximum);
}

// A percentage from a factor is shown as a whole number: 1 - 0.81 is 0.18999... in binary, and
// the player wrote 19.
double wholePercent(double percent, Range range)
{
    return clamped(std::round(percent), range);
}

std::string inQuotes(const std::string& text)
{
    return "„" + text + "“";
}

} // namespace

// The treasure being read, and how to name it in a message.
struct NuggetLoader::Reading {
    pugi::xml_node nugget;
    GridRow row;
    std::filesystem::path listFile;

    std::string treasure() const
    {
        std::string name = xml::childText(nugget, "name");
        if (name.empty())
            name = row.name;
        const std::string inList = " in der Liste " + inQuotes(listFile.string());
        if (name.empty())
            return "Der Schatz mit der Kennung " + row.key + inList;
        return "Der Schatz " + inQuotes(name) + inList;
    }

    // An element that every treasure of its type has; its absence makes the treasure unreadable.
    pugi::xml_node required(pugi::xml_node parent, const char* element) const
    {
        const pugi::xml_node child = parent.child(element);
        if (!child)
            throw model::ModelError(treasure() + " hat kein Element " + inQuotes(element) +
                                    " und kann nicht im Editor gezeigt werden.");
        return child;
    }

    std::string requiredText(const char* element) const { return required(nugget, element).child_value(); }

    // Numbers in the list use a decimal point; they are read as German numbers after it became a
    // comma, so a comma written by hand is read as well.
    double fileNumber(const char* element, std::string text) const
    {
        std::replace(text.begin(), text.end(), '.', ',');
        return germanNumber(element, text);
    }

    double germanNumber(const char* element, const std::string& text) const
    {
        const std::optional<double> number = model::ParseGermanNumber(text);
        if (!number)
            throw model::ModelError(treasure() + ": " + inQuotes(text) + " im Element " + inQuotes(element) +
                                    " ist keine Zahl.");
        return *number;
    }

    // An amount that may be empty: empty reads as 0, which the ranges turn into their minimum.
    double amountOrZero() const
    {
        const std::string text = requiredText("amount");
        return text.empty() ? 0.0 : fileNumber("amount", text);
    }

    // A factor of the file as the percentage it raises by (1.25 is 25); empty reads as 0.
    double raisingPercent(Range range) const
    {
        const std::string text = requiredText("amount");
        if (text.empty())
            return clamped(0.0, range);
        return wholePercent(fileNumber("amount", text) * 100 - 100, range);
    }
};

NuggetLoader::NuggetLoader(const model::EditionProfile& profile)
    : profile_(profile), units_(profile.UnitsPath), techs_(profile.TechNuggetsPath)
{
    if (!profile.TechTreePath.empty())
        techTree_.emplace(profile.TechTreePath, xml::Layout::Compact);
}

bool NuggetLoader::IsFixedPictureTreasure(std::string_view pictureName)
{
    return std::find(FixedPictureTreasures.begin(), FixedPictureTreasures.end(), pictureName) !=
           FixedPictureTreasures.end();
}

bool NuggetLoader::IsFixedCaptiveTreasure(std::string_view pictureName)
{
    return pictureName == FixedCaptiveTreasure;
}

std::optional<LoadedNugget> NuggetLoader::readNugget(const std::filesystem::path& listFile,
                                                     const GridRow& row, const EditorValues& shown) const
{
    if (!profile_.edition)
        throw model::ModelError("Es ist keine Version des Spiels gewählt.");
    // An empty row names no treasure, even where a hand-edited list holds one without an id.
    if (row.key.empty())
        return std::nullopt;
    return readNugget(model::NuggetListDocument::load(listFile, *profile_.edition), listFile, row, shown);
}

std::optional<LoadedNugget> NuggetLoader::readNugget(const model::NuggetListDocument& list,
                                                     const std::filesystem::path& listFile,
                                                     const GridRow& row, const EditorValues& shown) const
{
    if (row.key.empty())
        return std::nullopt;
    const pugi::xml_node nugget = list.findByEntryId(row.key);
    if (!nugget)
        return std::nullopt;

    const Reading reading{nugget, row, listFile};
    LoadedNugget loaded;
    loaded.entryId = row.key;
    loaded.sentenceKey = xml::attributeText(nugget, SentenceKeyAttribute);
    loaded.typeText = reading.requiredText("type");

    EditorValues& values = loaded.values;
    values = shown;
    values.type = loaded.typeText;
    for (auto* list : {&values.mapTypes, &values.guardians, &values.resources, &values.fixedAnimatedGuardians,
                       &values.animatedGuardians, &values.convertUnits, &values.spawnUnits, &values.techs,
                       &values.targetGroups})
        list->clear();

    loadNameAndDifficulty(reading, values);
    loadPicture(reading, values);
    loadMapTypes(reading, values);
    loadGuardians(reading, values);
    loadAnimatedGuardians(reading, values);
    // The type-specific loaders go by the grid's type column, as the page's handlers do.
    if (row.type == "AdjustResource")
        loadResource(reading, values);
    if (row.type == "ConvertUnit")
        loaded.convertUnitCount = loadConvertUnit(reading, values);
    if (row.type == "SpawnUnit")
        loadSpawnUnits(reading, values);
    if (row.type == "AdjustHP")
        loadHitPointTarget(reading, values);
    if (row.type == "AdjustSpeed")
        loadSpeedTarget(reading, values);
    if (row.type == "GiveTech")
        loadTechnology(reading, values);
    return loaded;
}

void NuggetLoader::loadNameAndDifficulty(const Reading& reading, EditorValues& values) const
{
    // The difficulty is written as a plain whole number; it is read as the user types numbers.
    if (const pugi::xml_node difficulty = reading.nugget.child("difficulty"))
        values.difficulty =
            clamped(reading.germanNumber("difficulty", difficulty.child_value()), DifficultyRange);
    if (const pugi::xml_node name = reading.nugget.child("name"))
        values.name = name.child_value();
}

void NuggetLoader::loadPicture(const Reading& reading, EditorValues& values) const
{
    values.pictureName = reading.requiredText("nuggetunit");
    values.pictureChangeable = !IsFixedPictureTreasure(values.pictureName);
    values.convertUnitChangeable = !IsFixedCaptiveTreasure(values.pictureName);
}

void NuggetLoader::loadMapTypes(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node mapType : reading.nugget.children("maptype")) {
        // A map the name table does not know (a hand-edited list) is shown as it stands, so that
        // saving can write it back unchanged.
        const std::string identifier = mapType.child_value();
        const std::string german = model::GermanMapName(identifier);
        values.mapTypes.push_back(german.empty() ? identifier : german);
    }
}

void NuggetLoader::loadGuardians(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node guardian : reading.nugget.children("guardian"))
        if (std::optional<std::string> german = germanUnitName(guardian.child_value()))
            values.guardians.push_back(*german);
}

void NuggetLoader::loadAnimatedGuardians(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node guardian : reading.nugget.children("guardianunit")) {
        const std::string org = xml::attributeText(guardian, OrgAttribute);
        const std::optional<std::string> german = germanUnitName(xml::childText(guardian, "unit"));
        if (!german)
            continue;
        if (org == "true")
            values.fixedAnimatedGuardians.push_back(*german);
        else if (org == "false")
            values.animatedGuardians.push_back(*german);
    }
}

void NuggetLoader::loadResource(const Reading& reading, EditorValues& values) const
{
    const pugi::xml_node resource = reading.nugget.child("resource");
    if (!resource)
        return;
    values.resources.push_back(model::GermanResourceName(resource.child_value()));
    values.resourceAmount =
        clamped(reading.fileNumber("amount", reading.requiredText("amount")), ResourceRange);
}

std::optional<int> NuggetLoader::loadConvertUnit(const Reading& reading, EditorValues& values) const
{
    const auto convertUnits = reading.nugget.children("convertunit");
    const int count = static_cast<int>(std::distance(convertUnits.begin(), convertUnits.end()));
    // Only the first unit is shown; saving writes the chosen unit into all of them.
    const pugi::xml_node first = reading.required(reading.nugget, "convertunit");
    if (std::optional<std::string> german = germanUnitName(reading.required(first, "unit").child_value()))
        values.convertUnits.push_back(*german);
    return count;
}

void NuggetLoader::loadSpawnUnits(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node unitType : reading.nugget.children("unittype"))
        if (std::optional<std::string> german = germanUnitName(unitType.child_value()))
            values.spawnUnits.push_back(*german);
    values.spawnAmount = clamped(reading.amountOrZero(), SpawnRange);
}

void NuggetLoader::loadHitPointTarget(const Reading& reading, EditorValues& values) const
{
    const pugi::xml_node target = reading.nugget.child("targettype");
    if (!target)
        return;
    values.targetGroups.push_back(model::GermanTargetGroup(target.child_value()));
    values.targetAmount = reading.raisingPercent(TargetRange);
}

void NuggetLoader::loadSpeedTarget(const Reading& reading, EditorValues& values) const
{
    // Only the explorer can be made faster; the file's target group is not read.
    values.targetGroups.push_back("Kundschafter");
    values.targetAmount = reading.raisingPercent(TargetRange);
}

void NuggetLoader::loadTechnology(const Reading& reading, EditorValues& values) const
{
    // The panel of the type shows the percentage; only the technology loaded below may hide it.
    // Never what the treasure shown before left behind.
    values.techHasPercentage = true;
    const pugi::xml_node tech = reading.nugget.child("tech");
    if (!tech)
        return;
    const std::string gameName = tech.child_value();
    if (std::optional<model::TechEntry> entry = techs_.findByGameName(gameName))
        values.techs.push_back(entry->germanName);

    const std::string german = values.techs.empty() ? std::string() : values.techs.front();
    const bool raising = german.find("erhöhen") != std::string::npos;
    const bool lowering = !raising && german.find("senken") != std::string::npos;
    values.techHasPercentage = raising || lowering;
    if (!values.techHasPercentage)
        return;
    // The percentage lives in the game's tech tree, one value per technology for every list.
    const std::optional<double> factor = techTreeFactor(gameName);
    if (!factor)
        return;
    const double percent = raising ? *factor * 100 - 100 : 100 - *factor * 100;
    values.techAmount = wholePercent(percent, TechRange);
}

std::shared_ptr<const xml::XmlDocument> NuggetLoader::techTreeView() const
{
    if (!techTree_)
        return nullptr;
    try {
        return techTree_->get();
    } catch (const std::exception&) {
        // Saving reads the tree itself then, and says what is wrong with it.
        return nullptr;
    }
}

std::optional<double> NuggetLoader::techTreeFactor(const std::string& tech) const
{
    if (!techTree_)
        return std::nullopt;
    const auto tree = techTree_->get();
    const pugi::xml_node element = xml::selectFirst(tree->root(), "//*[@name=$name]", {{"name", tech}});
    if (!element)
        return std::nullopt;
    const pugi::xml_node effect = element.child("Effects").child("Effect");
    const std::string amount = xml::attributeText(effect, EffectAmountAttribute);
    std::string text = amount;
    std::replace(text.begin(), text.end(), '.', ',');
    const std::optional<double> factor = model::ParseGermanNumber(text);
    if (!effect || !factor)
        throw model::ModelError("Die Technik " + inQuotes(tech) + " im Technologiebaum " +
                                inQuotes(techTree_->file().string()) + " hat keinen lesbaren Wert (" +
                                inQuotes("Effects/Effect") + ", " + inQuotes(amount) + ").");
    return factor;
}

std::optional<std::string> NuggetLoader::germanUnitName(const std::string& protoName) const
{
    std::optional<model::UnitEntry> unit = units_.findByProtoName(protoName);
    if (!unit)
        return std::nullopt;
    return unit->germanName;
}

} // namespace editing
