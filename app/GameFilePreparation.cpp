// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameFilePreparation.h"

#include "app/StartupProgress.h"
#include "app/StartupReport.h"
#include "model/EditionProfile.h"
#include "model/ListOrigin.h"
#include "model/OwnStringAdoption.h"
#include "model/OwnStringRecord.h"
#include "model/TechTreeMerge.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "platform/gui/QtText.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

// What the commit would refuse of this edition is refused here, before anything of it goes into
// the commit: one edition's trouble must not keep the others from being prepared. A live file that
// may not be replaced (a link, a read-only file) gets no backup; nor does a backup's place that
// holds something else (a link, a folder).
void checkWritable(const fs::path& live, const fs::path& backup, bool backUp)
{
    platform::ensureReplaceable(live);
    if (!backUp)
        return;
    platform::ensureReplaceable(backup);
    if (platform::pathExists(backup))
        throw std::runtime_error("Die Sicherung »" + backup.string() +
                                 "« kann nicht angelegt werden: An ihrer Stelle liegt schon etwas anderes.");
}

} // namespace

GameFilePreparation::GameFilePreparation(const StartupReport& report, StartupProgress& progress,
                                         model::WorkFolderPaths work, model::GamePaths game,
                                         model::EditionSet editions)
    : report_(report), progress_(progress), work_(std::move(work)), game_(std::move(game)),
      editions_(std::move(editions))
{
}

void GameFilePreparation::startPreparingStringTables()
{
    for (model::Edition edition : editions_)
        tables_.push_back(
            PreparedStringTable::read(game_.stringTable(edition), game_.stringTableBackup(edition)));
    // Where no thread can be had, the tables are prepared when they are waited for.
    tablesPrepared_ = std::async(std::launch::async | std::launch::deferred, [this] {
        for (PreparedStringTable& table : tables_)
            table.prepare();
    });
}

int GameFilePreparation::editionsToBackUp() const
{
    int count = 0;
    for (model::Edition edition : editions_)
        count += backupMissing(edition) ? 1 : 0;
    return count;
}

bool GameFilePreparation::backupMissing(model::Edition edition) const
{
    return !platform::isRegularFile(game_.stringTableBackup(edition)) ||
           (model::FactsOf(edition).hasTechTree() && !platform::isRegularFile(game_.techTreeBackup(edition)));
}

void GameFilePreparation::run()
{
    prepareEditions();
    keepModList();
    recordEarlierOwnStrings();
}

// The editions' backups and changes go into one commit: the file system writes them together, and
// a failure leaves the game's files as they were, to be prepared at the next start.
void GameFilePreparation::prepareEditions()
{
    if (!tablesPrepared_.valid())
        startPreparingStringTables();
    tablesPrepared_.get();
    platform::FileCommit commit(work_.commitJournal());
    // The commit compares each file with the bytes read from it when it runs.
    std::deque<std::string> treeBytes;
    std::size_t next = 0;
    for (model::Edition edition : editions_) {
        const model::EditionFacts& facts = model::FactsOf(edition);
        if (backupMissing(edition))
            progress_.step(QStringLiteral("Sichern der Spieldateien: ") +
                           platform::qtText(std::string(facts.title)));
        addStringTable(commit, tables_[next++]);
        if (facts.hasTechTree())
            addTechTree(commit, treeBytes, edition);
    }
    try {
        commit.run();
    } catch (const std::exception& error) {
        report_.warnAndGoOn(error);
    }
}

// The backup is made once, before the first change, and never overwritten; it goes into the same
// commit as the first change, so that the live file is never changed without its backup. A live
// file that is replaced stays as the backup itself instead of being copied.
void GameFilePreparation::addBackup(platform::FileCommit& commit, const fs::path& live,
                                    const fs::path& backup, const std::string& liveBytes,
                                    bool liveReplaced) const
{
    if (liveReplaced)
        commit.createFromReplaced(backup, live);
    else
        commit.create(backup, liveBytes);
}

void GameFilePreparation::addStringTable(platform::FileCommit& commit, PreparedStringTable& table) const
{
    try {
        if (table.failure)
            std::rethrow_exception(table.failure);
        const bool change = table.changed.has_value();
        const bool backUp = !platform::isRegularFile(table.backup);
        if (change || backUp)
            checkWritable(table.file, table.backup, backUp);
        if (change)
            commit.replace(table.file, std::move(*table.changed), table.bytes);
        if (backUp)
            addBackup(commit, table.file, table.backup, table.bytes, change);
        if (!table.hasNoInformationString)
            report_.warn(
                QStringLiteral("In der Stringtabelle »%1« fehlt der Eintrag 38180. Der Programmstart "
                               "wird fortgesetzt.")
                    .arg(platform::qtPath(table.file)));
    } catch (const std::exception& error) {
        report_.warnAndGoOn(error);
    }
}

// The carried tree holds only what the game's own tree lacks; it is merged in together with the
// backup of the game's tree, and at every start again until every technology is there (a merge
// adds only what is missing, so nothing is added twice).
void GameFilePreparation::addTechTree(platform::FileCommit& commit, std::deque<std::string>& readBytes,
                                      model::Edition edition) const
{
    const fs::path tree = game_.techTree(edition);
    try {
        const std::string& bytes = readBytes.emplace_back(platform::readFile(tree));
        std::optional<std::string> merged =
            model::mergedTechTree(bytes, tree, work_.carriedTechTree(edition));
        const fs::path backupFile = game_.techTreeBackup(edition);
        const bool backUp = !platform::isRegularFile(backupFile);
        if (merged || backUp)
            checkWritable(tree, backupFile, backUp);
        if (merged)
            commit.replace(tree, std::move(*merged), bytes);
        if (backUp)
            addBackup(commit, tree, backupFile, bytes, merged.has_value());
    } catch (const std::exception& error) {
        report_.warnAndGoOn(error);
    }
}

// A treasure list in the game folder that this program did not install comes from a mod: keep
// it, so that the standard list and the reset can put it back.
void GameFilePreparation::keepModList() const
{
    const fs::path list = game_.installedList();
    const fs::path backup = game_.keptModList();
    if (!platform::isRegularFile(list) || platform::pathExists(backup))
        return;
    try {
        // A list that is a link is never replaced, so there is nothing to keep a copy for.
        platform::ensureReplaceable(list);
        const std::string bytes = platform::readFile(list);
        if (!model::IsListOfThisProgram(bytes, work_.listFolders())) {
            platform::FileCommit commit(work_.commitJournal());
            commit.create(backup, bytes);
            commit.run();
        }
    } catch (const std::exception& error) {
        report_.warnAndGoOn(error);
    }
}

// What earlier versions made without a record becomes the program's own once per string table,
// where nothing speaks against it (see OwnStringAdoption).
void GameFilePreparation::recordEarlierOwnStrings() const
{
    try {
        model::OwnStringRecord record =
            model::OwnStringRecord::load(model::OwnStringRecord::PathIn(work_.workFolder()));
        std::vector<model::EditionProfile> notLookedAt;
        for (model::Edition edition : editions_) {
            model::EditionProfile profile = model::SelectEdition(edition, work_.workFolder(), game_.gameFolder());
            if (!record.namesTable(model::OwnStringRecord::TableKey(profile.StringTablePath)))
                notLookedAt.push_back(std::move(profile));
        }
        // Every later start ends here: the lists and the game's list are read only for a table
        // not looked at yet.
        if (notLookedAt.empty())
            return;
        const std::vector<fs::path> modLists = this->modLists();
        for (const model::EditionProfile& profile : notLookedAt)
            model::OwnStringAdoption::adoptEarlierStrings(record, profile, modLists);
        platform::FileCommit commit(work_.commitJournal());
        if (record.addTo(commit))
            commit.run();
    } catch (const std::exception& error) {
        report_.warnAndGoOn(error);
    }
}

// The treasure lists of a mod in the game folder: the kept copy of one, and the game's list
// unless this program installed it.
std::vector<fs::path> GameFilePreparation::modLists() const
{
    std::vector<fs::path> lists{game_.keptModList()};
    const fs::path gameList = game_.installedList();
    if (platform::isRegularFile(gameList) &&
        !model::IsListOfThisProgram(platform::readFile(gameList), work_.listFolders()))
        lists.push_back(gameList);
    return lists;
}
