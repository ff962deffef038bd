#include "app/GameFolderChoice.h"

#include "app/RememberedGameFolder.h"
#include "model/GameInstallationSearch.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"

namespace fs = std::filesystem;

namespace {

} // namespace

GameFolderChoice::GameFolderChoice(const StartupEnvironment& environment) : environment_(environment) {}

std::optional<fs::path> GameFolderChoice::find() const
{
    if (auto folder = fromCommandLine())
        return folder;
    if (auto folder = remembered())
        return folder;
    const std::vector<model::GameInstallation> found =
        model::GameInstallationSearch(environment_.winePrefix, environment_.homeFolder).run();
    if (!found.empty())
        return pickFound(found);
    return askPlayer();
}

QString GameFolderChoice::refusal(const fs::path& folder)
{
    const model::GameFolderContents contents = model::GameFolderContents::of(folder);
    if (contents.holdsGame())
        return {};
    QString missing;
    if (contents.editions.empty())
        missing = QStringLiteral("keines der Programme »age3.exe«, »age3x.exe« oder »age3y.exe«");
    if (!contents.hasData) {
        if (!missing.isEmpty())
            missing += QStringLiteral(" und ");
        missing += QStringLiteral("keinen Ordner »data«");
    }
    return QStringLiteral("Der Ordner »%1« enthält %2. Das ist kein Installationsordner des Spiels "
                          "<Age of Empires 3>.")
        .arg(platform::qtPath(folder), missing);
}

// The player named the folder: a wrong one is worth saying, then the search goes on.
std::optional<fs::path> GameFolderChoice::fromCommandLine() const
{
    if (environment_.commandLineGameFolder.empty())
        return std::nullopt;
    const fs::path folder = fs::absolute(environment_.commandLineGameFolder);
    const QString refused = refusal(folder);
    if (refused.isEmpty())
        return folder / "";
    showError(refused + QStringLiteral(" Die Angabe von --game-folder wird übergangen."));
    return std::nullopt;
}

// A folder chosen earlier that no longer holds the game (uninstalled, moved) is passed over.
std::optional<fs::path> GameFolderChoice::remembered() const
{
    const auto folder = RememberedGameFolder(environment_.settingsFile).folder();
    if (!folder || !model::GameFolderContents::of(*folder).holdsGame())
        return std::nullopt;
    return *folder / "";
}

std::optional<fs::path> GameFolderChoice::pickFound(const std::vector<model::GameInstallation>& found) const
{
    if (found.size() == 1)
        return found.front().folder;
    std::optional<std::size_t> picked = 0;
    if (environment_.chooseInstallation)
        picked = environment_.chooseInstallation(found);
    if (!picked || *picked >= found.size())
        return std::nullopt;
    remember(found[*picked].folder);
    return found[*picked].folder;
}

std::optional<fs::path> GameFolderChoice::askPlayer() const
{
    showError(QStringLiteral(
        "Es konnte keine Installation des Spiels <Age of Empires 3> gefunden werden! Ohne eine korrekte "
        "Spielinstallation ist Trovalis nicht lauffähig. Der Programmstart wird abgebrochen."));
    const platform::MessageBoxRequest question = platform::MessageBoxRequest::question(
        QStringLiteral("Möchten Sie den Ordner, in dem das Spiel installiert ist, selbst wählen? Mit "
                       "»Nein« wird der Programmstart abgebrochen."));
    if (environment_.messageBoxes->show(environment_.dialogParent, question) != platform::Button::Yes)
        return std::nullopt;
    while (environment_.chooseFolder) {
        const std::optional<fs::path> folder = environment_.chooseFolder();
        if (!folder)
            return std::nullopt;
        const QString refused = refusal(*folder);
        if (refused.isEmpty()) {
            remember(*folder / "");
            return *folder / "";
        }
        showError(refused + QStringLiteral(" Bitte wählen Sie den Ordner, der die Programme des Spiels und "
                                           "seinen Ordner »data« enthält."));
    }
    return std::nullopt;
}

void GameFolderChoice::remember(const fs::path& folder) const
{
    if (!RememberedGameFolder(environment_.settingsFile).remember(folder))
        showError(
            QStringLiteral("Der gewählte Spielordner konnte nicht in den Einstellungen »%1« gespeichert "
                           "werden. Beim nächsten Start wird erneut gesucht; der Programmstart wird "
                           "fortgesetzt.")
                .arg(environment_.settingsFile));
}

void GameFolderChoice::showError(const QString& text) const
{
    environment_.messageBoxes->show(environment_.dialogParent, platform::MessageBoxRequest::error(text));
}
