#include "app/StartupSequence.h"

#include "app/ErrorText.h"
#include "app/GameFolderChoice.h"
#include "model/TechTreeMerge.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"
#include "platform/gui/MessageBoxes.h"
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

QString pathText(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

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
    return true;
}

void StartupSequence::noteEditions()
{
    const auto present = [this](const char* executable) { return fs::is_regular_file(gameFile(executable)); };
    state_.gamePresentCL = present("age3.exe");
    state_.gamePresentWC = present("age3x.exe");
    state_.gamePresentAD = present("age3y.exe");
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
    if (fs::exists(target))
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
        fs::rename(staging, target);
        environment_.pumpMessages();
        return true;
    } catch (const std::exception& error) {
        platform::deleteTree(staging);
        showError(QStringLiteral("Programmabbruch"), errorTypeAndText(error));
        return false;
    }
}

void StartupSequence::backUpGameFiles()
{
    if (state_.gamePresentCL)
        backUpStringTable("data/stringtable.xml", "data/StandardStringtable.xml");
    if (state_.gamePresentWC)
        backUpStringTable("data/stringtablex.xml", "data/StandardStringtablex.xml");
    if (state_.gamePresentAD) {
        backUpStringTable("data/stringtabley.xml", "data/StandardStringtabley.xml");
        backUpTechTree();
    }
    backUpForeignNuggetList();
}

// Once per installation: the backup is made before the first change and never overwritten, then
// string 38180 gets the text that treasures without information point to.
bool StartupSequence::backUpStringTable(const char* live, const char* backup)
{
    if (fs::exists(gameFile(backup)))
        return false;
    const fs::path table = gameFile(live);
    platform::copyFile(table, gameFile(backup));
    madeFirstBackup_ = true;
    try {
        xml::XmlDocument document = xml::XmlDocument::load(table, xml::Layout::Preserve);
        pugi::xml_node noInfo = xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", "38180"}});
        if (!noInfo) {
            warn(QStringLiteral("In der Stringtabelle »%1« fehlt der Eintrag 38180. Der Programmstart wird "
                                "fortgesetzt.")
                     .arg(pathText(table)));
            return true;
        }
        xml::setText(noInfo, "Keine Information verfügbar!");
        document.save(table);
    } catch (const std::exception& error) {
        warn(startGoesOnText(error));
    }
    return true;
}

// The carried tree holds only what the game's own tree lacks; it is merged in once, after the
// game's tree has been backed up.
void StartupSequence::backUpTechTree()
{
    if (fs::exists(gameFile("data/StandardTechTreey.xml")))
        return;
    const fs::path tree = gameFile("data/techtreey.xml");
    platform::copyFile(tree, gameFile("data/StandardTechTreey.xml"));
    madeFirstBackup_ = true;
    try {
        model::mergeTechTree(tree,
                             platform::resolveCaseBlind(state_.workFolder, "nuggets/xml/AD/techtreey.xml"));
    } catch (const std::exception& error) {
        warn(startGoesOnText(error));
    }
}

// A treasure list that lies in the game folder at the first start comes from a mod, not from us:
// keep it, so that the standard list and the reset can put it back.
void StartupSequence::backUpForeignNuggetList()
{
    const fs::path list = gameFile("data/nuggets.xml");
    const fs::path backup = gameFile("data/StandardNuggets.xml");
    if (madeFirstBackup_ && fs::is_regular_file(list) && !fs::exists(backup))
        platform::copyFile(list, backup);
}

void StartupSequence::writeManual()
{
    const fs::path manual = state_.workFolder / "Trovalis.pdf";
    if (fs::exists(manual))
        return;
    try {
        const QByteArray bytes = environment_.carriedItem(QStringLiteral("PDF"));
        platform::writeFileAtomic(manual, std::string_view(bytes.constData(), bytes.size()));
    } catch (const std::exception& error) {
        warn(startGoesOnText(error));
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
        warn(startGoesOnText(error));
    }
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
