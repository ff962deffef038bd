// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/NuggetSaver.h"

#include "editing/AnimatedGuardianOrigin.h"
#include "editing/ListNumbers.h"
#include "editing/UnknownValue.h"
#include "model/CommitRun.h"
#include "model/GermanNumber.h"
#include "model/ModelError.h"
#include "model/NameCheck.h"
#include "model/NameTables.h"
#include "model/RunningGame.h"
#include "model/StringId.h"
#include "model/TechPercentage.h"
#include "model/TreasureType.h"
#include "platform/AsciiCase.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "xml/Query.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <functional>

namespace editing {

namespace {

constexpr std::size_t SentenceKeyAttribute = 2;
constexpr std::size_t SavedAttribute = 3;

// An added animated guardian that the catalogue binds to "bone_nugget" goes to one of the six
// numbered bones of the treasure model.
const std::string GenericNuggetBone = "bone_nugget";
constexpr std::array<char, 6> BoneLetters{'A', 'B', 'C', 'D', 'E', 'F'};

std::string quoted(const std::string& text)
{
    return "»" + text + "«";
}

// Without the spaces and control characters at both ends.
std::string trimmed(const std::string& text)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// An element that every treasure of its type has; the save refuses a treasure that lacks one
// rather than write a half-formed treasure.
pugi::xml_node requiredChild(pugi::xml_node nugget, const char* name)
{
    const pugi::xml_node child = nugget.child(name);
    if (!child)
        throw model::ModelError("Dem Schatz " + quoted(xml::childText(nugget, "name")) +
                                " fehlt das Element " + quoted(name) + "; er wird nicht gespeichert.");
    return child;
}

// An emptied element holds no text node at all: an empty one would be a change of its own to a
// list read back, where an element without text has none.
void setListText(pugi::xml_node element, const std::string& text)
{
    if (text.empty())
        xml::removeText(element);
    else
        xml::setText(element, text);
}

// Only a text that differs is written: an element the save leaves alone keeps its text node as
// it was.
void setRequiredText(pugi::xml_node nugget, const char* name, const std::string& text)
{
    const pugi::xml_node child = requiredChild(nugget, name);
    if (child.child_value() != text)
        setListText(child, text);
}

// An identifier as the file spells it when the file holds it in another letter case: the game
// reads both, and a value the player did not change keeps its spelling ("newEngland", "food").
std::string spelledAsBefore(const std::string& identifier, const std::vector<std::string>& before)
{
    for (const std::string& old : before)
        if (platform::equalsIgnoringAsciiCase(old, identifier))
            return old;
    return identifier;
}

std::vector<std::string> textsOf(pugi::xml_node nugget, const char* name)
{
    std::vector<std::string> texts;
    for (pugi::xml_node element : nugget.children(name))
        texts.push_back(element.child_value());
    return texts;
}

// The elements of that name get the texts in order, where they stand: the first ones keep their
// places, further texts go behind the last of them (at the end when there was none, as a copy of
// the first that stood there or a fresh element), and elements beyond the texts go.
void rewriteRepeated(pugi::xml_node nugget, const char* name, std::vector<std::string> texts)
{
    const std::vector<std::string> before = textsOf(nugget, name);
    for (std::string& text : texts)
        text = spelledAsBefore(text, before);

    std::vector<pugi::xml_node> existing;
    for (pugi::xml_node element : nugget.children(name))
        existing.push_back(element);
    pugi::xml_document holder;
    const pugi::xml_node prototype = existing.empty() ? holder.append_child(name) : holder.append_copy(existing.front());

    std::size_t index = 0;
    for (; index < texts.size() && index < existing.size(); ++index)
        if (existing[index].child_value() != texts[index])
            setListText(existing[index], texts[index]);
    pugi::xml_node last = existing.empty() ? pugi::xml_node() : existing.back();
    for (; index < texts.size(); ++index) {
        last = last ? nugget.insert_copy_after(prototype, last) : nugget.append_copy(prototype);
        setListText(last, texts[index]);
    }
    for (std::size_t extra = texts.size(); extra < existing.size(); ++extra)
        nugget.remove_child(existing[extra]);
}

// A number of the page goes into the file (as `fileValue`) unless it is what the file's text
// shows: then the text stays as it was, also where it lies outside the range and the page shows
// the range's end. An empty text shows as 0 would.
void writeNumber(pugi::xml_node nugget, const char* name, double pageValue, double fileValue,
                 const std::function<double(double)>& shownOf)
{
    const pugi::xml_node element = requiredChild(nugget, name);
    const std::string text = element.child_value();
    const std::optional<double> stored = text.empty() ? std::optional<double>(0.0) : ReadListNumber(text);
    if (stored && shownOf(*stored) == pageValue)
        return;
    setListText(element, model::FormatFileNumber(fileValue));
}

const std::string* first(const std::vector<std::string>& entries)
{
    return entries.empty() ? nullptr : &entries.front();
}

// The identifier of a value of the page: a value unknown to the program is its own identifier;
// a known name goes through the table; empty when the table does not hold it.
std::string identifierOf(const std::string& entry, std::string (*identifierFor)(const std::string&))
{
    if (std::optional<std::string> unknown = UnknownValue::identifierOf(entry))
        return *unknown;
    return identifierFor(entry);
}

} // namespace

// The treasure element being written and its type, read from its own type element in any letter
// case.
struct NuggetSaver::Nugget {
    pugi::xml_node node;
    std::optional<model::TreasureType> type;
};

NuggetSaver::NuggetSaver(const model::EditionProfile& profile, const std::filesystem::path& listFile,
                         model::RandomSource& random, model::KeptStringTable* kept,
                         model::KeptListDocument* keptList)
    : random_(random), journal_(profile.CommitJournalPath), update_(profile, listFile, kept, keptList),
      techTree_(profile.TechTreePath), units_(profile.UnitsPath), animGuardians_(profile.AnimGuardiansPath),
      techs_(profile.TechNuggetsPath)
{
}

NuggetSaver::Nugget NuggetSaver::treasureOf(const std::string& entryId)
{
    const pugi::xml_node node = update_.list().findByEntryId(entryId);
    if (!node)
        throw model::ModelError("Der Schatz mit der Kennung " + quoted(entryId) +
                                " steht nicht in der Liste; er wird nicht gespeichert.");
    return {node, model::ParseTreasureType(xml::childText(node, "type"))};
}

// The sentence key of the texts just written, and the mark that the treasure was saved.
void NuggetSaver::markSaved(const Nugget& nugget, const SaveRequest& request)
{
    if (request.gridType)
        xml::setAttributeAt(nugget.node, SentenceKeyAttribute, request.sentenceKey);
    xml::setAttributeAt(nugget.node, SavedAttribute, "true");
    ++savedCount_;
}

SaveOutcome NuggetSaver::SaveEditedNugget(const SaveRequest& request)
{
    const Nugget nugget = treasureOf(request.entryId);
    const pugi::xml_node node = nugget.node;
    // A treasure without a type of the six stays as the file has it, whoever asks.
    if (!nugget.type || !request.gridType || !request.values.editable())
        throw model::ModelError("Der Schatz " + quoted(xml::childText(node, "name")) +
                                " hat keinen Typ, den das Programm kennt; er wird nicht gespeichert "
                                "und bleibt, wie er ist.");
    const EditorValues& values = request.values;
    SaveOutcome outcome{false, values.name};
    const std::string storedName = xml::childText(node, "name");
    if (trimmed(outcome.name).empty())
        outcome.name = storedName;
    // Checked before anything changes: a refused name writes no file, not even the texts. The
    // check is for names typed here; a list brought in keeps the names it came with ("Give1.25Speed").
    if (outcome.name != storedName && !model::IsAllowedName(outcome.name))
        return outcome;

    broken_ = true;
    writeStrings(nugget, values);
    writeCommonValues(nugget, outcome.name, values);
    writeGuardians(nugget, values);
    writeAnimatedGuardians(nugget, values);
    switch (*nugget.type) {
    case model::TreasureType::AdjustResource:
        writeResource(nugget, values);
        break;
    case model::TreasureType::AdjustHP:
    case model::TreasureType::AdjustSpeed:
        writeTargetAmount(nugget, values);
        break;
    case model::TreasureType::ConvertUnit:
        writeConvertUnit(nugget, values);
        break;
    case model::TreasureType::SpawnUnit:
        writeSpawnUnits(nugget, values);
        break;
    case model::TreasureType::GiveTech:
        writeTechnology(nugget, values);
        break;
    }
    markSaved(nugget, request);
    broken_ = false;
    outcome.saved = true;
    return outcome;
}

bool NuggetSaver::ownsTexts(const std::string& entryId)
{
    const pugi::xml_node node = update_.list().findByEntryId(entryId);
    return node && update_.ownPair(node).has_value();
}

void NuggetSaver::GiveOwnTexts(const SaveRequest& request)
{
    const Nugget nugget = treasureOf(request.entryId);
    broken_ = true;
    writeStrings(nugget, request.values);
    markSaved(nugget, request);
    broken_ = false;
}

// A treasure whose two strings are recorded as its own gets their texts rewritten. Any other
// treasure (one copied from the standard treasures, brought in, copied by hand from another
// list, or naming strings that are gone) gets a fresh pair of its own: a string the program did
// not make for this very treasure is the game's, a mod's or another treasure's, and stays.
void NuggetSaver::writeStrings(const Nugget& nugget, const EditorValues& values)
{
    const std::optional<model::StringPair> own = ownPairInTable(nugget);
    if (own)
        update_.table().UpdateNuggetStrings(*own, values.rolloverText, values.applyText);
    else
        update_.allocateNuggetStrings(nugget.node, values.rolloverText, values.applyText);
}

// The treasure's own pair where the table still holds both strings.
std::optional<model::StringPair> NuggetSaver::ownPairInTable(const Nugget& nugget)
{
    const std::optional<model::StringPair> own = update_.ownPair(nugget.node);
    if (!own)
        return std::nullopt;
    const model::StringTable& table = update_.table();
    if (!table.text(own->rolloverId) || !table.text(own->applyId))
        return std::nullopt;
    return own;
}

void NuggetSaver::writeCommonValues(const Nugget& nugget, const std::string& name, const EditorValues& values)
{
    setRequiredText(nugget.node, "name", name);
    setRequiredText(nugget.node, "nuggetunit", values.pictureName);
    // The difficulty is read as the player types numbers (no decimal point to swap). A treasure
    // without one (a scenario's) stays without: the page showed the one before it.
    if (const pugi::xml_node difficulty = nugget.node.child("difficulty")) {
        const std::optional<double> stored = model::ParseGermanNumber(difficulty.child_value());
        if (!stored || ShownNumber(*stored, DifficultyRange) != values.difficulty)
            setListText(difficulty, model::FormatFileNumber(values.difficulty));
    }

    std::vector<std::string> mapTypes;
    for (const std::string& entry : values.mapTypes) {
        // An entry that is neither a known map nor marked unknown stands as the file wrote it.
        const std::string identifier = identifierOf(entry, model::MapIdentifier);
        mapTypes.push_back(identifier.empty() ? entry : identifier);
    }
    rewriteRepeated(nugget.node, "maptype", mapTypes);
}

void NuggetSaver::writeGuardians(const Nugget& nugget, const EditorValues& values)
{
    rewriteRepeated(nugget.node, "guardian", protoNames(values.guardians));
}

// The guardians of the treasure model (org "true", or no org as in the game's own lists) stay
// where they are, as they are. An added guardian (org "false") the page still shows keeps its
// element as it stands, animations and bone included; the others go, and new ones are built from
// the animated-guardian catalogue. An element that lacks its animations (the catalogues'
// shorthand for an added guardian) is built anew, so that the game gets the full form.
void NuggetSaver::writeAnimatedGuardians(const Nugget& nugget, const EditorValues& values)
{
    pugi::xml_node node = nugget.node;
    std::vector<pugi::xml_node> added;
    for (pugi::xml_node guardian : node.children("guardianunit"))
        if (IsAddedAnimatedGuardian(guardian))
            added.push_back(guardian);

    std::vector<const std::string*> toBuild;
    for (const std::string& shownName : values.animatedGuardians) {
        const auto match = std::find_if(added.begin(), added.end(), [&](pugi::xml_node guardian) {
            return guardian.child("idleanim") && guardian.child("exitanim") &&
                   shownUnitName(xml::childText(guardian, "unit")) == shownName;
        });
        if (match == added.end()) {
            toBuild.push_back(&shownName);
            continue;
        }
        added.erase(match);
    }
    for (pugi::xml_node guardian : added)
        node.remove_child(guardian);

    for (const std::string* germanName : toBuild) {
        const std::optional<model::AnimGuardian> entry = animGuardians_.findByGermanName(*germanName);
        if (!entry)
            continue;
        pugi::xml_node guardian = node.append_child("guardianunit");
        guardian.append_attribute("org").set_value("false");
        setListText(guardian.append_child("unit"), entry->protoName);
        setListText(guardian.append_child("idleanim"), entry->idle);
        setListText(guardian.append_child("exitanim"), entry->exit);
        setListText(guardian.append_child("attachdummy"), attachPoint(entry->attach));
    }
}

std::string NuggetSaver::attachPoint(const std::string& catalogueAttach)
{
    if (catalogueAttach != GenericNuggetBone)
        return catalogueAttach;
    return GenericNuggetBone + BoneLetters[static_cast<std::size_t>(random_.NextIndex(BoneLetters.size()))];
}

// A resource or target group that the name table does not know leaves the stored identifier as
// it is instead of blanking it.
void NuggetSaver::writeResource(const Nugget& nugget, const EditorValues& values)
{
    if (const std::string* resource = first(values.resources)) {
        const std::string identifier = identifierOf(*resource, model::ResourceIdentifier);
        if (!identifier.empty())
            setRequiredText(nugget.node, "resource",
                            spelledAsBefore(identifier, textsOf(nugget.node, "resource")));
    }
    writeNumber(nugget.node, "amount", values.resourceAmount, values.resourceAmount,
                [](double value) { return ShownNumber(value, ResourceRange); });
}

// Goes by the treasure's own type; an AdjustSpeed treasure keeps its target (the scout).
void NuggetSaver::writeTargetAmount(const Nugget& nugget, const EditorValues& values)
{
    if (nugget.type == model::TreasureType::AdjustHP) {
        if (const std::string* group = first(values.targetGroups)) {
            const std::string identifier = identifierOf(*group, model::TargetAbstractType);
            if (!identifier.empty())
                setRequiredText(nugget.node, "targettype",
                                spelledAsBefore(identifier, textsOf(nugget.node, "targettype")));
        }
    }
    // The file holds the factor, the page the percentage it raises by.
    writeNumber(nugget.node, "amount", values.targetAmount, (values.targetAmount + 100) / 100,
                [](double factor) { return ShownPercent(factor * 100 - 100, TargetRange); });
}

// The chosen unit goes into every convertunit; a unit that is the first one's already (in any
// letter case) changes nothing, so that further units of another kind stay as they are.
void NuggetSaver::writeConvertUnit(const Nugget& nugget, const EditorValues& values)
{
    const std::string* unit = first(values.convertUnits);
    if (!unit)
        return;
    const std::vector<std::string> names = protoNames({*unit});
    if (names.empty())
        return;
    const std::string firstUnit = xml::childText(nugget.node.child("convertunit"), "unit");
    if (platform::equalsIgnoringAsciiCase(firstUnit, names.front()))
        return;
    for (pugi::xml_node convert : nugget.node.children("convertunit"))
        setRequiredText(convert, "unit", names.front());
}

void NuggetSaver::writeSpawnUnits(const Nugget& nugget, const EditorValues& values)
{
    rewriteRepeated(nugget.node, "unittype", protoNames(values.spawnUnits));
    writeNumber(nugget.node, "amount", values.spawnAmount, values.spawnAmount,
                [](double value) { return ShownNumber(value, SpawnRange); });
}

// The percentage belongs to the technology, not to the treasure: it goes into the game's tech
// tree, for every treasure of every list that grants it.
void NuggetSaver::writeTechnology(const Nugget& nugget, const EditorValues& values)
{
    const std::string* germanName = first(values.techs);
    if (!germanName)
        return;
    const std::optional<model::TechEntry> tech = techs_.findByGermanName(*germanName);
    if (!tech)
        return;
    setRequiredText(nugget.node, "tech", spelledAsBefore(tech->gameName, textsOf(nugget.node, "tech")));
    const std::optional<model::TechPercentage> percentage = model::TechPercentage::of(*germanName);
    if (!percentage)
        return;
    // A factor the page shows as it was loaded stays as the tree has it, also one outside the
    // range or between whole percentages.
    const std::optional<double> now = techTree_.currentFactor(tech->gameName);
    if (now && ShownPercent(percentage->percent(*now), TechRange) == values.techAmount)
        return;
    techTree_.setFactor(tech->gameName, percentage->factor(values.techAmount));
}

std::vector<std::string> NuggetSaver::protoNames(const std::vector<std::string>& shownNames) const
{
    std::vector<std::string> result;
    for (const std::string& shownName : shownNames) {
        if (std::optional<std::string> unknown = UnknownValue::identifierOf(shownName))
            result.push_back(*unknown);
        else if (const std::optional<model::UnitEntry> unit = units_.findByGermanName(shownName))
            result.push_back(unit->protoName);
    }
    return result;
}

std::string NuggetSaver::shownUnitName(const std::string& protoName) const
{
    const std::optional<model::UnitEntry> unit = units_.findByProtoName(protoName);
    return unit ? unit->germanName : UnknownValue::shown(protoName);
}

void NuggetSaver::commit()
{
    if (savedCount_ == 0 || broken_)
        return;
    platform::FileCommit commit(journal_);
    if (techTree_.changed()) {
        model::refuseWhileGameRuns(update_.profile().isProcessRunning);
        commit.replace(techTree_.file(), techTree_.serialize(), techTree_.originalBytes(),
                       "Der Technologiebaum des Spiels kann nicht geschrieben werden.");
    }
    update_.addTo(commit);
    model::runCommit(commit, update_.listFile());
    update_.committed(commit);
}

} // namespace editing
