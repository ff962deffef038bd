// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SharedListExport.h"

#include "model/CommitRun.h"
#include "model/ModelError.h"
#include "model/NuggetListDocument.h"
#include "model/OwnStringRecord.h"
#include "model/SharedListFile.h"
#include "model/StringId.h"
#include "model/StringTable.h"
#include "platform/FileCommit.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <map>
#include <optional>
#include <vector>

namespace model {

namespace {

namespace fs = std::filesystem;

std::string inQuotes(const std::string& text)
{
    return "»" + text + "«";
}

// Any failure while reading becomes a ModelError with the same text, so callers catch only one
// type.
std::string listBytes(const fs::path& listFile)
{
    try {
        return xml::XmlDocument::readBytes(listFile);
    } catch (const std::exception& failure) {
        throw ModelError(failure.what());
    }
}

// Two treasures with one id cannot be told apart by whoever brings the list in: neither takes its
// texts along.
std::map<std::string, int> entryIdCounts(const NuggetListDocument& list)
{
    // Every treasure's entry id is counted, empty ids included. A count above 1 keeps that id's
    // texts out in ownTexts.
    std::map<std::string, int> counts;
    for (pugi::xml_node nugget : list.nuggets())
        ++counts[NuggetListDocument::EntryIdOf(nugget)];
    return counts;
}

// The texts of every treasure whose pair the record holds for exactly that treasure, where the
// table still has both strings. The table is read only for a list with such a treasure.
std::vector<SharedTexts> ownTexts(const EditionProfile& profile, const fs::path& listFile,
                                  const NuggetListDocument& list)
{
    // Without a work folder, a default-constructed record stands in for the one loaded from that
    // folder.
    const OwnStringRecord record = profile.WorkFolder.empty()
                                       ? OwnStringRecord()
                                       : OwnStringRecord::load(OwnStringRecord::PathIn(profile.WorkFolder));
    // The record is asked by table key, by list key of this edition and file, and by entry id, so
    // a pair counts only for exactly this treasure of this list.
    const std::string tableKey = OwnStringRecord::TableKey(profile.StringTablePath);
    const std::string listKey = OwnStringRecord::ListKey(profile.EditionCode, listFile);
    const std::map<std::string, int> counts = entryIdCounts(list);
    // The table stays empty until the first treasure passes every check, so a list with no such
    // treasure never reads the table.
    std::optional<StringTable> table;
    std::vector<SharedTexts> texts;
    for (pugi::xml_node nugget : list.nuggets()) {
        const std::string entryId = NuggetListDocument::EntryIdOf(nugget);
        const std::optional<long long> rollover = StringId::parse(xml::childText(nugget, "rolloverstringid"));
        const std::optional<long long> apply = StringId::parse(xml::childText(nugget, "applystringid"));
        // A treasure is skipped if its id is empty or shared, if either string id is absent or
        // does not parse, or if the record does not hold exactly these two ids for it. For
        // example, two treasures with id 5 both stay behind.
        if (entryId.empty() || counts.at(entryId) != 1 || !rollover || !apply ||
            !record.owns(tableKey, {listKey, entryId}, StringPair{*rollover, *apply}))
            continue;
        if (!table)
            table.emplace(StringTable::load(profile.StringTablePath, list.edition()));
        std::optional<std::string> rolloverText = table->text(*rollover);
        std::optional<std::string> applyText = table->text(*apply);
        // A pair with a string that the table no longer has is left out whole, never sent half.
        if (rolloverText && applyText)
            texts.push_back({entryId, std::move(*rolloverText), std::move(*applyText)});
    }
    return texts;
}

// The error-code overload returns false instead of throwing when a path does not exist, as with a
// new target, so the export goes on.
bool sameFile(const fs::path& one, const fs::path& other)
{
    std::error_code error;
    return fs::equivalent(one, other, error);
}

} // namespace

std::size_t SharedListExport::ExportList(const EditionProfile& profile, const fs::path& listFile,
                                         const std::string& programVersion, const fs::path& target)
{
    // The edition is checked before anything is read, because it decides how the list parses.
    if (!profile.edition)
        throw ModelError("Es ist keine Version des Spiels gewählt.");
    // Writing to the list file itself would replace the list with an archive of it.
    if (sameFile(listFile, target))
        throw ModelError("Die Liste kann nicht über ihre eigene Datei " + inQuotes(listFile.string()) +
                         " weitergegeben werden; wählen Sie eine andere Datei.");
    SharedList shared;
    shared.edition = *profile.edition;
    shared.programVersion = programVersion;
    // The bytes are kept as read and parsed from this same copy, so the texts collected belong to
    // exactly the list that is packed.
    shared.listBytes = listBytes(listFile);
    const NuggetListDocument list =
        NuggetListDocument::parse(shared.listBytes, shared.edition, listFile.string());
    shared.texts = ownTexts(profile, listFile, list);

    // The archive exists whole in memory before the commit replaces the target.
    platform::FileCommit commit;
    commit.replace(target, SharedListFile::write(shared));
    runCommit(commit, target);
    // This counts treasures that carried texts, not all the list's treasures, and 0 is a normal
    // result.
    return shared.texts.size();
}

SharedListExport::NamedList SharedListExport::FindList(const std::string& named, const fs::path& workFolder,
                                                       const fs::path& gameFolder)
{
    // One error code serves every filesystem call below. A failing call makes its test false or
    // its path empty instead of throwing.
    std::error_code error;
    const fs::path asPath(named);
    // An existing file is tried first as a path, so a file that really lies at "AD/Meine Liste"
    // from the current folder wins over the edition form.
    if (fs::is_regular_file(asPath, error)) {
        // The folder is made absolute and canonical so that it compares equal to a list folder
        // spelled another way, for example through "..".
        const fs::path folder = fs::weakly_canonical(fs::absolute(asPath, error).parent_path(), error);
        // The first edition whose canonical list folder equals that folder wins. Each profile is
        // built only to ask for its folder.
        for (Edition edition : AllEditions) {
            EditionProfile profile = SelectEdition(edition, workFolder, gameFolder);
            if (fs::weakly_canonical(profile.ListFolder, error) == folder)
                return {std::move(profile), asPath};
        }
        throw ModelError("Die Datei " + inQuotes(named) + " liegt in keinem Listenordner von Trovalis (" +
                         (workFolder / "nuggets" / "new").string() +
                         "/CL, WC oder AD); nennen Sie eine Liste dort, z. B. »AD/Meine Liste«.");
    }
    // Otherwise the text must be a code, one slash and a non-empty name: "AD/Meine Liste" gives
    // code "AD" and name "Meine Liste", while "AD/", "AD/x/y" and "Meine Liste" are refused.
    const std::size_t slash = named.find('/');
    const std::optional<Edition> edition =
        slash == std::string::npos ? std::nullopt : EditionFromCode(std::string_view(named).substr(0, slash));
    const std::string name = slash == std::string::npos ? std::string() : named.substr(slash + 1);
    if (!edition || name.empty() || name.find('/') != std::string::npos)
        throw ModelError(
            "Die Liste " + inQuotes(named) +
            " gibt es nicht. Nennen Sie eine Liste mit der Version "
            "des Spiels und ihrem Namen, z. B. »AD/Meine Liste«, oder mit dem Pfad ihrer Datei.");
    EditionProfile profile = SelectEdition(*edition, workFolder, gameFolder);
    // The profile turns the name into the list file's path, and that file must already exist as a
    // regular file.
    fs::path file = profile.ListFile(name);
    if (!fs::is_regular_file(file, error))
        throw ModelError("Die Liste " + inQuotes(named) + " gibt es nicht (" + inQuotes(file.string()) +
                         ").");
    return {std::move(profile), std::move(file)};
}

} // namespace model
