// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"
#include "editing/NuggetLoader.h"
#include "editing/SaveRequest.h"
#include "model/EditionProfile.h"
#include "model/KeptStringTable.h"
#include "model/InfoTextGenerator.h"
#include "model/RandomSource.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace editing {

// Installing a list: every treasure that does not name texts of its own gets them first. A
// standard treasure never edited is loaded, given every map type of its edition and its info
// texts and saved, as if the player had done it in the editor; a treasure brought in keeps every
// value and gets only its texts; a treasure the editor cannot show stays as it is. Then the list
// is copied over the list that the game plays with (model::GamePaths). The saves reach the list,
// the string table and the tech tree together at the end, so the (large) string table is read and
// written once for the whole list, and a failure writes nothing.
class InstallSequence {
public:
    // What the window is told while the treasures are saved.
    struct Hooks {
        // A treasure's name was refused: that treasure stays unsaved, the others go on.
        std::function<void(const SaveOutcome&)> nameRefused;
        // Called after each treasure with how many of the never-saved ones are done, so that the
        // window can show the progress and keep painting.
        std::function<void(int done, int total)> betweenTreasures;
    };

    struct Result {
        // Every never-saved treasure went through the save and the files were written.
        bool complete = false;
        // At least one treasure went through the save (the pages are to be refreshed).
        bool anySaved = false;
        // The name of a row whose treasure the list does not hold; nothing was written then.
        std::optional<std::string> unreadableRow;
    };

    InstallSequence(const model::EditionProfile& profile, NuggetLoader& loader, model::InfoTextGenerator& texts,
                    model::RandomSource& random, model::KeptStringTable* kept = nullptr);

    // `shown` are the values the editor shows now (a treasure's loader keeps what the treasure
    // lacks as shown); `convertUnitCount` is the count of the last ConvertUnit treasure loaded and
    // is updated as treasures are loaded. Throws (a German what()) when a file cannot be read,
    // parsed or written; nothing is written then.
    Result SaveNeverSavedTreasures(const std::filesystem::path& listFile, EditorValues shown, int& convertUnitCount,
                                   const Hooks& hooks);

    // Copies the list over the game's installed list, whole or not at all. Throws on failure and
    // while the game runs.
    void CopyListIntoGame(const std::filesystem::path& listFile) const;

    // Gives the game its standard list back: the kept copy of a mod's list (`backup`) where
    // there is one, otherwise no installed list at all. Throws (a German what()) on failure;
    // nothing changed then.
    static void UseStandardList(const std::filesystem::path& installedList,
                                const std::filesystem::path& backup, const std::filesystem::path& journal,
                                const model::ProcessCheck& isRunning);

private:
    model::EditionProfile profile_;
    NuggetLoader& loader_;
    model::InfoTextGenerator& texts_;
    model::RandomSource& random_;
    model::KeptStringTable* kept_;
};

} // namespace editing
