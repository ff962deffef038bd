#include "editing/InstallSequence.h"

#include "editing/EditionMapNames.h"
#include "editing/InfoTexts.h"
#include "editing/NuggetSaver.h"
#include "model/ListAndTableUpdate.h"
#include "model/NuggetListDocument.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"

#include <algorithm>
#include <vector>

namespace editing {

InstallSequence::InstallSequence(const model::EditionProfile& profile, NuggetLoader& loader,
                                 model::InfoTextGenerator& texts, model::RandomSource& random,
                                 model::KeptStringTable* kept)
    : profile_(profile), loader_(loader), texts_(texts), random_(random), kept_(kept)
{}

InstallSequence::Result InstallSequence::SaveNeverSavedTreasures(const std::filesystem::path& listFile,
                                                                 EditorValues shown, int& convertUnitCount,
                                                                 const Hooks& hooks)
{
    Result result;
    // Held from the first read of the list to the last write: see ListAndTableUpdate::lockGame().
    const auto lock = model::ListAndTableUpdate::lockGame(profile_);
    const model::NuggetListDocument list = model::NuggetListDocument::load(listFile, profile_.edition.value());
    const std::vector<model::NuggetRow> rows = list.listRows();
    const std::vector<std::string> maps = EditionMapNames(profile_.edition.value());
    std::optional<NuggetSaver> saver;
    const auto total = static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const model::NuggetRow& row) { return row.sec == "false"; }));
    int done = 0;
    for (const model::NuggetRow& listRow : rows) {
        if (listRow.sec != "false")
            continue;
        if (!saver) {
            saver.emplace(profile_, listFile, random_, kept_);
            saver->useTechTreeView(loader_.techTreeView());
        }
        const GridRow row = GridRow::of(listRow);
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
        shown.mapTypes = maps;

        const SaveOutcome outcome =
            saver->SaveEditedNugget({row.key, row.type, shown, SentenceKeyFor(texts_, row.type)});
        if (!outcome.saved && hooks.nameRefused)
            hooks.nameRefused(outcome);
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
    commit.run();
}

void InstallSequence::UseStandardList(const std::filesystem::path& installedList,
                                      const std::filesystem::path& backup, const std::filesystem::path& journal)
{
    platform::FileCommit commit(journal);
    if (platform::isRegularFile(backup))
        commit.replace(installedList, platform::readFile(backup));
    else if (platform::pathExists(installedList))
        commit.remove(installedList);
    commit.run();
}

} // namespace editing
