// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/Version.h"

#include <optional>
#include <stdexcept>

namespace {

// Each name is matched by takeValue either as a whole argument or as the start of "NAME=VALUE";
// missingValue also compares against them to pick its message.
const QString kGameFolder = QStringLiteral("--game-folder");
const QString kImport = QStringLiteral("--import");
const QString kExport = QStringLiteral("--export");

// Qt reads these from the command line when the application object is made; the ones in the
// second list take the next argument as their value.
const QStringList kQtFlags = {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount"};
// Each of these consumes the following argument whatever it holds, even one starting with a dash,
// while a flag from kQtFlags consumes nothing.
const QStringList kQtValueOptions = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle", "-style", "-stylesheet", "-session", "-display",
    "-geometry", "-title", "-name", "-visual"};

// Any option other than --game-folder and --export gets the --import message, so only the three
// value options may be passed here.
std::invalid_argument missingValue(const QString& option)
{
    if (option == kGameFolder)
        return std::invalid_argument("Nach --game-folder fehlt der Installationsordner des Spiels, z. B. "
                                     "--game-folder \"$HOME/Spiele/Age of Empires III\".");
    if (option == kExport)
        return std::invalid_argument(
            "Nach --export fehlen die Liste und die Datei, die geschrieben wird, z. B. "
            "--export \"AD/Meine Liste\" \"Meine Liste.trovalis\".");
    return std::invalid_argument("Nach --import fehlt die Listendatei, z. B. --import \"nuggets.xml\".");
}

std::invalid_argument refused(const QString& text)
{
    return std::invalid_argument(text.toStdString());
}

// The value of `option` at arguments[i] ("--option VALUE" or "--option=VALUE"), advancing i past
// it; an empty optional when arguments[i] is another argument.
std::optional<QString> takeValue(const QStringList& arguments, qsizetype& i, const QString& option)
{
    if (arguments[i] == option) {
        // An empty next argument counts as missing, but any other is taken as the value, even
        // another option: "--import --export" sets the import file to "--export".
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            throw missingValue(option);
        return arguments[++i];
    }
    // Example: "--import=a.xml" gives mid(9), because "--import" has 8 characters plus the "=",
    // which leaves "a.xml"; "--import=" leaves an empty value and throws.
    if (arguments[i].startsWith(option + QLatin1Char('='))) {
        QString value = arguments[i].mid(option.size() + 1);
        if (value.isEmpty())
            throw missingValue(option);
        return value;
    }
    // Returning without moving i lets parse try the next kind of argument at the same position.
    return std::nullopt;
}

void store(std::filesystem::path& field, const QString& value, const QString& option)
{
    // takeValue never yields an empty value, so a non-empty field reliably means the option was
    // stored before; a second one is refused rather than replacing the first.
    if (!field.empty())
        throw refused(option + " darf nur einmal angegeben werden.");
    field = value.toStdString();
}

// Skips one of Qt's own options at arguments[i] with its value; false for anything else.
bool skipQtOption(const QStringList& arguments, qsizetype& i)
{
    // A flag stands alone: true without moving i, and the loop's ++i steps past it.
    if (kQtFlags.contains(arguments[i]))
        return true;
    if (!kQtValueOptions.contains(arguments[i]))
        return false;
    if (i + 1 >= arguments.size())
        throw refused("Nach " + arguments[i] + " fehlt der Wert.");
    // i moves onto the value and the loop's ++i steps past it; the value itself is not checked, so
    // an empty or dash-prefixed one is skipped too.
    ++i;
    return true;
}

// --export LIST FILE at arguments[i], advancing i past both; false when arguments[i] is another
// argument.
bool takeExport(const QStringList& arguments, qsizetype& i, CommandLine& line)
{
    // For "--export LIST" takeValue leaves i on LIST, for "--export=LIST" it leaves i on that
    // argument; in both cases FILE is at i + 1.
    const std::optional<QString> list = takeValue(arguments, i, kExport);
    if (!list)
        return false;
    if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
        throw missingValue(kExport);
    // The check for a second --export comes after the FILE check, so a second --export without its
    // FILE reports the missing value instead.
    if (!line.exportList.empty())
        throw refused(kExport + " darf nur einmal angegeben werden.");
    line.exportList = list->toStdString();
    // i moves onto FILE; parse's continue then lets the loop's ++i step past it.
    line.exportFile = arguments[++i].toStdString();
    return true;
}

// A file named alone is brought in as with --import: the desktop opens a file so.
void storeFile(CommandLine& line, const QString& argument)
{
    // importFile is shared with --import, so a lone file after --import, or a second lone file, is
    // refused here; --import after a lone file is refused by store instead.
    if (!line.importFile.empty())
        throw refused("Unerwartetes Argument: " + argument +
                      " (es kann nur eine Datei übernommen werden; Ordner "
                      "werden mit --game-folder angegeben).");
    line.importFile = argument.toStdString();
}

std::optional<CommandLine::Request> requestOf(const QString& argument)
{
    // Only exact matches count: "--help=x" is no request and ends up refused as an unknown option.
    if (argument == "--help" || argument == "-h")
        return CommandLine::Request::Help;
    if (argument == "--version" || argument == "-v")
        return CommandLine::Request::Version;
    return std::nullopt;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    // Each branch leaves i on the last argument it used, and ++i steps past it. The order matters:
    // the value options, the requests and Qt's options must all be tried before the dash check, or
    // they would be refused as unknown.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (auto folder = takeValue(arguments, i, kGameFolder))
            store(line.gameFolder, *folder, kGameFolder);
        else if (auto file = takeValue(arguments, i, kImport))
            store(line.importFile, *file, kImport);
        else if (takeExport(arguments, i, line))
            continue;
        else if (auto request = requestOf(arguments[i])) {
            // The first of --help and --version wins, as with most programs.
            if (line.request == Request::Run)
                line.request = *request;
        } else if (skipQtOption(arguments, i))
            continue;
        else if (arguments[i].startsWith(QLatin1Char('-')))
            throw refused("Unbekannte Option: " + arguments[i]);
        else
            storeFile(line, arguments[i]);
    }
    // importFile is set both by --import and by a lone file name, so either of them conflicts with
    // --export.
    if (!line.exportList.empty() && !line.importFile.empty())
        throw refused("--export schreibt eine Liste, ohne ein Fenster zu öffnen; eine Datei übernehmen "
                      "(--import) kann es nicht zugleich.");
    // Help or version given together with --export keeps its request, so the answer stays help or
    // version.
    if (!line.exportList.empty() && line.request == Request::Run)
        line.request = Request::Export;
    return line;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Aufruf: trovalis [OPTIONEN] [DATEI]\n"
        "\n"
        "Trovalis bearbeitet die Schatzlisten (Nuggets) von Age of Empires III, The War Chiefs\n"
        "und The Asian Dynasties.\n"
        "\n"
        "Optionen:\n"
        "  --game-folder ORDNER  Installationsordner des Spiels (Linux-Pfad) oder sein\n"
        "                        Wine-Präfix, vor allen anderen Fundorten; auch\n"
        "                        --game-folder=ORDNER\n"
        "  --import DATEI        eine Schatzliste oder geteilte Liste (.trovalis) ins Programm\n"
        "                        übernehmen; auch --import=DATEI oder DATEI allein\n"
        "  --export LISTE DATEI  die Liste (z. B. \"AD/Meine Liste\" oder ihre Datei) mit den\n"
        "                        eigenen Texten ihrer Schätze als geteilte Liste in DATEI\n"
        "                        schreiben, ohne Fenster; auch --export=LISTE DATEI\n"
        "  -h, --help            diese Hilfe zeigen und beenden\n"
        "  -v, --version         die Versionsnummer zeigen und beenden\n"
        "\n"
        "Ohne --game-folder sucht Trovalis das Spiel im gemerkten Ordner, in der Wine-Registry\n"
        "von $WINEPREFIX und ~/.wine, in den Steam-Bibliotheken, in den Proton-Präfixen der\n"
        "Nicht-Steam-Spiele von Steam sowie bei Lutris, Bottles, Heroic, PlayOnLinux und\n"
        "CrossOver.\n");
}

QString CommandLine::versionLine()
{
    // trovalisVersion comes from app/Version.h and is read as UTF-8.
    return QStringLiteral("Trovalis ") + QString::fromUtf8(trovalisVersion);
}
