// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SharedListImport.h"

#include "model/ListAndTableUpdate.h"
#include "model/ListImport.h"
#include "model/ModelError.h"
#include "model/SharedListFile.h"
#include "platform/Files.h"
#include "xml/XmlDocument.h"

#include <map>
#include <vector>

namespace model {

namespace {

std::string inQuotes(const std::string& text)
{
    return "»" + text + "«";
}

// A reading failure becomes a ModelError with the same text, and the file's path is the name in
// every later message.
SharedList readSharedList(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        bytes = xml::XmlDocument::readBytes(file);
    } catch (const std::exception& failure) {
        throw ModelError(failure.what());
    }
    return SharedListFile::read(bytes, file.string());
}

void refuseOtherEdition(const SharedList& list, const EditionProfile& profile,
                        const std::filesystem::path& file)
{
    // This expects a chosen edition, which ImportSharedList checks before calling. The message
    // names both editions by caption and says which one to choose.
    if (list.edition == *profile.edition)
        return;
    const std::string shared(FactsOf(list.edition).choiceCaption);
    throw ModelError("Die Liste in " + inQuotes(file.string()) + " ist für " + inQuotes(shared) +
                     ", gewählt ist " + inQuotes(std::string(FactsOf(*profile.edition).choiceCaption)) +
                     ". Wählen Sie " + inQuotes(shared) +
                     ", um sie zu übernehmen; es wurde nichts übernommen.");
}

// The treasure each text is for, by the entry id it had in the list shared; a text whose id names
// no treasure of the list, or several, makes the file useless.
std::map<pugi::xml_node_struct*, const SharedTexts*>
treasuresWithTexts(NuggetListDocument& list, const SharedList& shared, const std::filesystem::path& file)
{
    // A multimap, because a list may hold one id several times; equal_range then tells apart none,
    // one and several.
    std::multimap<std::string, pugi::xml_node> byId;
    for (pugi::xml_node nugget : list.nuggets())
        byId.emplace(nugget.attribute("id").value(), nugget);
    std::map<pugi::xml_node_struct*, const SharedTexts*> texts;
    for (const SharedTexts& entry : shared.texts) {
        const auto [first, last] = byId.equal_range(entry.entryId);
        if (first == last || std::next(first) != last)
            throw ModelError(
                "Die Datei " + inQuotes(file.string()) + " enthält Texte für den Schatz mit der Kennung " +
                inQuotes(entry.entryId) +
                (first == last ? ", den ihre Liste nicht enthält" : ", den ihre Liste mehrmals enthält") +
                "; sie ist unvollständig oder wurde verändert. Es wurde nichts übernommen.");
        // Keyed by the node's identity rather than its id, so later lookups do not depend on the
        // id attribute.
        texts.emplace(first->second.internal_object(), &entry);
    }
    return texts;
}

} // namespace

std::optional<Edition> SharedListImport::EditionOf(const std::filesystem::path& file)
{
    // Any failure, damage and a newer format alike, gives nothing instead of an error.
    try {
        return readSharedList(file).edition;
    } catch (const std::exception&) {
        // Confirming says what is wrong with the file.
        return std::nullopt;
    }
}

std::size_t SharedListImport::ImportSharedList(const std::filesystem::path& file,
                                               const EditionProfile& profile,
                                               const std::string& activeListName, EntryIdSource& ids,
                                               ExistingListFile existing)
{
    // This check has to come first, because refuseOtherEdition dereferences the edition.
    if (!profile.edition)
        throw ModelError("Es ist keine Version des Spiels gewählt.");
    // The whole file is read and its edition compared before any list or table is opened for
    // update.
    const SharedList shared = readSharedList(file);
    refuseOtherEdition(shared, profile, file);

    // The list is built from the shared bytes under the active list name, with `existing` passed
    // on as given.
    ListAndTableUpdate update(profile, profile.ListFile(activeListName),
                              ListAndTableUpdate::NewDocument{shared.listBytes, existing, file.string()});
    // The texts are matched before MakeOwnList runs, while the nuggets still carry the ids of the
    // sharer's list.
    const std::map<pugi::xml_node_struct*, const SharedTexts*> texts =
        treasuresWithTexts(update.list(), shared, file);
    // The predicate tells MakeOwnList which treasures bring their own texts.
    ListImport::MakeOwnList(update.list(), ids, [&texts](pugi::xml_node nugget) {
        return texts.count(nugget.internal_object()) > 0;
    });
    // The replaced list's strings go first, so that its treasures' ids are free for these.
    if (existing == ExistingListFile::Replace)
        update.freeListStrings();
    // In list order, each treasure with shared texts gets strings allocated for its rollover and
    // apply text.
    for (pugi::xml_node nugget : update.list().nuggets()) {
        const auto found = texts.find(nugget.internal_object());
        if (found != texts.end())
            update.allocateNuggetStrings(nugget, found->second->rollover, found->second->apply);
    }
    // Nothing is committed until every text has found its treasure and its strings.
    update.commit();
    // This equals the number of texts in the file, since each text maps to exactly one treasure.
    return texts.size();
}

} // namespace model
