// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ListExportCommand.h"

#include "model/WorkFolderPaths.h"

#include "app/CommandLine.h"
#include "app/GameFolderChoice.h"
#include "app/RememberedGameFolder.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSequence.h"
#include "app/TerminalMessageBoxes.h"
#include "app/Version.h"
#include "model/SharedListExport.h"
#include "platform/KnownFolders.h"
#include "platform/Registry.h"

#include <QTextStream>

#include <exception>

namespace {

// The machine as the start sees it, but every question answered on the terminal.
StartupEnvironment terminalEnvironment(const CommandLine& line, TerminalMessageBoxes& boxes,
                                       QTextStream& errors)
{
    // The folders come from the platform, the game folder from --game-folder, and the remembered
    // folder from this user's settings file.
    StartupEnvironment environment;
    environment.documentsFolder = platform::documentsFolder();
    environment.winePrefix = platform::winePrefix();
    environment.homeFolder = platform::homeFolder();
    environment.commandLineGameFolder = line.gameFolder;
    environment.settingsFile = RememberedGameFolder::settingsFileForThisUser();
    // Instead of showing a dialog, this lists each installation's folder on errors and picks none;
    // the find below then ends with nothing, and the command fails with that list as its reason.
    environment.chooseInstallation = [&errors](const std::vector<model::GameInstallation>& found) {
        errors << "trovalis: Das Spiel ist hier mehrfach installiert; nennen Sie die Installation mit "
                  "--game-folder:\n";
        for (const model::GameInstallation& installation : found)
            errors << "  " << GameFolderChoice::shownPath(installation.folder) << '\n';
        errors.flush();
        return std::optional<std::size_t>();
    };
    // boxes and errors belong to run and live longer than every use of this environment, so the
    // stored pointer and the reference the lambda captures stay valid.
    environment.messageBoxes = &boxes;
    return environment;
}

QString inQuotes(const std::string& text)
{
    return QStringLiteral("»") + QString::fromStdString(text) + QStringLiteral("«");
}

} // namespace

int ListExportCommand::run(const CommandLine& line, QTextStream& output, QTextStream& errors)
{
    TerminalMessageBoxes boxes(errors);
    const StartupEnvironment environment = terminalEnvironment(line, boxes, errors);
    // Messages that find would show in a window go to errors through the terminal boxes, so when
    // it returns nothing the reason is already written.
    const std::optional<GameFolderChoice::Settled> game = GameFolderChoice(environment).find();
    if (!game)
        return failed;
    try {
        // The named list is looked up among the profiles below the documents folder, with the
        // settled game folder; both this call and the export report failure by throwing, which the
        // catch below turns into the failed exit code.
        const model::SharedListExport::NamedList list = model::SharedListExport::FindList(
            line.exportList, model::WorkFolderPaths::BelowDocuments(environment.documentsFolder), game->folder);
        const std::size_t withTexts =
            model::SharedListExport::ExportList(list.profile, list.file, trovalisVersion, line.exportFile);
        // "Schatz" is used only for exactly one; every other count, zero included, takes
        // "Schätzen".
        output << "Die Liste " << inQuotes(line.exportList) << " steht mit den eigenen Texten von "
               << withTexts << (withTexts == 1 ? " Schatz" : " Schätzen") << " in "
               << inQuotes(line.exportFile.string()) << ".\n";
        output.flush();
        return 0;
    } catch (const std::exception& failure) {
        // The exception text is read as UTF-8.
        errors << "trovalis: " << QString::fromUtf8(failure.what()) << '\n';
        errors.flush();
        return failed;
    }
}
