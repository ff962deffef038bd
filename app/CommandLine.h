#pragma once

#include <QStringList>

#include <filesystem>
#include <optional>

// What the program takes from its command line: --game-folder DIR (or --game-folder=DIR),
// the game's installation folder as a Linux path, and --import FILE. Other arguments are Qt's own.
struct CommandLine {
    std::filesystem::path gameFolder;
    // --import FILE: a list file to bring into the program; empty when not given.
    std::filesystem::path importFile;

    // `arguments` without the program name. Throws std::invalid_argument with a German message
    // when --game-folder lacks its folder or comes twice.
    static CommandLine parse(const QStringList& arguments);
};
