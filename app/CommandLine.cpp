#include "app/CommandLine.h"

#include <optional>
#include <stdexcept>

namespace {

const QString kGameFolder = QStringLiteral("--game-folder");
const QString kImport = QStringLiteral("--import");

std::invalid_argument missingValue(const QString& option)
{
    if (option == kGameFolder)
        return std::invalid_argument("Nach --game-folder fehlt der Installationsordner des Spiels, z. B. "
                                     "--game-folder \"$HOME/Spiele/Age of Empires III\".");
    return std::invalid_argument("Nach --import fehlt die Listendatei, z. B. --import \"nuggets.xml\".");
}

// The value of `option` at arguments[i] ("--option VALUE" or "--option=VALUE"), advancing i past
// it; an empty optional when arguments[i] is another argument.
std::optional<QString> takeValue(const QStringList& arguments, qsizetype& i, const QString& option)
{
    if (arguments[i] == option) {
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            throw missingValue(option);
        return arguments[++i];
    }
    if (arguments[i].startsWith(option + QLatin1Char('='))) {
        QString value = arguments[i].mid(option.size() + 1);
        if (value.isEmpty())
            throw missingValue(option);
        return value;
    }
    return std::nullopt;
}

void store(std::filesystem::path& field, const QString& value, const QString& option)
{
    if (!field.empty())
        throw std::invalid_argument((option + " darf nur einmal angegeben werden.").toStdString());
    field = value.toStdString();
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (auto folder = takeValue(arguments, i, kGameFolder))
            store(line.gameFolder, *folder, kGameFolder);
        else if (auto file = takeValue(arguments, i, kImport))
            store(line.importFile, *file, kImport);
    }
    return line;
}
