#pragma once

#include <QStringList>

#include <filesystem>

// What the program takes from its command line: only --game-folder DIR (or --game-folder=DIR),
// the game's installation folder as a Linux path. Other arguments are Qt's own and left to it.
struct CommandLine {
    std::filesystem::path gameFolder;

    // `arguments` without the program name. Throws std::invalid_argument with a German message
    // when --game-folder lacks its folder or comes twice.
    static CommandLine parse(const QStringList& arguments);
};
