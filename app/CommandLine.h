// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

// What the program takes from its command line, read before any window or display exists:
//   --game-folder DIR (or --game-folder=DIR): the game's installation folder as a Linux path,
//   --import FILE (or --import=FILE), or FILE alone (as the desktop passes a file opened with a
//   double click): a list file or shared list to bring into the program,
//   --export LIST FILE (or --export=LIST FILE): the list written as a shared list, no window opens,
//   --help, -h and --version, -v: answered on the terminal, no window opens.
// Qt's own single-dash options (-platform NAME, -style NAME, ...) pass through to Qt.
struct CommandLine {
    enum class Request { Run, Help, Version, Export };

    Request request = Request::Run;
    std::filesystem::path gameFolder;
    // --import FILE: a list file to bring into the program; empty when not given.
    std::filesystem::path importFile;
    // --export LIST FILE: the list ("AD/Meine Liste" or its file) and the file to write.
    std::string exportList;
    std::filesystem::path exportFile;

    // `arguments` without the program name. Throws std::invalid_argument with a German message
    // for an unknown option, an option without its value, an option given twice or a stray argument.
    static CommandLine parse(const QStringList& arguments);

    // The German usage text that --help prints, ending with a line break.
    static QString usage();
    // "Trovalis X.Y.Z", the version of this build.
    static QString versionLine();
};
