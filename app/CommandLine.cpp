#include "app/CommandLine.h"

#include <stdexcept>

namespace {

const QString kGameFolder = QStringLiteral("--game-folder");

std::invalid_argument missingFolder()
{
    return std::invalid_argument("Nach --game-folder fehlt der Installationsordner des Spiels, z. B. "
                                 "--game-folder \"$HOME/Spiele/Age of Empires III\".");
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    bool seen = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString folder;
        if (arguments[i] == kGameFolder) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                throw missingFolder();
            folder = arguments[++i];
        } else if (arguments[i].startsWith(kGameFolder + QLatin1Char('='))) {
            folder = arguments[i].mid(kGameFolder.size() + 1);
            if (folder.isEmpty())
                throw missingFolder();
        } else {
            continue;
        }
        if (seen)
            throw std::invalid_argument("--game-folder darf nur einmal angegeben werden.");
        seen = true;
        line.gameFolder = folder.toStdString();
    }
    return line;
}
