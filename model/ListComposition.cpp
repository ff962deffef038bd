// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListComposition.h"

#include "model/CommitRun.h"
#include "model/ListAndTableUpdate.h"
#include "model/ModelError.h"
#include "model/NuggetListDocument.h"
#include "model/StringTable.h"
#include "platform/FileCommit.h"
#include "xml/Query.h"

#include <stdexcept>
#include <thread>

namespace model {

namespace {

using std::chrono::milliseconds;

Edition chosenEdition(const EditionProfile& profile)
{
    if (!profile.edition)
        throw std::invalid_argument("a list operation needs a chosen edition");
    return *profile.edition;
}

// A copied nugget: org "false" and its own entry id. Catalogue nuggets carry all four attributes;
// one that lacks some (a file from elsewhere) gets the missing ones, in the format's order.
void markAsListEntry(pugi::xml_node nugget, const std::string& entryId)
{
    static const char* const names[] = {"org", "id", "str", "sec"};
    static const char* const defaults[] = {"false", "", "", "false"};
    std::size_t count = 0;
    for (pugi::xml_attribute attribute = nugget.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        ++count;
    for (std::size_t index = count; index < 4; ++index)
        nugget.append_attribute(names[index]).set_value(defaults[index]);
    xml::setAttributeAt(nugget, 0, "false");
    xml::setAttributeAt(nugget, 1, entryId);
}

void setName(pugi::xml_node nugget, const std::string& name)
{
    pugi::xml_node element = nugget.child("name");
    if (!element)
        element = nugget.prepend_child("name");
    xml::setText(element, name);
}

} // namespace

ListComposition::ListComposition(EditionProfile profile, std::string activeListName, EntryIdSource& ids,
                                 Pause pause)
    : profile_(std::move(profile)), activeListName_(std::move(activeListName)), ids_(ids),
      pause_(std::move(pause))
{
    if (!pause_)
        pause_ = [](milliseconds duration) { std::this_thread::sleep_for(duration); };
}

bool ListComposition::AddNuggetsToList(TransferMode mode, std::string_view selectedMainId)
{
    const Edition edition = chosenEdition(profile_);
    pause_(milliseconds(50));
    const NuggetListDocument catalogue = NuggetListDocument::load(profile_.OriginalCataloguePath, edition);
    const std::filesystem::path listFile = profile_.ListFile(activeListName_);
    NuggetListDocument list = NuggetListDocument::load(listFile, edition);
    const std::set<std::string> taken = list.entryIds();

    if (mode == TransferMode::One) {
        // mainids are unique within a catalogue: the first match is the nugget.
        const pugi::xml_node source = catalogue.findByMainId(selectedMainId);
        if (selectedMainId.empty() || !source)
            return false;
        markAsListEntry(list.appendCopy(source), ids_.NewEntryId(taken));
    } else {
        const std::vector<pugi::xml_node> sources = catalogue.nuggets();
        if (sources.empty())
            return false;
        const std::size_t already = list.nuggets().size();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            pugi::xml_node copy = list.appendCopy(sources[i]);
            markAsListEntry(copy, ids_.NewEntryId(taken));
            setName(copy, "Schatz " + std::to_string(already + 1 + i));
            pause_(milliseconds(10));
        }
    }

    platform::FileCommit commit(profile_.CommitJournalPath);
    commit.replace(listFile, list.serialize(), list.bytesRead());
    runCommit(commit, listFile);
    return true;
}

bool ListComposition::RemoveNuggetsFromList(TransferMode mode, std::string_view selectedEntryId)
{
    if (mode == TransferMode::One && selectedEntryId.empty())
        return false;
    const std::filesystem::path listFile = profile_.ListFile(activeListName_);
    ListAndTableUpdate update(profile_, listFile);

    if (mode == TransferMode::One) {
        const pugi::xml_node nugget = update.list().findByEntryId(selectedEntryId);
        if (!nugget)
            throw ModelError("Der Schatz mit der Kennung " + std::string(selectedEntryId) +
                             " steht nicht (mehr) in der Liste »" + listFile.string() + "«.");
        update.freeNuggetStrings(nugget);
        update.list().remove(nugget);
    } else {
        if (update.list().nuggets().empty())
            return false;
        update.freeListStrings();
        update.replaceListWithEmptyDocument();
    }
    update.commit();
    return true;
}

void ListComposition::DeleteListFile(const EditionProfile& profile, const std::string& listName)
{
    ListAndTableUpdate update(profile, profile.ListFile(listName));
    update.freeListStrings();
    update.deleteListFile();
    update.commit();
}

} // namespace model
