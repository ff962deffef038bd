// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"
#include "editing/TechTreeView.h"
#include "model/CachedDocument.h"
#include "model/EditionProfile.h"
#include "model/NuggetListDocument.h"
#include "model/TechCatalogue.h"
#include "model/UnitsCatalogue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace xml {
class NameIndex;
}

namespace editing {

// One treasure of the open list as the editor shows it.
struct LoadedNugget {
    // German display values; what the treasure does not hold is as it was shown before.
    EditorValues values;
    std::string entryId;
    // The treasure's own type element (the grid's type column may differ in a hand-edited list);
    // empty when it has none.
    std::string typeText;
    // The str attribute: the sentence of its info texts, empty while it was never saved (a list
    // brought in is marked so). The texts are always composed from the values, never read from
    // the string table, so strings of another table are never shown.
    std::string sentenceKey;
    // The number of convertunit elements of a ConvertUnit treasure; nothing for other types.
    std::optional<int> convertUnitCount;
};

// Reads a treasure of a list file into the editor's display values: game identifiers become the
// German names of the edition's catalogues and name tables (found without regard to letter case;
// what they lack is shown marked as unknown), file numbers become the amounts and percentages of
// the spin edits (clamped to their ranges, with a note), and a technology's percentage comes from
// the game's tech tree. The treasure's type is read without regard to letter case. Writes
// nothing. Catalogues stay parsed between loads while their files do not change.
class NuggetLoader {
public:
    explicit NuggetLoader(const model::EditionProfile& profile);

    // The treasure of the row (found by its entry id, the hidden key column) in the list file.
    // `shown` are the values on the page now: the lists start empty, and a value whose element the
    // treasure lacks stays as shown. A treasure without a type of the six (or whose row has none)
    // is read as far as every treasure goes (name, difficulty, picture, map types, guardians), from
    // empty values, and marked not editable with a note that says why. Nothing when the list
    // holds no treasure of that id (an empty row included). Throws model::ModelError (a German
    // sentence naming the file, or the treasure and the element) when the list, a catalogue or the
    // tech tree cannot be read, or an editable treasure lacks an element that every treasure of
    // its type has, or a number cannot be read.
    std::optional<LoadedNugget> readNugget(const std::filesystem::path& listFile, const model::NuggetRow& row,
                                           const EditorValues& shown) const;
    // The same from a list already read (`listFile` names it in messages): installing reads the
    // list once for all its treasures.
    std::optional<LoadedNugget> readNugget(const model::NuggetListDocument& list,
                                           const std::filesystem::path& listFile, const model::NuggetRow& row,
                                           const EditorValues& shown) const;

    // Why a treasure whose type element reads so cannot be edited, as the program knows no type of
    // that name (German).
    static std::string NotEditableNote(const std::string& typeText);

    // Treasures whose picture belongs to their animated figures.
    static bool IsFixedPictureTreasure(std::string_view pictureName);
    // The one treasure whose freed unit cannot be changed.
    static bool IsFixedCaptiveTreasure(std::string_view pictureName);

    // The game's tech tree as the loader reads it, parsed anew when the file changed; nothing when
    // the edition has none or it cannot be read.
    TechTreeView techTreeView() const;

    // The profile's catalogue paths, to tell whether a loader still fits a profile.
    const model::EditionProfile& profile() const { return profile_; }

private:
    struct Reading;

    void loadNameAndDifficulty(const Reading& reading, EditorValues& values) const;
    void loadPicture(const Reading& reading, EditorValues& values) const;
    void loadMapTypes(const Reading& reading, EditorValues& values) const;
    void loadGuardians(const Reading& reading, EditorValues& values) const;
    void loadAnimatedGuardians(const Reading& reading, EditorValues& values) const;
    void loadResource(const Reading& reading, EditorValues& values) const;
    std::optional<int> loadConvertUnit(const Reading& reading, EditorValues& values) const;
    void loadSpawnUnits(const Reading& reading, EditorValues& values) const;
    void loadHitPointTarget(const Reading& reading, EditorValues& values) const;
    void loadSpeedTarget(const Reading& reading, EditorValues& values) const;
    void loadTechnology(const Reading& reading, EditorValues& values) const;
    std::optional<double> techTreeFactor(const std::string& tech) const;
    std::string shownUnitName(const std::string& protoName) const;

    model::EditionProfile profile_;
    model::UnitsCatalogue units_;
    model::TechCatalogue techs_;
    std::optional<model::CachedDocument> techTree_;
    // The technologies of the tree last read, by name, and that tree.
    std::shared_ptr<const xml::NameIndex> namesOf(const std::shared_ptr<const xml::XmlDocument>& tree) const;
    mutable std::shared_ptr<const xml::NameIndex> techNames_;
    mutable std::shared_ptr<const xml::XmlDocument> techNamesOf_;
};

} // namespace editing
