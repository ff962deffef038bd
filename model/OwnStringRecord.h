// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/StringPair.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class FileCommit;
}

namespace model {

// A treasure of one of the player's lists: the list as edition code and name ("AD/Meine Liste")
// and the treasure's entry id.
struct TreasureKey {
    std::string list;
    std::string entryId;

    auto operator<=>(const TreasureKey&) const = default;
};

// Which strings of the game's string tables this program made, and for which treasure. Mods put
// strings of their own at any id, so an id alone never tells: only a pair recorded here for the
// very treasure that names it is ever changed or removed. Kept in the work folder and written in
// the same commit as the string table it speaks of, so that the two never part.
//
// A table is named by its canonical path, which tells one game installation and edition from
// another. A table the record names at all has been looked at for strings that earlier versions
// of the program made (see OwnStringAdoption); one it does not name has not.
class OwnStringRecord {
public:
    static constexpr const char* FileName = "ownstrings.xml";

    // The record of a work folder.
    static std::filesystem::path PathIn(const std::filesystem::path& workFolder);
    // How the record names the string table at that path.
    static std::string TableKey(const std::filesystem::path& stringTable);
    // How the record names a list file of an edition: "AD/Meine Liste".
    static std::string ListKey(const std::string& editionCode, const std::filesystem::path& listFile);

    // An empty record that no file holds (yet).
    OwnStringRecord() = default;
    // The record in the file (which its changes go back to); an empty one when there is no file. Throws ModelError (German,
    // naming the file) for a file that cannot be read or is no record of this program.
    static OwnStringRecord load(const std::filesystem::path& file);

    bool namesTable(const std::string& table) const { return tables_.count(table) != 0; }
    // The table is named from now on, with no pair yet where it had none.
    void noteTable(const std::string& table);

    // The pair recorded for the treasure, if any.
    std::optional<StringPair> pairOf(const std::string& table, const TreasureKey& treasure) const;
    // Whether exactly this pair is recorded for exactly this treasure.
    bool owns(const std::string& table, const TreasureKey& treasure, StringPair pair) const;
    // Every treasure of a list that has a pair recorded, with its pair.
    std::vector<std::pair<TreasureKey, StringPair>> pairsOfList(const std::string& table,
                                                                const std::string& list) const;
    // The highest id recorded for the table; 0 when none.
    long long highestId(const std::string& table) const;

    // Records the pair for the treasure, in place of one it had.
    void add(const std::string& table, const TreasureKey& treasure, StringPair pair);
    void forget(const std::string& table, const TreasureKey& treasure);

    bool changed() const { return changed_; }
    // The file's text with every change.
    std::string serialize() const;
    // Hands the changed record to the commit, which refuses should the file no longer hold what
    // was read (or have come into being since). False, and nothing handed, when nothing changed
    // or the record has no file.
    bool addTo(platform::FileCommit& commit) const;
    // The commit that addTo() fed has run: the file holds the record as it is now.
    void wasWritten();

private:
    using Pairs = std::map<TreasureKey, StringPair>;
    std::map<std::string, Pairs> tables_;
    std::filesystem::path file_;
    std::optional<std::string> bytesAsRead_;
    bool changed_ = false;
};

} // namespace model
