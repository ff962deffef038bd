// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandLine.h"

#include <optional>

class QTextStream;

// The first step of the program, before the application object and any display: reads the
// command line and answers --help, --version and a wrong command line on the terminal. --export
// goes on, without a display (ListExportCommand).
class CommandLineAnswer {
public:
    // The exit code when the program ends here (0 after help or version, 1 when they could not
    // be written, 2 after a wrong command line, which is said on `errors` followed by the usage);
    // otherwise the parsed command line is stored in `line` and the program goes on.
    static std::optional<int> answer(const QStringList& arguments, CommandLine& line,
                                     QTextStream& output, QTextStream& errors);

    // The arguments as the program got them, without its name, in the system's encoding.
    static QStringList arguments(int argc, char** argv);

    static constexpr int outputFailed = 1;
    static constexpr int wrongCommandLine = 2;

private:
    // 0 when everything written to `output` reached it, else outputFailed (said on `errors`).
    static int written(QTextStream& output, QTextStream& errors);
};
