// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "model/ExistingListFile.h"
#include "model/InstalledStrings.h"
#include "model/KeptListDocument.h"
#include "model/KeptStringTable.h"
#include "model/NuggetListDocument.h"
#include "model/OwnStringRecord.h"
#include "model/StringTable.h"
#include "platform/GameLock.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class FileCommit;
}

namespace model {

// One change to a list file together with the game's string table and the record of the
// program's own strings (OwnStringRecord): all are loaded, changed in memory, and only then
// written, together, all or nothing (platform::FileCommit). Only a pair the record holds for
// the very treasure that names it is changed or removed here; every other string of the table,
// whatever its id, is the game's or a mod's.
//
//     ListAndTableUpdate update(profile, profile.ListFile(name), &kept);
//     pugi::xml_node nugget = update.list().findByEntryId(id);
//     update.allocateNuggetStrings(nugget, rollover, apply);
//     update.commit();
class ListAndTableUpdate {
public:
    // Takes the game's lock (see lockGame()), then loads the list now (throws ModelError), taken
    // from `keptList` where that still holds the file; the table is loaded on first use, taken
    // from `kept` where that still holds the file's contents. A successful commit leaves the table
    // and the list written there (the update's list is gone then).
    ListAndTableUpdate(const EditionProfile& profile, std::filesystem::path listFile,
                       KeptStringTable* kept = nullptr, KeptListDocument* keptList = nullptr);
    // A new document for the list file (a new list, or one brought in, under the name of a list
    // that may exist): list() is the new document, changed freely before the commit, and the old
    // file, whatever it holds, is replaced when it still holds what it held here. freeListStrings()
    // frees the old list's own strings. With ExistingListFile::Keep the file must not exist: the
    // commit refuses one that does. Throws ModelError as the constructor above, and for bytes that
    // are no list.
    struct NewDocument {
        std::string bytes;
        ExistingListFile existing = ExistingListFile::Replace;
        // What the messages call the bytes (the file they came from); the list file when empty.
        std::string sourceName = {};
    };
    ListAndTableUpdate(const EditionProfile& profile, std::filesystem::path listFile,
                       NewDocument replacement);

    NuggetListDocument& list() { return list_; }
    const std::filesystem::path& listFile() const { return listFile_; }
    const EditionProfile& profile() const { return profile_; }
    // The edition's string table; throws ModelError when it cannot be loaded.
    StringTable& table();
    // The strings that the list installed in the game names (read on first use).
    const InstalledStrings& installedStrings();

    // The record of the program's own strings (read on first use; throws ModelError when broken).
    OwnStringRecord& record();

    // The pair the treasure names when the record holds exactly that pair for it.
    std::optional<StringPair> ownPair(pugi::xml_node nugget);
    // StringTable::AllocateNuggetStrings above every id the table holds and every recorded one,
    // with the two ids written into the treasure's rolloverstringid and applystringid and
    // recorded for it. A pair recorded for the treasure before (one it no longer names) goes.
    StringPair allocateNuggetStrings(pugi::xml_node nugget, std::string_view rolloverText,
                                     std::string_view applyText);
    // Removes the treasure's own pair from the table (but for strings the installed list names)
    // and from the record. Nothing for a treasure without one; the table is loaded only for one
    // with.
    void freeNuggetStrings(pugi::xml_node nugget);
    // The same for every pair recorded for a treasure of this list.
    void freeListStrings();

    // Instead of the changed list, commit() writes the edition's empty list document.
    void replaceListWithEmptyDocument() { listAction_ = ListAction::WriteEmpty; }
    // Instead of writing the list, commit() deletes the list file.
    void deleteListFile() { listAction_ = ListAction::Delete; }

    // Serialises everything commit() will write, before anything is written: a document that
    // cannot be serialised stops the save while every file is as it was. Throws ModelError.
    void prepare();

    // Writes the table (when it was changed) and the list, all or nothing. Throws ModelError;
    // then neither file has changed.
    void commit();
    // The same as part of a larger commit; committed() once that commit has run.
    void addTo(platform::FileCommit& commit);
    void committed(platform::FileCommit& commit);

    // The lock of the profile's work folder, held from before the first read to after the last
    // write, so that two processes never allocate the same own string ids or overwrite each
    // other's texts. Waits a while for another process (an install running on its own); throws
    // ModelError with the German reason when that keeps it. Nothing for a profile without a work
    // folder.
    static std::optional<platform::GameLock> lockGame(const EditionProfile& profile);

private:
    enum class ListAction { Write, WriteEmpty, Delete };

    TreasureKey treasureKey(pugi::xml_node nugget) const;
    void freePair(const TreasureKey& treasure, StringPair pair);

    // First, so that it is held before anything is read.
    std::optional<platform::GameLock> lock_;
    EditionProfile profile_;
    std::filesystem::path listFile_;
    KeptStringTable* kept_;
    KeptListDocument* keptList_;
    NuggetListDocument list_;
    // What the list file held when the list was read (or last written): a file that no longer
    // holds it is not written (another program changed it). Nothing: there was no file.
    std::optional<std::string_view> listAsRead_;
    // The old file's bytes where a new document replaces it.
    std::optional<std::string> replacedBytes_;
    std::optional<StringTable> table_;
    std::optional<InstalledStrings> installed_;
    std::optional<OwnStringRecord> record_;
    std::string tableKey_;
    std::string listKey_;
    ListAction listAction_ = ListAction::Write;
    // What prepare() serialised.
    std::optional<std::string> tableBytes_;
    std::optional<std::string> listBytes_;
    // Whether the last addTo() handed the table's (the record's) new bytes to the commit.
    bool tableInCommit_ = false;
    bool recordInCommit_ = false;
};

} // namespace model
