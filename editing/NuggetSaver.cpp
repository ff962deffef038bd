#include "editing/NuggetSaver.h"

#include "model/GermanNumber.h"
#include "model/InfoTextType.h"
#include "model/ModelError.h"
#include "model/NameCheck.h"
#include "model/NameTables.h"
#include "model/StringId.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "xml/Query.h"

#include <array>

namespace editing {

namespace {

constexpr std::size_t SentenceKeyAttribute = 2;
constexpr std::size_t SavedAttribute = 3;
constexpr std::size_t OrgAttribute = 0;

// An added animated guardian that the catalogue binds to "bone_nugget" goes to one of the six
// numbered bones of the treasure model.
const std::string GenericNuggetBone = "bone_nugget";
constexpr std::array<char, 6> BoneLetters{'A', 'B', 'C', 'D', 'E', 'F'};

std::string quoted(const std::string& text)
{
    return "„" + text + "“";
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

// The list is written compact, where an element without text comes out as "<a/>" at every save;
// an empty text node would write "<a></a>" once and "<a/>" ever after. So no empty text node.
void setListText(pugi::xml_node element, const std::string& text)
{
    if (text.empty())
        xml::removeText(element);
    else
        xml::setText(element, text);
}

void setRequiredText(pugi::xml_node nugget, const char* name, const std::string& text)
{
    setListText(requiredChild(nugget, name), text);
}

// Every element of that name removed, then one per text appended after all other children, each
// a copy of the first one that stood there (a fresh element when there was none).
void rewriteRepeated(pugi::xml_node nugget, const char* name, const std::vector<std::string>& texts)
{
    pugi::xml_document holder;
    const pugi::xml_node existing = nugget.child(name);
    const pugi::xml_node prototype = existing ? holder.append_copy(existing) : holder.append_child(name);
    while (pugi::xml_node old = nugget.child(name))
        nugget.remove_child(old);
    for (const std::string& text : texts)
        setListText(nugget.append_copy(prototype), text);
}

// (p + 100) / 100 raises by p percent, (100 - p) / 100 lowers by it.
double raisingFactor(double percent)
{
    return (percent + 100) / 100;
}

double loweringFactor(double percent)
{
    return (100 - percent) / 100;
}

// The type panel shows a type's controls for its name in any letter case.
bool isType(const std::string& type, std::string_view name)
{
    return platform::equalsIgnoringAsciiCase(type, name);
}

const std::string* first(const std::vector<std::string>& entries)
{
    return entries.empty() ? nullptr : &entries.front();
}

} // namespace

NuggetSaver::NuggetSaver(const model::EditionProfile& profile, const std::filesystem::path& listFile,
                         model::RandomSource& random, model::FileActions actions)
    : random_(random), actions_(actions), update_(profile, listFile, actions),
      techTree_(profile.TechTreePath), units_(profile.UnitsPath), animGuardians_(profile.AnimGuardiansPath),
      techs_(profile.TechNuggetsPath), ownStringThreshold_(profile.OwnStringThreshold)
{
}

SaveOutcome NuggetSaver::SaveEditedNugget(const SaveRequest& request)
{
    const pugi::xml_node nugget = update_.list().findByEntryId(request.entryId);
    if (!nugget)
        throw model::ModelError("Der Schatz mit der Kennung " + quoted(request.entryId) +
                                " steht nicht in der Liste; er wird nicht gespeichert.");
    const EditorValues& values = request.values;
    SaveOutcome outcome{false, values.name};
    if (trimmed(outcome.name).empty())
        outcome.name = xml::childText(nugget, "name");
    // Checked before anything changes: a refused name writes no file, not even the texts.
    if (!model::IsAllowedName(outcome.name))
        return outcome;

    broken_ = true;
    writeStrings(nugget, values);
    if (model::InfoTextTypeFromName(request.gridType) &&
        model::InfoTextTypeName(*model::InfoTextTypeFromName(request.gridType)) == request.gridType)
        xml::setAttributeAt(nugget, SentenceKeyAttribute, request.sentenceKey);
    writeCommonValues(nugget, outcome.name, values);
    writeGuardians(nugget, values);
    writeAnimatedGuardians(nugget, values);
    if (isType(values.type, "AdjustResource"))
        writeResource(nugget, values);
    writeTargetAmount(nugget, values);
    if (isType(values.type, "ConvertUnit"))
        writeConvertUnit(nugget, values);
    if (isType(values.type, "SpawnUnit"))
        writeSpawnUnits(nugget, values);
    if (isType(values.type, "GiveTech"))
        writeTechnology(nugget, values);
    xml::setAttributeAt(nugget, SavedAttribute, "true");

    broken_ = false;
    ++savedCount_;
    outcome.saved = true;
    return outcome;
}

// A treasure that was never saved still points to the game's own texts: it gets a pair of its
// own. Later saves rewrite that pair. A technology treasure keeps an empty sentence key after its
// saves; it is recognised by its own pair, which is rewritten too instead of being left behind in
// the game's table with nothing pointing to it. A treasure of a hand-edited or foreign list whose
// ids are the game's own or name no string gets a fresh pair as well: the game's strings are
// never rewritten.
void NuggetSaver::writeStrings(pugi::xml_node nugget, const EditorValues& values)
{
    model::StringTable& table = update_.table();
    const bool neverSaved = xml::attributeText(nugget, SentenceKeyAttribute).empty() &&
                            xml::attributeText(nugget, SavedAttribute) != "true";
    if (neverSaved || !holdsOwnStrings(nugget))
        table.AllocateNuggetStrings(nugget, values.rolloverText, values.applyText);
    else
        table.UpdateNuggetStrings(xml::childText(nugget, "rolloverstringid"),
                                  xml::childText(nugget, "applystringid"), values.rolloverText,
                                  values.applyText);
}

// Both string ids are the program's own and name strings of the table.
bool NuggetSaver::holdsOwnStrings(pugi::xml_node nugget)
{
    const model::StringTable& table = update_.table();
    for (const char* element : {"rolloverstringid", "applystringid"}) {
        const std::optional<long long> id = model::StringId::parse(xml::childText(nugget, element));
        if (!id || *id <= ownStringThreshold_ || !table.text(*id))
            return false;
    }
    return true;
}

void NuggetSaver::writeCommonValues(pugi::xml_node nugget, const std::string& name,
                                    const EditorValues& values)
{
    setRequiredText(nugget, "name", name);
    setRequiredText(nugget, "nuggetunit", values.pictureName);
    setRequiredText(nugget, "difficulty", model::FormatFileNumber(values.difficulty));

    std::vector<std::string> mapTypes;
    for (const std::string& germanName : values.mapTypes) {
        // A map that the name table does not know was shown by its identifier: it goes back as it was.
        const std::string identifier = model::MapIdentifier(germanName);
        mapTypes.push_back(identifier.empty() ? germanName : identifier);
    }
    rewriteRepeated(nugget, "maptype", mapTypes);
}

void NuggetSaver::writeGuardians(pugi::xml_node nugget, const EditorValues& values)
{
    rewriteRepeated(nugget, "guardian", protoNames(values.guardians));
}

// The guardians of the treasure model (org "true") stay where they are; the added ones are
// built anew from the animated-guardian catalogue.
void NuggetSaver::writeAnimatedGuardians(pugi::xml_node nugget, const EditorValues& values)
{
    std::vector<pugi::xml_node> added;
    for (pugi::xml_node guardian : nugget.children("guardianunit"))
        if (xml::attributeText(guardian, OrgAttribute) == "false")
            added.push_back(guardian);
    for (pugi::xml_node guardian : added)
        nugget.remove_child(guardian);

    for (const std::string& germanName : values.animatedGuardians) {
        const std::optional<model::AnimGuardian> entry = animGuardians_.findByGermanName(germanName);
        if (!entry)
            continue;
        pugi::xml_node guardian = nugget.append_child("guardianunit");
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

// A resource or target group that the name table does not know (it was shown empty) leaves the
// stored identifier as it is instead of blanking it.
void NuggetSaver::writeResource(pugi::xml_node nugget, const EditorValues& values)
{
    if (const std::string* resource = first(values.resources)) {
        const std::string identifier = model::ResourceIdentifier(*resource);
        if (!identifier.empty())
            setRequiredText(nugget, "resource", identifier);
    }
    setRequiredText(nugget, "amount", model::FormatFileNumber(values.resourceAmount));
}

// Goes by the treasure's own type text; an AdjustSpeed treasure keeps its target (the scout).
void NuggetSaver::writeTargetAmount(pugi::xml_node nugget, const EditorValues& values)
{
    const std::string type = xml::childText(nugget, "type");
    if (type != "AdjustHP" && type != "AdjustSpeed")
        return;
    if (type == "AdjustHP") {
        if (const std::string* group = first(values.targetGroups)) {
            const std::string identifier = model::TargetAbstractType(*group);
            if (!identifier.empty())
                setRequiredText(nugget, "targettype", identifier);
        }
    }
    setRequiredText(nugget, "amount", model::FormatFileNumber(raisingFactor(values.targetAmount)));
}

void NuggetSaver::writeConvertUnit(pugi::xml_node nugget, const EditorValues& values)
{
    const std::string* unit = first(values.convertUnits);
    if (!unit)
        return;
    const std::optional<model::UnitEntry> entry = units_.findByGermanName(*unit);
    if (!entry)
        return;
    for (pugi::xml_node convert : nugget.children("convertunit"))
        setRequiredText(convert, "unit", entry->protoName);
}

void NuggetSaver::writeSpawnUnits(pugi::xml_node nugget, const EditorValues& values)
{
    rewriteRepeated(nugget, "unittype", protoNames(values.spawnUnits));
    setRequiredText(nugget, "amount", model::FormatFileNumber(values.spawnAmount));
}

// The percentage belongs to the technology, not to the treasure: it goes into the game's tech
// tree, for every treasure of every list that grants it.
void NuggetSaver::writeTechnology(pugi::xml_node nugget, const EditorValues& values)
{
    const std::string* germanName = first(values.techs);
    if (!germanName)
        return;
    const std::optional<model::TechEntry> tech = techs_.findByGermanName(*germanName);
    if (!tech)
        return;
    setRequiredText(nugget, "tech", tech->gameName);
    if (germanName->find("erhöhen") != std::string::npos)
        techTree_.setFactor(tech->gameName, raisingFactor(values.techAmount));
    else if (germanName->find("senken") != std::string::npos)
        techTree_.setFactor(tech->gameName, loweringFactor(values.techAmount));
}

// The proto names of the units of those German names; a name the catalogue lacks is left out.
std::vector<std::string> NuggetSaver::protoNames(const std::vector<std::string>& germanNames) const
{
    std::vector<std::string> result;
    for (const std::string& germanName : germanNames)
        if (const std::optional<model::UnitEntry> unit = units_.findByGermanName(germanName))
            result.push_back(unit->protoName);
    return result;
}

void NuggetSaver::commit()
{
    if (savedCount_ == 0 || broken_)
        return;
    // Everything is serialised before the first file is written.
    const bool writeTree = techTree_.changed();
    std::string treeBytes;
    try {
        if (writeTree) {
            platform::ensureReplaceable(techTree_.file());
            treeBytes = techTree_.serialize();
        }
    } catch (const std::exception& failure) {
        throw model::ModelError("Die Änderungen können nicht gespeichert werden; nichts wurde geändert. " +
                                std::string(failure.what()));
    }
    update_.prepare();
    if (writeTree) {
        try {
            actions_.write(techTree_.file(), treeBytes);
        } catch (const std::exception& failure) {
            throw model::ModelError(
                "Der Technologiebaum des Spiels kann nicht geschrieben werden; nichts wurde "
                "geändert. " +
                std::string(failure.what()));
        }
    }
    try {
        update_.commit();
    } catch (const std::exception& failure) {
        if (writeTree)
            restoreTechTree(failure.what());
        throw model::ModelError(failure.what());
    }
}

void NuggetSaver::restoreTechTree(const std::string& failure)
{
    try {
        actions_.write(techTree_.file(), techTree_.originalBytes());
    } catch (const std::exception& restoreFailure) {
        throw model::ModelError(failure +
                                " Der bereits geänderte Technologiebaum des Spiels konnte nicht "
                                "zurückgesetzt werden. " +
                                restoreFailure.what());
    }
}

} // namespace editing
