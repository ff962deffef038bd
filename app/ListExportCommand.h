// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextStream;
struct CommandLine;

// trovalis --export LIST FILE: the list written as a shared list (model::SharedListExport), on the
// terminal, with no window and no display: the game is found as the start finds it, but a choice
// it would ask for ends the command with the reason.
class ListExportCommand {
public:
    // The exit code: 0 when the file was written (said on `output`), 1 otherwise (the reason on
    // `errors`).
    static int run(const CommandLine& line, QTextStream& output, QTextStream& errors);

    static constexpr int failed = 1;
};
