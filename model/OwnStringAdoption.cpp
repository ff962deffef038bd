// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/OwnStringAdoption.h"

#include "model/InstalledStrings.h"
#include "model/NuggetListDocument.h"
#include "model/StringId.h"
#include "model/StringTable.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "xml/Query.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <system_error>

namespace model {

namespace {

// Reads every list of the profile's list folder into one tally, then adopts only the candidates
// that the tally and the mods' lists leave without doubt. readLists walks the folder and hands
// each `.xml` file to readList, which counts how often each string id and each treasure key is
// named and collects the saved treasures that carry both ids. adoptEarlierStrings filters those
// candidates, loads the string table once at most, and records each pair whose two texts the table
// holds. It then notes the table, so later calls for the same table return at once.
constexpr std::size_t SavedAttribute = 3;

struct Candidate {
    TreasureKey treasure;
    StringPair pair;
};

// What the lists of the folder name: each treasure that may be adopted, and how often each id is
// named by any treasure at all.
struct Naming {
    std::vector<Candidate> candidates;
    // Counts come from every nugget of every readable list, not only from candidates. An id that
    // is one treasure's rollover and another's apply id reaches 2, and that disqualifies both.
    std::map<long long, int> uses;
    // A list holding two treasures with the same entry id gives that key a count of 2, which
    // disqualifies it.
    std::map<TreasureKey, int> entries;
};

std::optional<long long> idIn(pugi::xml_node nugget, const char* element)
{
    return StringId::parse(xml::childText(nugget, element));
}

void readList(const std::filesystem::path& file, const EditionProfile& profile, Naming& naming)
{
    std::optional<NuggetListDocument> list;
    try {
        list = NuggetListDocument::load(file, *profile.edition);
    } catch (const std::exception&) {
        return;
    }
    const std::string listKey = OwnStringRecord::ListKey(profile.EditionCode, file);
    for (pugi::xml_node nugget : list->nuggets()) {
        const std::optional<long long> rollover = idIn(nugget, "rolloverstringid");
        const std::optional<long long> apply = idIn(nugget, "applystringid");
        // Counted before the candidate test, so unsaved treasures and treasures without an entry
        // id still block an id.
        for (const std::optional<long long>& id : {rollover, apply})
            if (id)
                ++naming.uses[*id];
        const TreasureKey treasure{listKey, NuggetListDocument::EntryIdOf(nugget)};
        ++naming.entries[treasure];
        if (rollover && apply && !treasure.entryId.empty() &&
            xml::attributeText(nugget, SavedAttribute) == "true")
            naming.candidates.push_back({treasure, {*rollover, *apply}});
    }
}

Naming readLists(const EditionProfile& profile)
{
    Naming naming;
    std::error_code error;
    // The error_code form never throws. A missing folder yields an empty Naming, and an error
    // partway through ends the loop with what was read so far.
    for (std::filesystem::directory_iterator it(profile.ListFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& file = it->path();
        // The extension is compared ignoring ASCII case, so `.XML` files are read too.
        if (platform::isRegularFile(file) && platform::equalsIgnoringAsciiCase(file.extension().string(), ".xml"))
            readList(file, profile, naming);
    }
    return naming;
}

} // namespace

void OwnStringAdoption::adoptEarlierStrings(OwnStringRecord& record, const EditionProfile& profile,
                                            const std::vector<std::filesystem::path>& modLists)
{
    const std::string tableKey = OwnStringRecord::TableKey(profile.StringTablePath);
    // A table the record already names has been looked at, so each table is scanned once for each
    // record.
    if (record.namesTable(tableKey))
        return;
    const Naming naming = readLists(profile);
    std::vector<InstalledStrings> mods;
    for (const std::filesystem::path& file : modLists)
        mods.push_back(InstalledStrings::read(file));

    std::optional<StringTable> table;
    for (const Candidate& candidate : naming.candidates) {
        const StringPair pair = candidate.pair;
        // The `at()` calls cannot throw: readList counted both ids and the treasure of every
        // candidate. With threshold 1000, the pair 1500/1501 named once each passes, while
        // 1500/1502 fails.
        const bool plausible = pair.rolloverId > profile.OwnStringThreshold && pair.applyId == pair.rolloverId + 1 &&
                               naming.uses.at(pair.rolloverId) == 1 && naming.uses.at(pair.applyId) == 1 &&
                               naming.entries.at(candidate.treasure) == 1;
        const bool namedByMod = std::any_of(mods.begin(), mods.end(), [&](const InstalledStrings& mod) {
            return mod.keeps(pair.rolloverId) || mod.keeps(pair.applyId);
        });
        if (!plausible || namedByMod)
            continue;
        // The table is loaded only for a candidate that passes, so a folder without one never
        // reads the table and never throws for it.
        if (!table)
            table = StringTable::load(profile.StringTablePath, *profile.edition);
        if (table->text(pair.rolloverId) && table->text(pair.applyId))
            record.add(tableKey, candidate.treasure, pair);
    }
    // Noted even when nothing was added, so the scan is not repeated.
    record.noteTable(tableKey);
}

} // namespace model
