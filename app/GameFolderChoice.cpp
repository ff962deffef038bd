// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameFolderChoice.h"

#include "app/GameSearchText.h"
#include "app/RememberedGameFolder.h"
#include "model/GameInstallationSearch.h"
#include "model/GamePaths.h"
#include "platform/Files.h"
#include "platform/FolderSearch.h"
#include "platform/LauncherPrefixes.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"

#include <QStringList>

namespace fs = std::filesystem;

namespace {

// The search looks this deep below a Steam library's common folder; a folder the player names is
// searched as deep (…/Age Of Empires 3 holds the game in bin/).
constexpr int GameDepthBelowChosenFolder = 2;

QString quotedName(std::string_view name)
{
    return QStringLiteral("»") + platform::qtText(std::string(name)) + QStringLiteral("«");
}

// "»age3.exe«, »age3x.exe« oder »age3y.exe«"
QString executableNames()
{
    QStringList names;
    for (model::Edition edition : model::AllEditions)
        names << quotedName(model::FactsOf(edition).executable);
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last;
}

// An entry of the game's that is there but of the wrong kind (a folder named age3.exe, a file
// named data): named as such, since "contains none" would be untrue.
QString wrongKinds(const fs::path& folder)
{
    QStringList wrong;
    for (model::Edition edition : model::AllEditions) {
        const fs::path executable = platform::resolveCaseBlind(folder, model::FactsOf(edition).executable);
        if (platform::pathExists(executable) && !platform::isRegularFile(executable))
            wrong << QStringLiteral("»%1« ist keine Datei.").arg(GameFolderChoice::shownPath(executable));
    }
    const fs::path data = model::GamePaths(folder).dataFolder();
    if (platform::pathExists(data) && !platform::isFolder(data))
        wrong << QStringLiteral("»%1« ist kein Ordner.").arg(GameFolderChoice::shownPath(data));
    return wrong.join(QLatin1Char(' '));
}

QString missingParts(const model::GameFolderContents& contents)
{
    QStringList missing;
    if (contents.editions.empty())
        missing << QStringLiteral("keines der Programme ") + executableNames();
    if (!contents.hasData)
        missing << QStringLiteral("keinen Ordner »data«");
    return missing.join(QStringLiteral(" und "));
}

bool holdsGame(const fs::path& folder)
{
    return model::GameFolderContents::of(folder).holdsGame();
}

} // namespace

GameFolderChoice::GameFolderChoice(const StartupEnvironment& environment) : environment_(environment) {}

std::optional<GameFolderChoice::Settled> GameFolderChoice::find() const
{
    if (!environment_.commandLineGameFolder.empty()) {
        if (auto settled = fromCommandLine())
            return settled;
    }
    const auto remembered = RememberedGameFolder(environment_.settingsFile).folder();
    if (remembered && holdsGame(*remembered))
        return Settled{*remembered / "", {}};
    std::optional<fs::path> folder;
    if (remembered) {
        folder = afterRememberedIsGone(*remembered);
    } else {
        const model::GameSearchReport report = search();
        folder = report.installations.empty()
                     ? askPlayer(GameSearchText::notFound(report, environment_.homeFolder))
                     : pickFound(report.installations);
    }
    if (!folder)
        return std::nullopt;
    return Settled{*folder, {}};
}

model::GameSearchReport GameFolderChoice::search() const
{
    return model::GameInstallationSearch(environment_.winePrefix, environment_.homeFolder).run();
}

QString GameFolderChoice::shownPath(const fs::path& path)
{
    std::error_code error;
    fs::path shown = fs::absolute(path, error);
    if (error)
        shown = path;
    shown = shown.lexically_normal();
    if (shown.filename().empty() && shown.has_relative_path())
        shown = shown.parent_path();
    return platform::qtPath(shown);
}

QString GameFolderChoice::refusal(const fs::path& folder)
{
    if (!platform::pathExists(folder))
        return QStringLiteral("Der Ordner »%1« existiert nicht.").arg(shownPath(folder));
    if (!platform::isFolder(folder))
        return QStringLiteral("»%1« ist kein Ordner.").arg(shownPath(folder));
    const model::GameFolderContents contents = model::GameFolderContents::of(folder);
    if (contents.holdsGame())
        return {};
    const QString wrong = wrongKinds(folder);
    const QString missing =
        QStringLiteral("Der Ordner »%1« enthält %2.").arg(shownPath(folder), missingParts(contents));
    return (wrong.isEmpty() ? missing : wrong) +
           QStringLiteral(" Das ist kein Installationsordner des Spiels »Age of Empires 3«.");
}

// What a folder the player named stands for: the game in it, the one game up to two levels below
// it, or the game its registry names when it is a Wine prefix (a prefix holds drive_c, not the
// game, so it is not searched below).
GameFolderChoice::NamedFolder GameFolderChoice::readNamedFolder(const fs::path& folder)
{
    if (holdsGame(folder))
        return {{folder}, {}};
    if (!platform::isFolder(folder))
        return {{}, refusal(folder)};
    if (const auto prefix = platform::LauncherPrefixes::prefixAt(folder)) {
        const model::GameSearchReport report = model::GameInstallationSearch::searchPrefix(*prefix);
        NamedFolder named;
        for (const model::GameInstallation& installation : report.installations)
            named.games.push_back(installation.folder);
        if (!named.games.empty())
            return named;
        named.refusal = QStringLiteral("»%1« ist ein Wine-Präfix, dessen Registry keinen Installationsordner "
                                       "des Spiels »Age of Empires 3« nennt.")
                            .arg(shownPath(folder));
        if (!report.registeredWithoutGame.empty())
            named.refusal = GameSearchText::registeredWithoutGame(report.registeredWithoutGame.front(), {});
        return named;
    }
    const std::vector<fs::path> below = platform::foldersBelow(folder, GameDepthBelowChosenFolder, holdsGame);
    if (below.empty())
        return {{}, refusal(folder)};
    return {below, {}};
}

QString GameFolderChoice::severalGames(const fs::path& folder, const std::vector<fs::path>& games)
{
    QStringList places;
    for (const fs::path& place : games)
        places << QStringLiteral("»%1«").arg(shownPath(place));
    return QStringLiteral("Unter dem Ordner »%1« liegt das Spiel mehrmals: in %2.")
        .arg(shownPath(folder), places.join(QStringLiteral(", ")));
}

// The player named the folder: a wrong one is worth saying, then the search goes on. A folder that
// stands for a game elsewhere (below it, or named by its registry) is shown as such in the start
// view, so that the player sees which game was taken.
std::optional<GameFolderChoice::Settled> GameFolderChoice::fromCommandLine() const
{
    const fs::path folder = fs::absolute(environment_.commandLineGameFolder);
    const NamedFolder named = readNamedFolder(folder);
    if (named.games.size() == 1) {
        const fs::path game = named.games.front() / "";
        const bool elsewhere = fs::path(folder / "").lexically_normal() != game.lexically_normal();
        return Settled{game, elsewhere ? folder : fs::path()};
    }
    const QString why = named.games.empty() ? named.refusal : severalGames(folder, named.games);
    showError(why + QStringLiteral(" Die Angabe von --game-folder wird übergangen."));
    return std::nullopt;
}

// An external disk that is not mounted, a game moved or uninstalled: working on another copy
// without a word would install lists where the player does not expect them.
std::optional<fs::path> GameFolderChoice::afterRememberedIsGone(const fs::path& remembered) const
{
    const QString why = QStringLiteral("Der bisher verwendete Spielordner enthält das Spiel nicht mehr: %1")
                            .arg(refusal(remembered));
    const model::GameSearchReport report = search();
    const std::vector<model::GameInstallation>& found = report.installations;
    if (found.empty())
        return askPlayer(why +
                         QStringLiteral(" Eine andere Installation des Spiels wurde nicht gefunden.\n\n") +
                         GameSearchText::whereLooked(report, environment_.homeFolder));
    showError(why + QStringLiteral(" Wählen Sie im folgenden Fenster die Installation, mit der Trovalis "
                                   "arbeiten soll; mit »Abbrechen« wird der Programmstart abgebrochen."));
    if (!environment_.chooseInstallation)
        return std::nullopt;
    const std::optional<std::size_t> picked = environment_.chooseInstallation(found);
    if (!picked || *picked >= found.size())
        return std::nullopt;
    remember(found[*picked].folder);
    return found[*picked].folder;
}

std::optional<fs::path> GameFolderChoice::pickFound(const std::vector<model::GameInstallation>& found) const
{
    std::optional<std::size_t> picked = 0;
    if (found.size() > 1 && environment_.chooseInstallation)
        picked = environment_.chooseInstallation(found);
    if (!picked || *picked >= found.size())
        return std::nullopt;
    remember(found[*picked].folder);
    return found[*picked].folder;
}

// What is wrong comes first, in a message of its own; the question after it is the only place
// that says how the start may end.
std::optional<fs::path> GameFolderChoice::askPlayer(const QString& why) const
{
    if (!environment_.chooseFolder) {
        showError(why + QStringLiteral(" Der Programmstart wird abgebrochen."));
        return std::nullopt;
    }
    showError(why);
    const platform::MessageBoxRequest question = platform::MessageBoxRequest::question(QStringLiteral(
        "Möchten Sie den Ordner, in dem das Spiel installiert ist, selbst wählen? Sie können auch das "
        "Wine-Präfix wählen, in dem es installiert wurde (bei Bottles und CrossOver: die Flasche). Mit "
        "»Nein« wird der Programmstart abgebrochen."));
    if (environment_.messageBoxes->show(environment_.dialogParent, question) != platform::Button::Yes)
        return std::nullopt;
    return chooseFolder();
}

// The folder dialog until the player picks a folder that stands for exactly one game, or cancels.
std::optional<fs::path> GameFolderChoice::chooseFolder() const
{
    for (;;) {
        const std::optional<fs::path> folder = environment_.chooseFolder();
        if (!folder)
            return std::nullopt;
        const NamedFolder named = readNamedFolder(*folder);
        if (named.games.size() == 1) {
            remember(named.games.front() / "");
            return named.games.front() / "";
        }
        if (named.games.empty())
            showError(named.refusal +
                      QStringLiteral(" Bitte wählen Sie den Ordner, der die Programme des Spiels "
                                     "und seinen Ordner »data« enthält, oder das Wine-Präfix, in "
                                     "dem es installiert wurde."));
        else
            showError(severalGames(*folder, named.games) +
                      QStringLiteral(" Bitte wählen Sie einen dieser Ordner."));
    }
}

void GameFolderChoice::remember(const fs::path& folder) const
{
    if (!RememberedGameFolder(environment_.settingsFile).remember(folder))
        showError(
            QStringLiteral("Der Spielordner »%1« konnte nicht in den Einstellungen »%2« gespeichert werden. "
                           "Beim nächsten Start wird erneut gesucht; der Programmstart wird fortgesetzt.")
                .arg(shownPath(folder), environment_.settingsFile));
}

void GameFolderChoice::showError(const QString& text) const
{
    environment_.messageBoxes->show(environment_.dialogParent, platform::MessageBoxRequest::error(text));
}
