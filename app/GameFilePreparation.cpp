#include "app/GameFilePreparation.h"

#include "app/StartupReport.h"
#include "model/EditionProfile.h"
#include "model/ListOrigin.h"
#include "model/OwnStringAdoption.h"
#include "model/OwnStringRecord.h"
#include "model/TechTreeMerge.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "platform/gui/QtText.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"

#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

const char* const kNoInformation = "Keine Information verfügbar!";

} // namespace

GameFilePreparation::GameFilePreparation(const StartupReport& report, model::WorkFolderPaths work,
                                         model::GamePaths game, model::EditionSet editions)
    : report_(report), work_(std::move(work)), game_(std::move(game)), editions_(std::move(editions))
{
}

void GameFilePreparation::run() const
{
    for (model::Edition edition : editions_) {
        prepareStringTable(edition);
        if (model::FactsOf(edition).hasTechTree())
            prepareTechTree(edition);
    }
    keepModList();
    recordEarlierOwnStrings();
}

// The backup is made once, before the first change, and never overwritten; it goes into the same
// commit as the first change, so that the live file is never changed without its backup.
void GameFilePreparation::addBackup(platform::FileCommit& commit, const fs::path& live, const fs::path& backup,
                                    const std::string& liveBytes) const
{
    if (platform::isRegularFile(backup))
        return;
    // A live file that may not be replaced (a link, a read-only file) is refused before anything
    // is written: no backup of a file that is not to change.
    platform::ensureReplaceable(live);
    commit.create(backup, liveBytes);
}

// String 38180 gets the text that treasures without information point to.
void GameFilePreparation::prepareStringTable(model::Edition edition) const
{
    const fs::path table = game_.stringTable(edition);
    try {
        const std::string bytes = platform::readFile(table);
        platform::FileCommit commit(work_.commitJournal());
        addBackup(commit, table, game_.stringTableBackup(edition), bytes);
        xml::SplicedDocument document = xml::SplicedDocument::parse(bytes, table.string());
        pugi::xml_node noInfo = xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", "38180"}});
        if (!noInfo) {
            commit.run();
            report_.warn(QStringLiteral("In der Stringtabelle »%1« fehlt der Eintrag 38180. Der Programmstart "
                                        "wird fortgesetzt.")
                             .arg(platform::qtPath(table)));
            return;
        }
        if (std::string_view(noInfo.text().get()) != kNoInformation) {
            document.setText(noInfo, kNoInformation);
            commit.replace(table, document.serialize(), bytes);
        }
        commit.run();
    } catch (const std::exception& error) {
        report_.warnAndGoOn(error);
    }
}

// The carried tree holds only what the game's own tree lacks; it is merged in together with the
// backup of the game's tree, and at every start again until every technology is there (a merge
// adds only what is missing, so nothing is added twice).
void GameFilePreparation::prepareTechTree(model::Edition edition) const
{
    const fs::path tree = game_.techTree(edition);
    try {
        const std::string bytes = platform::readFile(tree);
        platform::FileCommit commit(work_.commitJournal());
        addBackup(commit, tree, game_.techTreeBackup(edition), bytes);
        if (const std::optional<std::string> merged =
                model::mergedTechTree(bytes, tree, work_.carriedTechTree(edition)))
            commit.replace(tree, *merged, bytes);
        commit.run();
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
