// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/InstallSequence.h"

#include "editing/EditionMapNames.h"
#include "editing/InfoTexts.h"
#include "editing/NuggetSaver.h"
#include "model/ListAndTableUpdate.h"
#include "model/NuggetListDocument.h"
#include "model/RunningGame.h"
#include "model/StandardTreasure.h"
#include "model/TreasureType.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"

#include <vector>

namespace editing {

InstallSequence::InstallSequence(const model::EditionProfile& profile, NuggetLoader& loader,
                                 model::InfoTextGenerator& texts, model::RandomSource& random,
                                 model::KeptStringTable* kept)
    : profile_(profile), loader_(loader), texts_(texts), random_(random), kept_(kept)
{}

// Each treasure the game is to get must name texts of its own. One that already does, and was
// saved, goes as it is; one the editor cannot show (no type, or one the program does not know)
// goes as it is too. A standard treasure as copied and never edited gets what the editor gives a
// new treasure: every map type of the edition, and its texts. Any other (brought in, copied by
// hand, or saved against strings the program did not make) keeps every value and gets only its
// texts, composed from those values, as a pair of its own.
InstallSequence::Result InstallSequence::SaveNeverSavedTreasures(const std::filesystem::path& listFile,
                                                                 EditorValues shown, int& convertUnitCount,
                                                                 const Hooks& hooks)
{
    Result result;
    // Held from the first read of the list to the last write: see ListAndTableUpdate::lockGame().
    const auto lock = model::ListAndTableUpdate::lockGame(profile_);
    const model::Edition edition = profile_.edition.value();
    const model::NuggetListDocument list = model::NuggetListDocument::load(listFile, edition);
    const std::vector<model::NuggetRow> rows = list.listRows();
    const std::vector<std::string> maps = EditionMapNames(edition);
    std::optional<NuggetSaver> saver;
    // The treasures that need texts of their own, counted first for the progress shown.
    std::vector<const model::NuggetRow*> pending;
    for (const model::NuggetRow& listRow : rows) {
        if (!listRow.editable())
            continue;
        if (!saver) {
            saver.emplace(profile_, listFile, random_, kept_);
            saver->useTechTreeView(loader_.techTreeView());
        }
        if (!listRow.saved || !saver->ownsTexts(listRow.key))
            pending.push_back(&listRow);
    }
    std::optional<model::NuggetListDocument> catalogue;
    const int total = static_cast<int>(pending.size());
    int done = 0;
    for (const model::NuggetRow* pendingRow : pending) {
        const model::NuggetRow& listRow = *pendingRow;
        const bool saved = listRow.saved;
        if (!saved && !catalogue)
            catalogue = model::NuggetListDocument::load(profile_.OriginalCataloguePath, edition);
        const bool standard = !saved && model::IsUneditedStandardTreasure(list.findByEntryId(listRow.key), *catalogue);

        const model::NuggetRow& row = listRow;
        // The list on disk stays as read until the saves are written at the end.
        std::optional<LoadedNugget> loaded = loader_.readNugget(list, listFile, row, shown);
        if (!loaded) {
            result.unreadableRow = row.name;
            return result;
        }
        if (loaded->convertUnitCount)
            convertUnitCount = *loaded->convertUnitCount;
        shown = std::move(loaded->values);
        GenerateInfoTexts(texts_, model::InfoTextMode::UseStoredKey, shown, row.type, loaded->sentenceKey,
                          convertUnitCount);
        SaveRequest request{row.key, row.type, shown, SentenceKeyFor(texts_, row.type)};
        if (standard) {
            request.values.mapTypes = maps;
            const SaveOutcome outcome = saver->SaveEditedNugget(request);
            if (!outcome.saved && hooks.nameRefused)
                hooks.nameRefused(outcome);
        } else {
            saver->GiveOwnTexts(request);
        }
        result.anySaved = true;
        if (hooks.betweenTreasures)
            hooks.betweenTreasures(++done, total);
    }
    if (saver)
        saver->commit();
    result.complete = true;
    return result;
}

void InstallSequence::CopyListIntoGame(const std::filesystem::path& listFile) const
{
    const auto lock = model::ListAndTableUpdate::lockGame(profile_);
    platform::FileCommit commit(profile_.CommitJournalPath);
    commit.replace(profile_.InstalledListPath, platform::readFile(listFile));
    model::refuseWhileGameRuns(profile_.isProcessRunning);
    commit.run();
}

void InstallSequence::UseStandardList(const std::filesystem::path& installedList,
                                      const std::filesystem::path& backup,
                                      const std::filesystem::path& journal,
                                      const model::ProcessCheck& isRunning)
{
    platform::FileCommit commit(journal);
    if (platform::isRegularFile(backup))
        commit.replace(installedList, platform::readFile(backup));
    else if (platform::pathExists(installedList))
        commit.remove(installedList);
    model::refuseWhileGameRuns(isRunning);
    commit.run();
}

} // namespace editing
