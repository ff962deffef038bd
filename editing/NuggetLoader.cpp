// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/NuggetLoader.h"

#include "editing/AnimatedGuardianOrigin.h"
#include "editing/ListNumbers.h"
#include "editing/UnknownValue.h"
#include "model/GermanNumber.h"
#include "model/ModelError.h"
#include "model/NameTables.h"
#include "model/NuggetListDocument.h"
#include "model/TechPercentage.h"
#include "xml/NameIndex.h"
#include "xml/Query.h"

#include <pugixml.hpp>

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
constexpr std::size_t SentenceKeyAttribute = 2;
constexpr std::size_t EffectAmountAttribute = 1;

using Range = ValueRange;

// A name-table value as the editor shows it: its German name, or the identifier marked unknown.
std::string shownIdentifier(const std::string& identifier, const std::string& german)
{
    return german.empty() ? UnknownValue::shown(identifier) : german;
}

std::string inQuotes(const std::string& text)
{
    return "»" + text + "«";
}

} // namespace

// The treasure being read, and how to name it in a message.
struct NuggetLoader::Reading {
    pugi::xml_node nugget;
    model::NuggetRow row;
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

    double fileNumber(const char* element, const std::string& text) const
    {
        const std::optional<double> number = ReadListNumber(text);
        if (!number)
            throw model::ModelError(treasure() + ": " + inQuotes(text) + " im Element " + inQuotes(element) +
                                    " ist keine Zahl.");
        return *number;
    }

    // The difficulty is written as a plain whole number; it is read as the user types numbers.
    double germanNumber(const char* element, const std::string& text) const
    {
        const std::optional<double> number = model::ParseGermanNumber(text);
        if (!number)
            throw model::ModelError(treasure() + ": " + inQuotes(text) + " im Element " + inQuotes(element) +
                                    " ist keine Zahl.");
        return *number;
    }

    // An amount that may be empty: nothing then, which the page shows as 0 would be.
    std::optional<double> amountIfWritten() const
    {
        const std::string text = requiredText("amount");
        if (text.empty())
            return std::nullopt;
        return fileNumber("amount", text);
    }

    // A factor of the file as the percentage it raises by (1.25 is 25, 0.5 is -50); nothing for
    // an empty one.
    std::optional<double> raisingPercent() const
    {
        const std::optional<double> factor = amountIfWritten();
        if (!factor)
            return std::nullopt;
        return *factor * 100 - 100;
    }
};

namespace {

// A number as its spin edit shows it; one outside the range gets a note that says so.
double shownWithNote(double value, Range range, const char* field, EditorValues& values)
{
    const double result = ShownNumber(value, range);
    if (OutsideRange(value, range)) {
        const std::string stored = model::FormatGermanNumber(value);
        values.rangeNotes.push_back(std::string(field) + " " + stored + " liegt außerhalb von " +
                                    model::FormatGermanNumber(range.minimum) + " bis " +
                                    model::FormatGermanNumber(range.maximum) + ": gezeigt wird " +
                                    model::FormatGermanNumber(result) + ", gespeichert bleibt " + stored +
                                    ", bis der Wert geändert wird.");
    }
    return result;
}

// An amount of the file as its spin edit shows it (an empty one as 0, which the range turns into
// its minimum). The file's own number is kept for the texts: they name what the treasure gives.
double shownAmount(std::optional<double> amount, Range range, const char* field, EditorValues& values,
                   std::optional<double>& fileAmount)
{
    fileAmount.reset();
    if (amount)
        fileAmount = RoundedNumber(*amount, range);
    return shownWithNote(amount.value_or(0.0), range, field, values);
}

// Percentages are shown as whole numbers.
double shownPercent(std::optional<double> percent, Range range, const char* field, EditorValues& values,
                    std::optional<double>& fileAmount)
{
    if (percent)
        percent = std::round(*percent);
    return shownAmount(percent, range, field, values, fileAmount);
}

std::string notEditableNote(const std::string& typeText)
{
    const std::string kept = " Das Programm kann ihn nicht bearbeiten; er bleibt in der Liste und im "
                             "Spiel, wie er ist.";
    if (typeText.empty())
        return "Dieser Schatz hat keinen Typ." + kept;
    return "Den Typ »" + typeText + "« dieses Schatzes kennt das Programm nicht." + kept;
}

} // namespace

std::string NuggetLoader::NotEditableNote(const std::string& typeText)
{
    return notEditableNote(typeText);
}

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
                                                     const model::NuggetRow& row,
                                                     const EditorValues& shown) const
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
                                                     const model::NuggetRow& row,
                                                     const EditorValues& shown) const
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
    loaded.typeText = xml::childText(nugget, "type");

    EditorValues& values = loaded.values;
    // The type's loaders go by the row, the saver by the treasure's own type: both must be known.
    const std::optional<model::TreasureType> ownType = model::ParseTreasureType(loaded.typeText);
    const std::string notEditable = !ownType    ? notEditableNote(loaded.typeText)
                                    : !row.type ? notEditableNote(row.typeText)
                                                : std::string();
    // A treasure that cannot be edited shows only what it holds itself, nothing of the one before.
    values = notEditable.empty() ? shown : EditorValues();
    values.notEditableNote = notEditable;
    values.type = ownType;
    values.fileAmounts = {};
    // Only a technology's loader below can give the treasure a percentage.
    values.techHasPercentage = false;
    for (auto* list : {&values.mapTypes, &values.guardians, &values.resources, &values.fixedAnimatedGuardians,
                       &values.animatedGuardians, &values.convertUnits, &values.spawnUnits, &values.techs,
                       &values.targetGroups, &values.rangeNotes})
        list->clear();

    loadNameAndDifficulty(reading, values);
    loadPicture(reading, values);
    loadMapTypes(reading, values);
    loadGuardians(reading, values);
    loadAnimatedGuardians(reading, values);
    if (!values.editable()) {
        values.type.reset();
        return loaded;
    }
    // The type-specific loaders go by the grid's type column, as the page's handlers do; the type
    // is read in any letter case ("adjustResource" in real lists).
    switch (*row.type) {
    case model::TreasureType::AdjustResource:
        loadResource(reading, values);
        break;
    case model::TreasureType::ConvertUnit:
        loaded.convertUnitCount = loadConvertUnit(reading, values);
        break;
    case model::TreasureType::SpawnUnit:
        loadSpawnUnits(reading, values);
        break;
    case model::TreasureType::AdjustHP:
        loadHitPointTarget(reading, values);
        break;
    case model::TreasureType::AdjustSpeed:
        loadSpeedTarget(reading, values);
        break;
    case model::TreasureType::GiveTech:
        loadTechnology(reading, values);
        break;
    }
    return loaded;
}

void NuggetLoader::loadNameAndDifficulty(const Reading& reading, EditorValues& values) const
{
    if (const pugi::xml_node difficulty = reading.nugget.child("difficulty"))
        values.difficulty = shownWithNote(reading.germanNumber("difficulty", difficulty.child_value()), DifficultyRange,
                                  "Schwierigkeitsstufe", values);
    if (const pugi::xml_node name = reading.nugget.child("name"))
        values.name = name.child_value();
}

// A treasure that cannot be edited may lack its model too: it is shown without a picture then.
void NuggetLoader::loadPicture(const Reading& reading, EditorValues& values) const
{
    values.pictureName =
        values.editable() ? reading.requiredText("nuggetunit") : xml::childText(reading.nugget, "nuggetunit");
    values.pictureChangeable = values.editable() && !IsFixedPictureTreasure(values.pictureName);
    values.convertUnitChangeable = !IsFixedCaptiveTreasure(values.pictureName);
}

void NuggetLoader::loadMapTypes(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node mapType : reading.nugget.children("maptype")) {
        const std::string identifier = mapType.child_value();
        values.mapTypes.push_back(shownIdentifier(identifier, model::GermanMapName(identifier)));
    }
}

void NuggetLoader::loadGuardians(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node guardian : reading.nugget.children("guardian"))
        values.guardians.push_back(shownUnitName(guardian.child_value()));
}

void NuggetLoader::loadAnimatedGuardians(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node guardian : reading.nugget.children("guardianunit")) {
        const std::string shownName = shownUnitName(xml::childText(guardian, "unit"));
        if (IsAddedAnimatedGuardian(guardian))
            values.animatedGuardians.push_back(shownName);
        else
            values.fixedAnimatedGuardians.push_back(shownName);
    }
}

void NuggetLoader::loadResource(const Reading& reading, EditorValues& values) const
{
    const pugi::xml_node resource = reading.nugget.child("resource");
    if (!resource)
        return;
    const std::string identifier = resource.child_value();
    values.resources.push_back(shownIdentifier(identifier, model::GermanResourceName(identifier)));
    values.resourceAmount = shownAmount(reading.fileNumber("amount", reading.requiredText("amount")),
                                        ResourceRange, "Menge", values, values.fileAmounts.resource);
}

std::optional<int> NuggetLoader::loadConvertUnit(const Reading& reading, EditorValues& values) const
{
    const auto convertUnits = reading.nugget.children("convertunit");
    const int count = static_cast<int>(std::distance(convertUnits.begin(), convertUnits.end()));
    // Only the first unit is shown; saving writes the chosen unit into all of them.
    const pugi::xml_node first = reading.required(reading.nugget, "convertunit");
    values.convertUnits.push_back(shownUnitName(reading.required(first, "unit").child_value()));
    return count;
}

void NuggetLoader::loadSpawnUnits(const Reading& reading, EditorValues& values) const
{
    for (pugi::xml_node unitType : reading.nugget.children("unittype"))
        values.spawnUnits.push_back(shownUnitName(unitType.child_value()));
    values.spawnAmount =
        shownAmount(reading.amountIfWritten(), SpawnRange, "Anzahl", values, values.fileAmounts.spawn);
}

void NuggetLoader::loadHitPointTarget(const Reading& reading, EditorValues& values) const
{
    const pugi::xml_node target = reading.nugget.child("targettype");
    if (!target)
        return;
    const std::string identifier = target.child_value();
    values.targetGroups.push_back(shownIdentifier(identifier, model::GermanTargetGroup(identifier)));
    values.targetAmount =
        shownPercent(reading.raisingPercent(), TargetRange, "Prozentwert", values, values.fileAmounts.target);
}

void NuggetLoader::loadSpeedTarget(const Reading& reading, EditorValues& values) const
{
    // Only the explorer can be made faster; the file's target group is not read.
    values.targetGroups.push_back("Kundschafter");
    values.targetAmount =
        shownPercent(reading.raisingPercent(), TargetRange, "Prozentwert", values, values.fileAmounts.target);
}

void NuggetLoader::loadTechnology(const Reading& reading, EditorValues& values) const
{
    // The panel of the type shows the percentage; only the technology loaded below may hide it.
    values.techHasPercentage = true;
    const pugi::xml_node tech = reading.nugget.child("tech");
    if (!tech)
        return;
    const std::string gameName = tech.child_value();
    const std::optional<model::TechEntry> entry = techs_.findByGameName(gameName);
    values.techs.push_back(entry ? entry->germanName : UnknownValue::shown(gameName));

    const std::optional<model::TechPercentage> percentage =
        model::TechPercentage::of(entry ? entry->germanName : std::string());
    values.techHasPercentage = percentage.has_value();
    if (!percentage)
        return;
    // The percentage lives in the game's tech tree, one value per technology for every list.
    const std::optional<double> factor = techTreeFactor(entry->gameName);
    if (!factor)
        return;
    values.techAmount =
        shownPercent(percentage->percent(*factor), TechRange, "Prozentwert", values, values.fileAmounts.tech);
}

TechTreeView NuggetLoader::techTreeView() const
{
    if (!techTree_)
        return {};
    try {
        const auto tree = techTree_->get();
        return {tree, namesOf(tree)};
    } catch (const std::exception&) {
        // Saving reads the tree itself then, and says what is wrong with it.
        return {};
    }
}

// Indexed once per version of the tree read, not searched whole for every treasure.
std::shared_ptr<const xml::NameIndex> NuggetLoader::namesOf(const std::shared_ptr<const xml::XmlDocument>& tree) const
{
    if (techNamesOf_ != tree) {
        techNames_ = std::make_shared<const xml::NameIndex>(tree->root());
        techNamesOf_ = tree;
    }
    return techNames_;
}

std::optional<double> NuggetLoader::techTreeFactor(const std::string& tech) const
{
    if (!techTree_)
        return std::nullopt;
    const pugi::xml_node element = namesOf(techTree_->get())->find(tech);
    if (!element)
        return std::nullopt;
    const pugi::xml_node effect = element.child("Effects").child("Effect");
    const std::string amount = xml::attributeText(effect, EffectAmountAttribute);
    const std::optional<double> factor = ReadListNumber(amount);
    if (!effect || !factor)
        throw model::ModelError("Die Technik " + inQuotes(tech) + " im Technologiebaum " +
                                inQuotes(techTree_->file().string()) + " hat keinen lesbaren Wert (" +
                                inQuotes("Effects/Effect") + ", " + inQuotes(amount) + ").");
    return factor;
}

std::string NuggetLoader::shownUnitName(const std::string& protoName) const
{
    std::optional<model::UnitEntry> unit = units_.findByProtoName(protoName);
    return unit ? unit->germanName : UnknownValue::shown(protoName);
}

} // namespace editing
