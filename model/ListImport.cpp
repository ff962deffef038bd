// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListImport.h"

#include "model/CommitRun.h"
#include "model/ModelError.h"
#include "model/NewListFile.h"
#include "model/NuggetListDocument.h"
#include "platform/FileCommit.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <array>
#include <set>

namespace model {

namespace {

// The attributes that the program reads by position, in their order, with the values of a
// treasure just copied into a list.
struct KeptAttribute {
    const char* name;
    const char* copiedValue;
};
// Each index is the position the attribute must hold, and it is what attributeAt and
// setAttributeAt are given below. copiedValue is the value a missing attribute is created with.
constexpr std::array<KeptAttribute, 4> KeptAttributes{{
    {"org", "false"},
    {"id", ""},
    {"str", ""},
    {"sec", "false"},
}};
constexpr std::size_t EntryIdAttribute = 1;
constexpr std::size_t SentenceKeyAttribute = 2;
constexpr std::size_t SavedAttribute = 3;

// The four attributes stand first and in their order; a treasure of the game's own list has none,
// and one that has other attributes keeps them behind.
bool ensureKeptAttributes(pugi::xml_node nugget)
{
    bool changed = false;
    for (std::size_t index = 0; index < KeptAttributes.size(); ++index) {
        const KeptAttribute& kept = KeptAttributes[index];
        const pugi::xml_attribute atPlace = xml::attributeAt(nugget, index);
        if (atPlace && std::string_view(atPlace.name()) == kept.name)
            continue;
        pugi::xml_attribute elsewhere = nugget.attribute(kept.name);
        const std::string value = elsewhere ? elsewhere.value() : kept.copiedValue;
        if (elsewhere)
            nugget.remove_attribute(elsewhere);
        // Looked up again after the removal, which can shift positions. Example with (sec, org):
        // index 0 moves org before sec; index 1 inserts id before sec; index 2 inserts str before
        // sec; index 3 finds sec in place. The result is (org, id, str, sec).
        const pugi::xml_attribute before = xml::attributeAt(nugget, index);
        pugi::xml_attribute added =
            before ? nugget.insert_attribute_before(kept.name, before) : nugget.append_attribute(kept.name);
        added.set_value(value.c_str());
        changed = true;
    }
    return changed;
}

// Every treasure gets an id where it has none or shares one; true when anything changed.
bool giveEntryIds(const std::vector<pugi::xml_node>& nuggets, EntryIdSource& ids)
{
    bool changed = false;
    std::set<std::string> taken;
    for (pugi::xml_node nugget : nuggets) {
        // The call stands to the left of ||, so every treasure gets its attributes even once
        // changed is true.
        changed = ensureKeptAttributes(nugget) || changed;
        // All ids, the empty one and duplicates included, are gathered before any new id is made,
        // so NewEntryId is told every id already in the list.
        taken.insert(xml::attributeText(nugget, EntryIdAttribute));
    }
    std::set<std::string> seen;
    for (pugi::xml_node nugget : nuggets) {
        const std::string id = xml::attributeText(nugget, EntryIdAttribute);
        // The first holder of an id keeps it; an empty id or a repeat gets a fresh one. With ids
        // "a", "a", "" the first "a" stays and the other two are renewed.
        if (!id.empty() && seen.insert(id).second)
            continue;
        const std::string fresh = ids.NewEntryId(taken);
        // Recorded at once, so no later treasure receives the same fresh id.
        taken.insert(fresh);
        seen.insert(fresh);
        xml::setAttributeAt(nugget, EntryIdAttribute, fresh);
        changed = true;
    }
    return changed;
}

} // namespace

std::optional<Edition> ListImport::EditionOfForm(const std::filesystem::path& file)
{
    try {
        const xml::XmlDocument document = xml::XmlDocument::load(file, xml::Layout::Compact);
        // Only the AD root tells the edition; any other root, or a file that fails to load, yields
        // nothing.
        if (std::string_view(document.root().name()) == NuggetListDocument::RootElementName(Edition::AD))
            return Edition::AD;
    } catch (const std::exception&) {
        // Confirming says what is wrong with the file.
    }
    return std::nullopt;
}

void ListImport::ImportListFile(const std::filesystem::path& file, const EditionProfile& profile,
                                const std::string& activeListName, EntryIdSource& ids,
                                ExistingListFile existing)
{
    if (!profile.edition)
        throw ModelError("Es ist keine Version des Spiels gewählt.");
    NuggetListDocument list = NuggetListDocument::load(file, *profile.edition);
    // Ids and saved marks are settled before serialize, so the file written is already the
    // program's own.
    MakeOwnList(list, ids);
    writeNewListFile(profile, profile.ListFile(activeListName), list.serialize(), existing);
}

void ListImport::MakeOwnList(NuggetListDocument& list, EntryIdSource& ids,
                             const std::function<bool(pugi::xml_node)>& bringsItsTexts)
{
    const std::vector<pugi::xml_node> nuggets = list.nuggets();
    giveEntryIds(nuggets, ids);
    for (pugi::xml_node nugget : nuggets) {
        // Here the sentence key stays, and only sec is touched, and only where it is not already
        // "true".
        if (bringsItsTexts && bringsItsTexts(nugget)) {
            ensureKeptAttributes(nugget);
            if (xml::attributeText(nugget, SavedAttribute) != "true")
                xml::setAttributeAt(nugget, SavedAttribute, "true");
            continue;
        }
        // Saved by someone else's program: its string ids name texts of another table.
        if (!xml::attributeText(nugget, SentenceKeyAttribute).empty() ||
            xml::attributeText(nugget, SavedAttribute) == "true") {
            ensureKeptAttributes(nugget);
            xml::setAttributeAt(nugget, SentenceKeyAttribute, "");
            xml::setAttributeAt(nugget, SavedAttribute, "false");
        }
    }
}

bool ListImport::CompleteEntryIds(const std::filesystem::path& listFile, Edition edition, EntryIdSource& ids)
{
    NuggetListDocument list = NuggetListDocument::load(listFile, edition);
    // When no id was added or renewed, nothing is written and the file stays as it was.
    if (!giveEntryIds(list.nuggets(), ids))
        return false;
    platform::FileCommit commit;
    commit.replace(listFile, list.serialize(), list.bytesRead());
    runCommit(commit, listFile);
    return true;
}

} // namespace model
