#include "app/StartupSequence.h"

#include "app/ErrorText.h"
#include "app/GameFolderChoice.h"
#include "app/ResetOperation.h"
#include "model/EditionProfile.h"
#include "model/GameInstallation.h"
#include "model/ListOrigin.h"
#include "model/OwnStringAdoption.h"
#include "model/OwnStringRecord.h"
#include "model/RunningGame.h"
#include "model/TechTreeMerge.h"
#include "platform/CommitJournal.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"
#include "xml/XmlDocument.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char* const kNoInformation = "Keine Information verfügbar!";

} // namespace

StartupSequence::StartupSequence(const StartupEnvironment& environment) : environment_(environment) {}

bool StartupSequence::run()
{
    if (refuseWhileGameRuns())
        return false;
    try {
        // The game folder first: a start that ends there has written nothing.
        if (!findGameFolder())
            return false;
        fixWorkFolder();
        if (!lockGame())
            return false;
        noteEditions();
        completeBrokenCommit();
        removeLeftTemporaries();
        createFolderTree();
    } catch (const std::exception& error) {
        showError(QStringLiteral("Fehler"), QString::fromStdString(error.what()));
        return false;
    }
    if (!unpackMissingArchives())
        return false;
    environment_.pumpMessages();
    backUpGameFiles();
    recordEarlierOwnStrings();
    writeManual();
    registerFont();
    rewriteStatusFile();
    return true;
}

bool StartupSequence::refuseWhileGameRuns()
{
    const std::optional<model::Edition> running = model::runningGame(environment_.isProcessRunning);
    if (!running)
        return false;
    showError(QStringLiteral("Fehler"),
              QStringLiteral("Das Spiel >%1< wird ausgeführt. Während dessen ist eine Bearbeitung der Dateien des "
                             "Spiels nicht möglich. Beenden Sie das Spiel und starten Sie die Anwendung >Trovalis< "
                             "erneut.")
                  .arg(platform::qtText(std::string(model::FactsOf(*running).title))));
    return true;
}

std::filesystem::path StartupSequence::workFolderIn(const std::filesystem::path& documentsFolder)
{
    return documentsFolder / "My Games" / "Age of Empires 3" / "";
}

void StartupSequence::fixWorkFolder()
{
    state_.workFolder = workFolderIn(environment_.documentsFolder);
    state_.isProcessRunning = environment_.isProcessRunning;
    platform::createFolders(state_.workFolder);
}

// Before anything of the game or the work folder is read or written: a second program on the
// same files would allocate the same string ids as the first and overwrite its texts.
bool StartupSequence::lockGame()
{
    lock_ = platform::GameLock::acquire(state_.workFolder, std::chrono::milliseconds(0));
    if (lock_)
        return true;
    showError(QStringLiteral("Fehler"), QString::fromStdString(platform::GameLock::alreadyRunningText()));
    return false;
}

bool StartupSequence::findGameFolder()
{
    const std::optional<GameFolderChoice::Settled> settled = GameFolderChoice(environment_).find();
    if (!settled)
        return false;
    state_.gameFolder = settled->folder;
    state_.commandLineGameFolder = settled->commandLineFolder;
    state_.settingsFile = environment_.settingsFile.toStdString();
    return true;
}

void StartupSequence::noteEditions()
{
    state_.editions = model::GameFolderContents::of(state_.gameFolder).editions;
}

// A run killed while it renamed the files of one step into place left its journal: the step is
// completed before anything else is written (and before the sweep below, which would take the
// temporary files the journal still needs).
void StartupSequence::completeBrokenCommit()
{
    const platform::CommitJournal::Recovery recovery =
        platform::CommitJournal::recover(state_.workFolder / platform::FileCommit::JournalName);
    const std::string report = platform::CommitJournal::report(recovery);
    if (report.empty())
        return;
    platform::MessageBoxRequest box = platform::MessageBoxRequest::error(QString::fromStdString(report));
    box.caption = QStringLiteral("Hinweis");
    box.icon = recovery.leftAlone.empty() && recovery.problem.empty() ? platform::Icon::Information
                                                                       : platform::Icon::Warning;
    environment_.messageBoxes->show(environment_.dialogParent, box);
}

// A write that a killed process broke off leaves its temporary file beside the target; they go
// before this start writes anything, and so does what a broken-off reset was deleting.
void StartupSequence::removeLeftTemporaries()
{
    platform::removeLeftTemporaries(state_.gameFolder, false);
    platform::removeLeftTemporaries(gameFile("data"), false);
    platform::removeLeftTemporaries(state_.workFolder, false);
    platform::removeLeftTemporaries(state_.workFolder / "nuggets", true);
    // A reset broken off while it deleted the program's folder left it aside, partly deleted.
    platform::deleteTree(state_.workFolder / ResetOperation::FolderBeingDeleted);
}

void StartupSequence::createFolderTree()
{
    platform::createFolders(state_.workFolder / "nuggets");
    for (const fs::path& folder : listFolders())
        platform::createFolders(folder);
}

bool StartupSequence::unpackMissingArchives()
{
    return unpackArchive(QStringLiteral("Pic"), "pic") && unpackArchive(QStringLiteral("xml"), "xml") &&
           unpackArchive(QStringLiteral("ico"), "ico");
}

// An existing folder is never refreshed. A missing one is unpacked beside its place and renamed
// into place only when complete, so that a failed start leaves no half-filled folder behind and
// the next start unpacks again.
bool StartupSequence::unpackArchive(const QString& item, const std::string& folder)
{
    const fs::path target = state_.workFolder / "nuggets" / folder;
    if (platform::pathExists(target))
        return true;
    const fs::path staging = state_.workFolder / "nuggets" / ("." + folder + ".unpacking");
    try {
        platform::deleteTree(staging);
        platform::createFolders(staging);
        environment_.pumpMessages();
        const QByteArray archive = environment_.carriedItem(item);
        if (archive.isEmpty())
            throw std::runtime_error("Die mitgelieferten Daten »" + item.toStdString() +
                                     "« fehlen im Programm.");
        const fs::path archiveFile = staging / (folder + ".zip");
        platform::writeFileAtomic(archiveFile, std::string_view(archive.constData(), archive.size()));
        environment_.pumpMessages();
        platform::extractZip(archiveFile, staging);
        environment_.pumpMessages();
        platform::deleteFile(archiveFile);
        platform::renamePath(staging, target);
        environment_.pumpMessages();
        return true;
    } catch (const std::exception& error) {
        platform::deleteTree(staging);
        showError(QStringLiteral("Programmabbruch"), errorTypeAndText(error));
        return false;
    }
}

// Each step looks at its own result, not at whether another step ran: what an earlier start left
// undone is done now, and what is done already is not done again.
void StartupSequence::backUpGameFiles()
{
    for (model::Edition edition : state_.editions) {
        const model::EditionFacts& facts = model::FactsOf(edition);
        prepareStringTable(fs::path("data") / facts.stringTable, fs::path("data") / facts.stringTableBackup);
        if (facts.hasTechTree())
            prepareTechTree(facts);
    }
    backUpForeignNuggetList();
}

// The backup is made once, before the first change, and never overwritten; it goes into the same
// commit as the first change, so that the live file is never changed without its backup.
void StartupSequence::addBackup(platform::FileCommit& commit, const fs::path& live, const fs::path& backup,
                                const std::string& liveBytes)
{
    if (platform::isRegularFile(backup))
        return;
    // A live file that may not be replaced (a link, a read-only file) is refused before anything
    // is written: no backup of a file that is not to change.
    platform::ensureReplaceable(live);
    commit.create(backup, liveBytes);
}

// String 38180 gets the text that treasures without information point to.
void StartupSequence::prepareStringTable(const fs::path& live, const fs::path& backup)
{
    const fs::path table = gameFile(live);
    try {
        const std::string bytes = platform::readFile(table);
        platform::FileCommit commit(state_.workFolder / platform::FileCommit::JournalName);
        addBackup(commit, table, gameFile(backup), bytes);
        xml::SplicedDocument document = xml::SplicedDocument::parse(bytes, table.string());
        pugi::xml_node noInfo = xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", "38180"}});
        if (!noInfo) {
            commit.run();
            warn(QStringLiteral("In der Stringtabelle »%1« fehlt der Eintrag 38180. Der Programmstart wird "
                                "fortgesetzt.")
                     .arg(platform::qtPath(table)));
            return;
        }
        if (std::string_view(noInfo.text().get()) != kNoInformation) {
            document.setText(noInfo, kNoInformation);
            commit.replace(table, document.serialize(), bytes);
        }
        commit.run();
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

// The carried tree holds only what the game's own tree lacks; it is merged in together with the
// backup of the game's tree, and at every start again until every technology is there (a merge
// adds only what is missing, so nothing is added twice).
void StartupSequence::prepareTechTree(const model::EditionFacts& facts)
{
    const fs::path tree = gameFile(fs::path("data") / facts.techTree);
    try {
        const std::string bytes = platform::readFile(tree);
        platform::FileCommit commit(state_.workFolder / platform::FileCommit::JournalName);
        addBackup(commit, tree, gameFile(fs::path("data") / facts.techTreeBackup), bytes);
        if (const std::optional<std::string> merged = model::mergedTechTree(
                bytes, tree,
                platform::resolveCaseBlind(state_.workFolder, fs::path("nuggets/xml") / facts.code / facts.techTree)))
            commit.replace(tree, *merged, bytes);
        commit.run();
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

// A treasure list in the game folder that this program did not install comes from a mod: keep
// it, so that the standard list and the reset can put it back.
void StartupSequence::backUpForeignNuggetList()
{
    const fs::path list = gameFile("data/nuggets.xml");
    const fs::path backup = gameFile("data/StandardNuggets.xml");
    if (!platform::isRegularFile(list) || platform::pathExists(backup))
        return;
    try {
        // A list that is a link is never replaced, so there is nothing to keep a copy for.
        platform::ensureReplaceable(list);
        const std::string bytes = platform::readFile(list);
        if (!model::IsListOfThisProgram(bytes, listFolders())) {
            platform::FileCommit commit(state_.workFolder / platform::FileCommit::JournalName);
            commit.create(backup, bytes);
            commit.run();
        }
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

// What earlier versions made without a record becomes the program's own once per string table,
// where nothing speaks against it (see OwnStringAdoption).
void StartupSequence::recordEarlierOwnStrings()
{
    try {
        model::OwnStringRecord record = model::OwnStringRecord::load(model::OwnStringRecord::PathIn(state_.workFolder));
        std::vector<model::EditionProfile> notLookedAt;
        for (model::Edition edition : state_.editions) {
            model::EditionProfile profile = model::SelectEdition(edition, state_.workFolder, state_.gameFolder);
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
        platform::FileCommit commit(state_.workFolder / platform::FileCommit::JournalName);
        if (record.addTo(commit))
            commit.run();
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

// The treasure lists of a mod in the game folder: the kept copy of one, and the game's list
// unless this program installed it.
std::vector<fs::path> StartupSequence::modLists() const
{
    std::vector<fs::path> lists{gameFile("data/StandardNuggets.xml")};
    const fs::path gameList = gameFile("data/nuggets.xml");
    if (platform::isRegularFile(gameList) && !model::IsListOfThisProgram(platform::readFile(gameList), listFolders()))
        lists.push_back(gameList);
    return lists;
}

void StartupSequence::writeManual()
{
    const fs::path manual = state_.workFolder / "Trovalis.pdf";
    if (platform::pathExists(manual))
        return;
    try {
        const QByteArray bytes = environment_.carriedItem(QStringLiteral("PDF"));
        platform::writeFileAtomic(manual, std::string_view(bytes.constData(), bytes.size()));
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

void StartupSequence::registerFont()
{
    fontFamily_ = environment_.registerFont(environment_.carriedItem(QStringLiteral("TTF")));
}

void StartupSequence::rewriteStatusFile()
{
    const fs::path statusFile = state_.workFolder / "nuggets" / "xml" / "cfgnug.xml";
    // The game's flags of every edition first, then the list flags, as the carried file has them.
    std::vector<std::pair<std::string, const char*>> values;
    for (const bool listKey : {false, true}) {
        for (model::Edition edition : model::AllEditions) {
            const model::EditionFacts& facts = model::FactsOf(edition);
            values.emplace_back(listKey ? facts.statusListKey : facts.statusGameKey,
                                state_.editions.count(edition) > 0 ? "true" : "false");
        }
    }
    try {
        const std::string bytes = platform::readFile(statusFile);
        xml::XmlDocument document = xml::XmlDocument::parse(bytes, xml::Layout::Compact, statusFile.string());
        for (const auto& [element, value] : values) {
            pugi::xml_node node = document.root().child(element.c_str());
            if (!node)
                node = document.root().append_child(element.c_str());
            xml::setText(node, value);
        }
        platform::FileCommit commit;
        commit.replace(statusFile, document.serialize(), bytes);
        commit.run();
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

void StartupSequence::warnAndGoOn(const std::exception& error)
{
    warn(startGoesOnText(error));
}

void StartupSequence::warn(const QString& text)
{
    showError(QStringLiteral("Fehler"), text);
}

void StartupSequence::showError(const QString& caption, const QString& text)
{
    platform::MessageBoxRequest box = platform::MessageBoxRequest::error(text);
    box.caption = caption;
    environment_.messageBoxes->show(environment_.dialogParent, box);
}

std::vector<fs::path> StartupSequence::listFolders() const
{
    std::vector<fs::path> folders;
    for (model::Edition edition : model::AllEditions)
        folders.push_back(state_.workFolder / model::ListFolderBelowWork(edition));
    return folders;
}

fs::path StartupSequence::gameFile(const fs::path& relative) const
{
    return platform::resolveCaseBlind(state_.gameFolder, relative);
}
