#include "app/GameFolderChoice.h"

#include "app/RememberedGameFolder.h"
#include "model/GameInstallationSearch.h"
#include "platform/Files.h"
#include "platform/FolderSearch.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"

#include <QStringList>

namespace fs = std::filesystem;

namespace {

// The search looks this deep below a Steam library's common folder; a folder the player names is
// searched as deep (…/Age Of Empires 3 holds the game in bin/).
constexpr int GameDepthBelowChosenFolder = 2;

const QString kNotFound = QStringLiteral(
    "Es konnte keine Installation des Spiels <Age of Empires 3> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist Trovalis nicht lauffähig.");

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
    const fs::path data = platform::resolveCaseBlind(folder, "data");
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

std::optional<fs::path> GameFolderChoice::find() const
{
    if (!environment_.commandLineGameFolder.empty()) {
        if (auto folder = fromCommandLine())
            return folder;
    }
    const auto remembered = RememberedGameFolder(environment_.settingsFile).folder();
    if (remembered && holdsGame(*remembered))
        return *remembered / "";
    if (remembered)
        return afterRememberedIsGone(*remembered);
    const std::vector<model::GameInstallation> found =
        model::GameInstallationSearch(environment_.winePrefix, environment_.homeFolder).run();
    if (!found.empty())
        return pickFound(found);
    return askPlayer(kNotFound);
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
           QStringLiteral(" Das ist kein Installationsordner des Spiels <Age of Empires 3>.");
}

// The player named the folder: a wrong one is worth saying, then the search goes on. A folder
// whose game lies a level or two below (the Steam folder above bin/) is taken for that one.
std::optional<fs::path> GameFolderChoice::fromCommandLine() const
{
    const fs::path folder = fs::absolute(environment_.commandLineGameFolder);
    if (holdsGame(folder))
        return folder / "";
    if (platform::isFolder(folder)) {
        const auto below = platform::foldersBelow(folder, GameDepthBelowChosenFolder, holdsGame);
        if (below.size() == 1)
            return below.front() / "";
    }
    showError(refusal(folder) + QStringLiteral(" Die Angabe von --game-folder wird übergangen."));
    return std::nullopt;
}

// An external disk that is not mounted, a game moved or uninstalled: working on another copy
// without a word would install lists where the player does not expect them.
std::optional<fs::path> GameFolderChoice::afterRememberedIsGone(const fs::path& remembered) const
{
    const QString why = QStringLiteral("Der bisher verwendete Spielordner enthält das Spiel nicht mehr: %1")
                            .arg(refusal(remembered));
    const std::vector<model::GameInstallation> found =
        model::GameInstallationSearch(environment_.winePrefix, environment_.homeFolder).run();
    if (found.empty())
        return askPlayer(why + QStringLiteral(" Eine andere Installation des Spiels wurde nicht gefunden."));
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
        "Möchten Sie den Ordner, in dem das Spiel installiert ist, selbst wählen? Mit »Nein« wird "
        "der Programmstart abgebrochen."));
    if (environment_.messageBoxes->show(environment_.dialogParent, question) != platform::Button::Yes)
        return std::nullopt;
    return chooseFolder();
}

// The folder dialog until the player picks a folder that holds the game, or one whose game lies
// up to two levels below (then that folder), or cancels.
std::optional<fs::path> GameFolderChoice::chooseFolder() const
{
    for (;;) {
        const std::optional<fs::path> folder = environment_.chooseFolder();
        if (!folder)
            return std::nullopt;
        std::vector<fs::path> below;
        if (holdsGame(*folder))
            below = {*folder};
        else if (platform::isFolder(*folder))
            below = platform::foldersBelow(*folder, GameDepthBelowChosenFolder, holdsGame);
        if (below.size() == 1) {
            remember(below.front() / "");
            return below.front() / "";
        }
        if (below.empty()) {
            showError(refusal(*folder) + QStringLiteral(" Bitte wählen Sie den Ordner, der die Programme des "
                                                        "Spiels und seinen Ordner »data« enthält."));
            continue;
        }
        QStringList places;
        for (const fs::path& place : below)
            places << QStringLiteral("»%1«").arg(shownPath(place));
        showError(
            QStringLiteral("Unter dem Ordner »%1« liegt das Spiel mehrmals: in %2. Bitte wählen Sie einen "
                           "dieser Ordner.")
                .arg(shownPath(*folder), places.join(QStringLiteral(", "))));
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
