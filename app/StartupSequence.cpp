#include "app/StartupSequence.h"

#include "app/ErrorText.h"
#include "app/GameFolderChoice.h"
#include "model/ListOrigin.h"
#include "model/TechTreeMerge.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <array>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

struct RunningGame {
    const char* executable;
    const char* title;
};

const std::array<RunningGame, 3> kGames{{
    {"age3.exe", "Age of Empires III : Classic"},
    {"age3x.exe", "Age of Empires III : The War Chiefs"},
    {"age3y.exe", "Age of Empires III : The Asian Dynasties"},
}};

const char* const kNoInformation = "Keine Information verfügbar!";

} // namespace

StartupSequence::StartupSequence(const StartupEnvironment& environment) : environment_(environment) {}

bool StartupSequence::run()
{
    if (refuseWhileGameRuns())
        return false;
    try {
        fixWorkFolder();
        if (!findGameFolder())
            return false;
        noteEditions();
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
    writeManual();
    registerFont();
    rewriteStatusFile();
    return true;
}

bool StartupSequence::refuseWhileGameRuns()
{
    for (const RunningGame& game : kGames) {
        if (!environment_.isProcessRunning(game.executable))
            continue;
        showError(QStringLiteral("Fehler"),
                  QStringLiteral(
                      "Das Spiel >%1< wird ausgeführt. Während dessen ist eine Bearbeitung der Dateien des "
                      "Spiels nicht möglich. Beenden Sie das Spiel und starten Sie die Anwendung >Trovalis< "
                      "erneut.")
                      .arg(QString::fromUtf8(game.title)));
        return true;
    }
    return false;
}

void StartupSequence::fixWorkFolder()
{
    state_.workFolder = environment_.documentsFolder / "My Games" / "Age of Empires 3" / "";
    platform::createFolders(state_.workFolder);
}

bool StartupSequence::findGameFolder()
{
    const std::optional<fs::path> folder = GameFolderChoice(environment_).find();
    if (!folder)
        return false;
    state_.gameFolder = *folder;
    state_.settingsFile = environment_.settingsFile.toStdString();
    return true;
}

void StartupSequence::noteEditions()
{
    const auto present = [this](const char* executable) {
        return platform::isRegularFile(gameFile(executable));
    };
    state_.gamePresentCL = present("age3.exe");
    state_.gamePresentWC = present("age3x.exe");
    state_.gamePresentAD = present("age3y.exe");
}

// A write that a killed process broke off leaves its temporary file beside the target; they go
// before this start writes anything.
void StartupSequence::removeLeftTemporaries()
{
    platform::removeLeftTemporaries(state_.gameFolder, false);
    platform::removeLeftTemporaries(gameFile("data"), false);
    platform::removeLeftTemporaries(state_.workFolder, false);
    platform::removeLeftTemporaries(state_.workFolder / "nuggets", true);
}

void StartupSequence::createFolderTree()
{
    for (const char* folder : {"nuggets", "nuggets/new/CL", "nuggets/new/WC", "nuggets/new/AD"})
        platform::createFolders(state_.workFolder / folder);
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
    if (state_.gamePresentCL)
        prepareStringTable("data/stringtable.xml", "data/StandardStringtable.xml");
    if (state_.gamePresentWC)
        prepareStringTable("data/stringtablex.xml", "data/StandardStringtablex.xml");
    if (state_.gamePresentAD) {
        prepareStringTable("data/stringtabley.xml", "data/StandardStringtabley.xml");
        prepareTechTree();
    }
    backUpForeignNuggetList();
}

// The backup is made once, before the first change, and never overwritten. Without a backup the
// live file is not changed: the reset could not put it back.
void StartupSequence::ensureBackup(const fs::path& live, const fs::path& backup)
{
    if (platform::isRegularFile(backup))
        return;
    try {
        platform::writeFileAtomic(backup, platform::readFile(live));
    } catch (const std::exception& error) {
        throw std::runtime_error("Die Sicherung »" + backup.string() + "« konnte nicht angelegt werden; »" +
                                 live.string() + "« bleibt unverändert. " + error.what());
    }
}

// String 38180 gets the text that treasures without information point to.
void StartupSequence::prepareStringTable(const char* live, const char* backup)
{
    const fs::path table = gameFile(live);
    try {
        ensureBackup(table, gameFile(backup));
        xml::XmlDocument document = xml::XmlDocument::load(table, xml::Layout::Preserve);
        pugi::xml_node noInfo = xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", "38180"}});
        if (!noInfo) {
            warn(QStringLiteral("In der Stringtabelle »%1« fehlt der Eintrag 38180. Der Programmstart wird "
                                "fortgesetzt.")
                     .arg(platform::qtPath(table)));
            return;
        }
        if (std::string_view(noInfo.text().get()) == kNoInformation)
            return;
        xml::setText(noInfo, kNoInformation);
        document.save(table);
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
}

// The carried tree holds only what the game's own tree lacks; it is merged in after the game's
// tree has been backed up, and at every start again until every technology is there (a merge
// adds only what is missing, so nothing is added twice).
void StartupSequence::prepareTechTree()
{
    const fs::path tree = gameFile("data/techtreey.xml");
    try {
        ensureBackup(tree, gameFile("data/StandardTechTreey.xml"));
        model::mergeTechTree(tree,
                             platform::resolveCaseBlind(state_.workFolder, "nuggets/xml/AD/techtreey.xml"));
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
        const std::string bytes = platform::readFile(list);
        const std::vector<fs::path> listFolders{state_.workFolder / "nuggets/new/CL",
                                                state_.workFolder / "nuggets/new/WC",
                                                state_.workFolder / "nuggets/new/AD"};
        if (!model::IsListOfThisProgram(bytes, listFolders))
            platform::writeFileAtomic(backup, bytes);
    } catch (const std::exception& error) {
        warnAndGoOn(error);
    }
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
    const auto flag = [](bool present) { return present ? "true" : "false"; };
    const std::array<std::pair<const char*, const char*>, 6> values{{
        {"gamecl", flag(state_.gamePresentCL)},
        {"gamewc", flag(state_.gamePresentWC)},
        {"gamead", flag(state_.gamePresentAD)},
        {"nugcl", flag(state_.gamePresentCL)},
        {"nugwc", flag(state_.gamePresentWC)},
        {"nugad", flag(state_.gamePresentAD)},
    }};
    try {
        xml::XmlDocument document = xml::XmlDocument::load(statusFile, xml::Layout::Compact);
        for (const auto& [element, value] : values) {
            pugi::xml_node node = document.root().child(element);
            if (!node)
                node = document.root().append_child(element);
            xml::setText(node, value);
        }
        document.save(statusFile);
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

fs::path StartupSequence::gameFile(const fs::path& relative) const
{
    return platform::resolveCaseBlind(state_.gameFolder, relative);
}
