#include "app/ResetOperation.h"

#include "app/SelfRemovalScript.h"
#include "platform/Files.h"
#include "platform/gui/MessageBoxes.h"

#include <array>
#include <utility>

namespace {

// Backup, live file; the order is the order of the restore.
const std::array<std::pair<const char*, const char*>, 4> kBackups{{
    {"data/StandardStringtable.xml", "data/stringtable.xml"},
    {"data/StandardStringtablex.xml", "data/stringtablex.xml"},
    {"data/StandardStringtabley.xml", "data/stringtabley.xml"},
    {"data/StandardTechtreey.xml", "data/techtreey.xml"},
}};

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
    restoreBackups();
    deleteFolders();
    deleteFiles();
    SelfRemovalScript(executable_).writeAndStart();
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

void ResetOperation::restoreBackups()
{
    for (const auto& [backup, live] : kBackups)
        platform::copyFile(gameFile(backup), gameFile(live));
}

void ResetOperation::deleteFolders()
{
    for (const char* folder : {"nuggets/new", "nuggets/xml", "nuggets/pic", "nuggets/ico", "nuggets"})
        platform::deleteTree(state_.workFolder / folder);
}

// The game's own treasure list of a mod, kept at the first start, goes back in place of ours.
void ResetOperation::deleteFiles()
{
    for (const auto& [backup, live] : kBackups)
        platform::deleteFile(gameFile(backup));
    const std::filesystem::path foreignList = gameFile(kForeignListBackup);
    if (std::filesystem::is_regular_file(foreignList)) {
        if (platform::copyFile(foreignList, gameFile(kGameList)))
            platform::deleteFile(foreignList);
    } else {
        platform::deleteFile(gameFile(kGameList));
    }
    platform::deleteFile(state_.workFolder / "Trovalis.pdf");
}

std::filesystem::path ResetOperation::gameFile(const char* relative) const
{
    return platform::resolveCaseBlind(state_.gameFolder, relative);
}
