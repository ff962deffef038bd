#include "app/ResetOperation.h"

#include "app/SelfRemovalScript.h"
#include "platform/Files.h"
#include "platform/gui/MessageBoxes.h"

#include <vector>

namespace {

struct GameBackup {
    std::filesystem::path backup;
    std::filesystem::path live;
};

// Below the game folder, in the order of the restore: the string tables of every edition, then
// the technology trees.
std::vector<GameBackup> gameBackups()
{
    const std::filesystem::path data = "data";
    std::vector<GameBackup> backups;
    for (model::Edition edition : model::AllEditions) {
        const model::EditionFacts& facts = model::FactsOf(edition);
        backups.push_back({data / facts.stringTableBackup, data / facts.stringTable});
    }
    for (model::Edition edition : model::AllEditions) {
        const model::EditionFacts& facts = model::FactsOf(edition);
        if (facts.hasTechTree())
            backups.push_back({data / facts.techTreeBackup, data / facts.techTree});
    }
    return backups;
}

const char* const kForeignListBackup = "data/StandardNuggets.xml";
const char* const kGameList = "data/nuggets.xml";

} // namespace

ResetOperation::ResetOperation(const SessionState& state, platform::MessageBoxes& boxes, QWidget* parent,
                               std::filesystem::path executable)
    : state_(state), boxes_(boxes), parent_(parent), executable_(std::move(executable))
{
}

bool ResetOperation::run()
{
    if (!confirmed())
        return false;
    undone_.clear();
    restored_.assign(gameBackups().size(), false);
    restoreBackups();
    deleteFolders();
    deleteFiles();
    if (SelfRemovalScript::isInstalledByPackage(executable_))
        undone_.push_back("Das Programm »" + executable_.string() + "« gehört zum Paket »trovalis« und "
                          "bleibt installiert. Entfernen Sie es mit »sudo apt remove trovalis«.");
    else if (!SelfRemovalScript(executable_).writeAndStart())
        undone_.push_back("Das Programm »" + executable_.string() + "« konnte nicht entfernt werden.");
    reportUndone();
    return true;
}

bool ResetOperation::confirmed()
{
    const QString question =
        QStringLiteral("Diese Aktion setzt alle Änderungen an den Spieldateien zurück auf den Spielstandard "
                       "und entfernt das "
                       "Programm <Trovalis> und die damit erzeugten Dateien von Ihrem Rechner.\r\n\r\n");
    return boxes_.show(parent_, platform::MessageBoxRequest::question(question)) == platform::Button::Yes;
}

// A missing backup belongs to an edition that was never prepared: nothing to put back.
void ResetOperation::restoreBackups()
{
    const std::vector<GameBackup> backups = gameBackups();
    for (std::size_t index = 0; index < backups.size(); ++index) {
        const std::filesystem::path backup = gameFile(backups[index].backup);
        if (!platform::isRegularFile(backup))
            continue;
        restored_[index] = restore(backup, gameFile(backups[index].live));
    }
}

bool ResetOperation::restore(const std::filesystem::path& backup, const std::filesystem::path& live)
{
    try {
        platform::writeFileAtomic(live, platform::readFile(backup));
        return true;
    } catch (const std::exception& error) {
        undone_.push_back("»" + live.string() + "« wurde nicht zurückgesetzt, die Sicherung »" +
                          backup.string() + "« bleibt erhalten. " + error.what());
        return false;
    }
}

void ResetOperation::deleteFolders()
{
    for (const char* folder : {"nuggets/new", "nuggets/xml", "nuggets/pic", "nuggets/ico", "nuggets"})
        platform::deleteTree(state_.workFolder / folder);
    const std::filesystem::path root = state_.workFolder / "nuggets";
    if (platform::pathExists(root))
        undone_.push_back("Der Ordner »" + root.string() + "« konnte nicht vollständig gelöscht werden.");
}

// A backup whose file could not be put back stays: it is the only copy of the game's own file.
// The game's own treasure list of a mod, kept at the first start, goes back in place of ours.
void ResetOperation::deleteFiles()
{
    const std::vector<GameBackup> backups = gameBackups();
    for (std::size_t index = 0; index < backups.size(); ++index) {
        if (restored_[index])
            deleteFile(gameFile(backups[index].backup));
    }
    const std::filesystem::path foreignList = gameFile(kForeignListBackup);
    if (platform::isRegularFile(foreignList)) {
        if (restore(foreignList, gameFile(kGameList)))
            deleteFile(foreignList);
    } else {
        deleteFile(gameFile(kGameList));
    }
    deleteFile(state_.workFolder / "Trovalis.pdf");
    // The program's settings are no game file: a settings folder kept as a link elsewhere is usual.
    const std::filesystem::path& settings = state_.settingsFile;
    if (!settings.empty() && platform::pathExists(settings) && !platform::deleteFile(settings))
        undone_.push_back("Die Datei »" + settings.string() + "« konnte nicht gelöscht werden.");
}

// A link in the place of a file is left as it is, like every file the program may not change.
void ResetOperation::deleteFile(const std::filesystem::path& file)
{
    if (!platform::pathExists(file))
        return;
    try {
        platform::removeFile(file);
    } catch (const std::exception& error) {
        undone_.push_back(error.what());
    }
}

void ResetOperation::reportUndone()
{
    if (undone_.empty())
        return;
    QString text = QStringLiteral("Der Reset konnte nicht alles zurücksetzen und löschen:");
    for (const std::string& line : undone_)
        text += QStringLiteral("\r\n\r\n") + QString::fromStdString(line);
    boxes_.show(parent_, platform::MessageBoxRequest::error(text));
}

std::filesystem::path ResetOperation::gameFile(const std::filesystem::path& relative) const
{
    return platform::resolveCaseBlind(state_.gameFolder, relative);
}
