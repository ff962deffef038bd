// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSearchText.h"

#include "app/GameFolderChoice.h"
#include "platform/gui/QtText.h"

#include <QStringList>

#include <array>

namespace fs = std::filesystem;
using platform::Launcher;

namespace {

const QString kNotFound = QStringLiteral(
    "Es konnte keine Installation des Spiels <Age of Empires 3> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist Trovalis nicht lauffähig.");

// The order in which launchers appear, both in the lines of the places list and in the list of
// launchers with no existing place.
constexpr std::array kLaunchers{Launcher::Wine,        Launcher::Steam,    Launcher::SteamShortcut,
                                Launcher::Lutris,      Launcher::Bottles,  Launcher::Heroic,
                                Launcher::PlayOnLinux, Launcher::CrossOver};

// Every folder and name in these texts is set in »…« quotes.
QString quoted(const QString& text)
{
    return QStringLiteral("»") + text + QStringLiteral("«");
}

// What the launcher keeps its Wine prefixes as: Bottles and CrossOver call them bottles.
struct PrefixWord {
    const char* none;
    const char* one;
    const char* many;
};

// The noun for zero, one and many prefixes; the "many" form carries %1 for the count.
PrefixWord prefixWord(Launcher launcher)
{
    switch (launcher) {
    case Launcher::Bottles:
    case Launcher::CrossOver:
        return {"keine Flasche", "1 Flasche", "%1 Flaschen"};
    case Launcher::SteamShortcut:
        return {"kein Proton-Präfix", "1 Proton-Präfix", "%1 Proton-Präfixe"};
    default:
        return {"kein Präfix", "1 Präfix", "%1 Präfixe"};
    }
}

// For example, Bottles with 3 gives "3 Flaschen", Wine with 0 gives "kein Präfix" and a Steam
// shortcut with 1 gives "1 Proton-Präfix".
QString countedPrefixes(Launcher launcher, std::size_t count)
{
    const PrefixWord word = prefixWord(launcher);
    if (count == 0)
        return QString::fromUtf8(word.none);
    if (count == 1)
        return QString::fromUtf8(word.one);
    return QString::fromUtf8(word.many).arg(count);
}

// "das Präfix »a«" / "die Bibliotheken »a«, »b«" / "2 Präfixe aus »a«, kein Präfix aus »b«"
QString placesOf(Launcher launcher, const QStringList& folders, const std::vector<std::size_t>& counts)
{
    QStringList quotedFolders;
    for (const QString& folder : folders)
        quotedFolders << quoted(folder);
    // Wine and Steam name only their folders, with the singular or plural noun chosen by the
    // number of folders; every other launcher states a prefix count for each folder.
    const bool several = folders.size() > 1;
    switch (launcher) {
    case Launcher::Wine:
        return (several ? QStringLiteral("die Präfixe ") : QStringLiteral("das Präfix ")) +
               quotedFolders.join(QStringLiteral(", "));
    case Launcher::Steam:
        return (several ? QStringLiteral("die Bibliotheken ") : QStringLiteral("die Bibliothek ")) +
               quotedFolders.join(QStringLiteral(", "));
    default:
        break;
    }
    // counts runs parallel to folders, so counts[i] belongs to folders[i]; callers must append to
    // both together.
    QStringList parts;
    for (qsizetype i = 0; i < folders.size(); ++i)
        parts << countedPrefixes(launcher, counts[i]) + QStringLiteral(" aus ") + quotedFolders[i];
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString GameSearchText::notFound(const model::GameSearchReport& report, const fs::path& home)
{
    return kNotFound + QStringLiteral("\n\n") + whereLooked(report, home);
}

QString GameSearchText::registeredWithoutGame(const model::RegisteredFolderWithoutGame& registered,
                                              const fs::path& home)
{
    // The third part is why the folder the registry names is not the game's, as
    // GameFolderChoice::refusal words it.
    return QStringLiteral("Die Registry des Wine-Präfixes %1 nennt als Installationsordner des Spiels %2: %3")
        .arg(quoted(placeShown(registered.prefix, home)), quoted(platform::qtText(registered.windowsPath)),
             GameFolderChoice::refusal(registered.folder));
}

QString GameSearchText::whereLooked(const model::GameSearchReport& report, const fs::path& home)
{
    // The text is built as paragraphs separated by blank lines: one for each registry entry that
    // names a folder without the game, then the places searched, then the pointer to the manual.
    QStringList paragraphs;
    for (const model::RegisteredFolderWithoutGame& registered : report.registeredWithoutGame)
        paragraphs << registeredWithoutGame(registered, home);

    QStringList lines{QStringLiteral("Gesucht wurde:")};
    QStringList missing;
    for (Launcher launcher : kLaunchers) {
        QStringList folders;
        std::vector<std::size_t> counts;
        for (const model::SearchedPlace& place : report.places) {
            const QString shown = placeShown(place.folder, home);
            // Places of other launchers and places that do not exist are skipped, as is a folder
            // already listed in its "~" form, so a repeated folder keeps the prefix count of its
            // first entry.
            if (place.launcher != launcher || !place.exists || folders.contains(shown))
                continue;
            folders << shown;
            counts.push_back(place.prefixes);
        }
        // A launcher with no existing place is not given a line; it is collected into the "Nicht
        // vorhanden" list instead.
        if (folders.isEmpty())
            missing << launcherName(launcher);
        else
            lines << QStringLiteral("• %1: %2")
                         .arg(launcherName(launcher), placesOf(launcher, folders, counts));
    }
    // When only the heading is left, no launcher had any existing place, and the whole block
    // becomes one sentence naming all launchers.
    if (lines.size() == 1)
        lines = QStringList{QStringLiteral("Keiner der Ordner, in denen Trovalis sucht, ist vorhanden (%1).")
                                .arg(missing.join(QStringLiteral(", ")))};
    else if (!missing.isEmpty())
        lines << QStringLiteral("Nicht vorhanden: %1.").arg(missing.join(QStringLiteral(", ")));
    paragraphs << lines.join(QLatin1Char('\n'));
    paragraphs << QStringLiteral(
        "Wo Trovalis überall sucht, steht im Handbuch (Abschnitt 3, »Der Programmstart«).");
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString GameSearchText::origin(const model::GameInstallation& installation)
{
    // The place is shown in full here, not shortened to "~" as the places list shows it.
    const QString place = quoted(QString::fromStdString(installation.place.string()));
    switch (installation.launcher) {
    case Launcher::Wine:
        return QStringLiteral("Wine-Präfix %1").arg(place);
    case Launcher::Steam:
        return QStringLiteral("Steam-Bibliothek %1").arg(place);
    case Launcher::SteamShortcut:
        return QStringLiteral("Proton-Präfix eines Nicht-Steam-Spiels in Steam %1").arg(place);
    case Launcher::Bottles:
    case Launcher::CrossOver:
        return QStringLiteral("Flasche von %1 %2").arg(launcherName(installation.launcher), place);
    case Launcher::Lutris:
    case Launcher::Heroic:
    case Launcher::PlayOnLinux:
        return QStringLiteral("Präfix von %1 %2").arg(launcherName(installation.launcher), place);
    }
    // Reached only for a value outside the enumerators handled above.
    return place;
}

QString GameSearchText::launcherName(Launcher launcher)
{
    switch (launcher) {
    case Launcher::Wine:
        return QStringLiteral("Wine");
    case Launcher::Steam:
        return QStringLiteral("Steam");
    case Launcher::SteamShortcut:
        return QStringLiteral("Nicht-Steam-Spiele in Steam");
    case Launcher::Lutris:
        return QStringLiteral("Lutris");
    case Launcher::Bottles:
        return QStringLiteral("Bottles");
    case Launcher::Heroic:
        return QStringLiteral("Heroic");
    case Launcher::PlayOnLinux:
        return QStringLiteral("PlayOnLinux");
    case Launcher::CrossOver:
        return QStringLiteral("CrossOver");
    }
    // Reached only for a value outside the enumerators handled above.
    return {};
}

QString GameSearchText::placeShown(const fs::path& folder, const fs::path& home)
{
    // Both paths go through shownPath, so they compare as absolute paths without "." or ".." and
    // without a trailing separator.
    const QString shown = GameFolderChoice::shownPath(folder);
    if (home.empty())
        return shown;
    const QString homeShown = GameFolderChoice::shownPath(home);
    if (shown == homeShown)
        return QStringLiteral("~");
    // The separator check keeps a home of /home/a from matching /home/ab; for example,
    // /home/a/.wine with home /home/a gives "~/.wine".
    if (shown.startsWith(homeShown + QLatin1Char('/')))
        return QStringLiteral("~") + shown.mid(homeShown.size());
    return shown;
}
