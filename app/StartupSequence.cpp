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
#include "platform/ZipReader.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char* const kNoInformation = "Keine Information verfügbar!";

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
        startPreparingStringTables();
    } catch (const std::exception& error) {
        showError(QStringLiteral("Fehler"), QString::fromStdString(error.what()));
        return false;
    }
    if (!unpackMissingArchives())
        return false;
    environment_.pumpMessages();
    backUpGameFiles();
    finishProgress();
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

void StartupSequence::fixWorkFolder()
{
    state_.workFolder = environment_.documentsFolder / "My Games" / "Age of Empires 3" / "";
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

// The carried archives, each with its folder below "nuggets", in the order they are unpacked.
std::vector<StartupSequence::CarriedArchive> StartupSequence::missingArchives() const
{
    std::vector<CarriedArchive> missing;
    for (const auto& [item, folder] : {std::pair{"Pic", "pic"}, {"xml", "xml"}, {"ico", "ico"}}) {
        const fs::path target = state_.workFolder / "nuggets" / folder;
        if (!platform::pathExists(target))
            missing.push_back({QString::fromLatin1(item), folder, target});
    }
    return missing;
}

// An existing folder is never refreshed. The missing ones are read from the carried archives and
// written in one commit: each appears whole or not at all, so that a failed start leaves no
// half-filled folder behind and the next start unpacks again.
bool StartupSequence::unpackMissingArchives()
{
    const std::vector<CarriedArchive> missing = missingArchives();
    if (missing.empty())
        return true;
    try {
        environment_.pumpMessages();
        // The readers read the archives' bytes where they lie.
        std::vector<QByteArray> archives;
        archives.reserve(missing.size());
        std::vector<std::unique_ptr<platform::ZipReader>> readers;
        for (const CarriedArchive& archive : missing) {
            archives.push_back(environment_.carriedItem(archive.item));
            if (archives.back().isEmpty())
                throw std::runtime_error("Die mitgelieferten Daten »" + archive.item.toStdString() +
                                         "« fehlen im Programm.");
            readers.push_back(std::make_unique<platform::ZipReader>(
                std::string_view(archives.back().constData(), archives.back().size()),
                archive.item.toStdString()));
            progress_.total += static_cast<int>(readers.back()->fileCount());
        }
        progress_.total += gameFilesToBackUp();
        platform::FileCommit commit;
        for (std::size_t index = 0; index < missing.size(); ++index)
            commit.createFolder(missing[index].target, unpacking(*readers[index], missing[index].folder),
                                readers[index]->folders());
        environment_.pumpMessages();
        commit.run();
        environment_.pumpMessages();
        return true;
    } catch (const std::exception& error) {
        showError(QStringLiteral("Programmabbruch"), errorTypeAndText(error));
        return false;
    }
}

// The files of one archive as the commit writes them, each one as it is unpacked: the archive is
// never held unpacked as a whole. The player sees which file it is.
std::function<void(const platform::FileCommit::FileSink&)>
StartupSequence::unpacking(const platform::ZipReader& archive, const std::string& folder)
{
    const QString shownFolder =
        QStringLiteral("nuggets/") + QString::fromStdString(folder) + QLatin1Char('/');
    return [this, &archive, shownFolder](const platform::FileCommit::FileSink& sink) {
        archive.readEach([&](const fs::path& path, std::string_view bytes) {
            showProgress(QStringLiteral("Entpacken: ") + shownFolder + platform::qtPath(path));
            sink(path, bytes);
        });
    };
}

// The editions whose game files get their backups at this start: the first start's other long step.
int StartupSequence::gameFilesToBackUp() const
{
    int count = 0;
    for (model::Edition edition : state_.editions)
        count += backupMissing(edition) ? 1 : 0;
    return count;
}

bool StartupSequence::backupMissing(model::Edition edition) const
{
    const model::EditionFacts& facts = model::FactsOf(edition);
    return !platform::isRegularFile(gameFile(fs::path("data") / facts.stringTableBackup)) ||
           (facts.hasTechTree() &&
            !platform::isRegularFile(gameFile(fs::path("data") / facts.techTreeBackup)));
}

// One more step of the first start's work is under way; nothing is shown at a later start.
void StartupSequence::showProgress(const QString& doing)
{
    if (progress_.total == 0 || !environment_.showProgress)
        return;
    environment_.showProgress(doing, progress_.done, progress_.total);
    progress_.done = std::min(progress_.done + 1, progress_.total);
}

void StartupSequence::finishProgress()
{
    progress_.done = progress_.total;
    showProgress(QStringLiteral("Fertig."));
}

// The string tables are read here, one after the other as every file step, and prepared (string
// 38180, see prepareStringTable) on a thread of their own while the carried data is unpacked: at
// the first start both take a while, and they share nothing. A later start has nothing to unpack
// and waits for them at once.
void StartupSequence::startPreparingStringTables()
{
    for (model::Edition edition : state_.editions) {
        const model::EditionFacts& facts = model::FactsOf(edition);
        PreparedTable& table = tables_.emplace_back();
        table.file = gameFile(fs::path("data") / facts.stringTable);
        table.backup = gameFile(fs::path("data") / facts.stringTableBackup);
        try {
            table.bytes = platform::readFile(table.file);
        } catch (const std::exception&) {
            table.failure = std::current_exception();
        }
    }
    // Where no thread can be had, the tables are prepared when they are waited for.
    tablesPrepared_ = std::async(std::launch::async | std::launch::deferred, [this] {
        for (PreparedTable& table : tables_)
            prepareStringTable(table);
    });
}

// String 38180 gets the text that treasures without information point to. Only the table's bytes
// are looked at: no file, no message, nothing but this table.
void StartupSequence::prepareStringTable(PreparedTable& table)
{
    if (table.failure)
        return;
    try {
        xml::SplicedDocument document = xml::SplicedDocument::parse(table.bytes, table.file.string());
        pugi::xml_node noInfo = xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", "38180"}});
        table.hasNoInformationString = bool(noInfo);
        if (noInfo && std::string_view(noInfo.text().get()) != kNoInformation) {
            document.setText(noInfo, kNoInformation);
            table.changed = document.serialize();
        }
    } catch (const std::exception&) {
        table.failure = std::current_exception();
    }
}

// Each step looks at its own result, not at whether another step ran: what an earlier start left
// undone is done now, and what is done already is not done again. The editions' backups and
// changes go into one commit: the file system writes them together, and a failure leaves the
// game's files as they were, to be prepared at the next start.
void StartupSequence::backUpGameFiles()
{
    if (tablesPrepared_.valid())
        tablesPrepared_.get();
    platform::FileCommit commit(state_.workFolder / platform::FileCommit::JournalName);
    // The commit compares each file with the bytes read from it when it runs.
    std::deque<std::string> treeBytes;
    std::size_t next = 0;
    for (model::Edition edition : state_.editions) {
        const model::EditionFacts& facts = model::FactsOf(edition);
        if (backupMissing(edition))
            showProgress(QStringLiteral("Sichern der Spieldateien: ") +
                         platform::qtText(std::string(facts.title)));
        addStringTable(commit, tables_[next++]);
        if (facts.hasTechTree())
            prepareTechTree(commit, treeBytes, facts);
    }
    try {
        commit.run();
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
    backUpForeignNuggetList();
}

// The backup is made once, before the first change, and never overwritten; it goes into the same
// commit as the first change, so that the live file is never changed without its backup. A live
// file that is replaced stays as the backup itself instead of being copied.
void StartupSequence::addBackup(platform::FileCommit& commit, const fs::path& live, const fs::path& backup,
                                const std::string& liveBytes, bool liveReplaced)
{
    if (liveReplaced)
        commit.createFromReplaced(backup, live);
    else
        commit.create(backup, liveBytes);
}

void StartupSequence::addStringTable(platform::FileCommit& commit, PreparedTable& table)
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
            warn(QStringLiteral("In der Stringtabelle »%1« fehlt der Eintrag 38180. Der Programmstart wird "
                                "fortgesetzt.")
                     .arg(platform::qtPath(table.file)));
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

// The carried tree holds only what the game's own tree lacks; it is merged in together with the
// backup of the game's tree, and at every start again until every technology is there (a merge
// adds only what is missing, so nothing is added twice).
void StartupSequence::prepareTechTree(platform::FileCommit& commit, std::deque<std::string>& readBytes,
                                      const model::EditionFacts& facts)
{
    const fs::path tree = gameFile(fs::path("data") / facts.techTree);
    try {
        const std::string& bytes = readBytes.emplace_back(platform::readFile(tree));
        std::optional<std::string> merged = model::mergedTechTree(
            bytes, tree,
            platform::resolveCaseBlind(state_.workFolder,
                                       fs::path("nuggets/xml") / facts.code / facts.techTree));
        const fs::path backupFile = gameFile(fs::path("data") / facts.techTreeBackup);
        const bool backUp = !platform::isRegularFile(backupFile);
        if (merged || backUp)
            checkWritable(tree, backupFile, backUp);
        if (merged)
            commit.replace(tree, std::move(*merged), bytes);
        if (backUp)
            addBackup(commit, tree, backupFile, bytes, merged.has_value());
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
