// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/SaveRequest.h"
#include "editing/TechTreeUpdate.h"
#include "model/AnimGuardianCatalogue.h"
#include "model/EditionProfile.h"
#include "model/KeptStringTable.h"
#include "model/ListAndTableUpdate.h"
#include "model/RandomSource.h"
#include "model/TechCatalogue.h"
#include "model/UnitsCatalogue.h"

#include <filesystem>
#include <string>

namespace editing {

// Writes edited treasures back: the values into the list file, the two info texts into the game's
// string table and a technology's percentage into the game's tech tree. German display names
// become game identifiers through the edition's catalogues and name tables.
//
// What the player did not change stays as the file had it: an identifier keeps its letter case,
// a value unknown to the program goes back as it was, a number keeps its text while the page
// shows what loading it shows, and repeated elements keep their places.
//
// All three files are loaded once, every save changes them in memory, and commit() writes them
// together through one platform::FileCommit: a save reaches all three files or none, and
// installing a list saves many treasures with one load and one write of the (large) string table.
//
//     NuggetSaver saver(profile, profile.ListFile(name), random, &keptTable);
//     if (saver.SaveEditedNugget(request).saved)
//         saver.commit();
class NuggetSaver {
public:
    // Loads the list now; throws model::ModelError (German, naming the file) when it cannot. The
    // string table is taken from `kept` where it still holds the file, and kept there after a
    // commit; the list likewise from and in `keptList`.
    NuggetSaver(const model::EditionProfile& profile, const std::filesystem::path& listFile,
                model::RandomSource& random, model::KeptStringTable* kept = nullptr,
                model::KeptListDocument* keptList = nullptr);

    // Puts the request into the treasure of its entry id, in memory. A name that is blank after
    // trimming takes the stored name back first; a new name with characters outside the allowed
    // set is refused before anything changes (the stored name passes as it is). Throws
    // model::ModelError when the list holds no such treasure, or one the editor cannot edit (its
    // own type, the row's or the values say so; it is left as it is), the treasure lacks an
    // element that is to be written, or the string table or the tech tree cannot be read; the
    // files on disk stay as they are, and the saver is to be dropped (commit() writes nothing
    // after that).
    SaveOutcome SaveEditedNugget(const SaveRequest& request);

    // Whether the treasure of that entry id names the pair recorded as its own.
    bool ownsTexts(const std::string& entryId);

    // Gives the treasure of the request's entry id the request's texts as a pair of its own and
    // marks it saved, and changes nothing else of it: how installing treats a treasure brought in
    // from elsewhere, whose values are the player's. Throws as SaveEditedNugget does.
    void GiveOwnTexts(const SaveRequest& request);

    // Writes what the saves changed, all or nothing: the tech tree, the string table, the list
    // (only the changed bytes of each). Nothing when no save succeeded. Throws (a German
    // what()); then every file is as it was (should even putting one back fail, the next start
    // completes the step).
    void commit();

    // A read-only parse of the game's tech tree as it stands (the loader's): percentages that do
    // not change are checked there, without parsing the tree for writing.
    void useTechTreeView(TechTreeView view) { techTree_.useView(std::move(view)); }

    // How many treasures the saves so far changed.
    int savedCount() const { return savedCount_; }

private:
    // The treasure being written; defined beside the writers.
    struct Nugget;

    // The treasure of that entry id; throws model::ModelError when the list holds none.
    Nugget treasureOf(const std::string& entryId);
    void markSaved(const Nugget& nugget, const SaveRequest& request);
    void writeStrings(const Nugget& nugget, const EditorValues& values);
    std::optional<model::StringPair> ownPairInTable(const Nugget& nugget);
    void writeCommonValues(const Nugget& nugget, const std::string& name, const EditorValues& values);
    void writeGuardians(const Nugget& nugget, const EditorValues& values);
    void writeAnimatedGuardians(const Nugget& nugget, const EditorValues& values);
    void writeResource(const Nugget& nugget, const EditorValues& values);
    void writeTargetAmount(const Nugget& nugget, const EditorValues& values);
    void writeConvertUnit(const Nugget& nugget, const EditorValues& values);
    void writeSpawnUnits(const Nugget& nugget, const EditorValues& values);
    void writeTechnology(const Nugget& nugget, const EditorValues& values);
    std::string attachPoint(const std::string& catalogueAttach);
    // The game identifiers of units shown by those names; a German name the catalogue lacks is
    // left out, a value unknown to the program stays as the file had it.
    std::vector<std::string> protoNames(const std::vector<std::string>& shownNames) const;
    std::string shownUnitName(const std::string& protoName) const;

    model::RandomSource& random_;
    std::filesystem::path journal_;
    model::ListAndTableUpdate update_;
    TechTreeUpdate techTree_;
    model::UnitsCatalogue units_;
    model::AnimGuardianCatalogue animGuardians_;
    model::TechCatalogue techs_;
    int savedCount_ = 0;
    // A save broke off half way: the documents in memory are not to be written.
    bool broken_ = false;
};

} // namespace editing
