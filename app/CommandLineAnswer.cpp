// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLineAnswer.h"

#include <QTextStream>

#include <stdexcept>

std::optional<int> CommandLineAnswer::answer(const QStringList& arguments, CommandLine& line,
                                             QTextStream& output, QTextStream& errors)
{
    // A parse error ends here: its message, a blank line and the whole usage go to errors, nothing
    // goes to output, and the exit code is wrongCommandLine.
    try {
        line = CommandLine::parse(arguments);
    } catch (const std::invalid_argument& error) {
        errors << "trovalis: " << QString::fromUtf8(error.what()) << "\n\n" << CommandLine::usage();
        errors.flush();
        return wrongCommandLine;
    }
    switch (line.request) {
    case CommandLine::Request::Help:
        return written(output << CommandLine::usage(), errors);
    case CommandLine::Request::Version:
        return written(output << CommandLine::versionLine() << '\n', errors);
    // Run and Export return no exit code, so the caller goes on with line as parsed.
    case CommandLine::Request::Run:
    case CommandLine::Request::Export:
        break;
    }
    return std::nullopt;
}

// A help that did not reach its reader (a full disk, a closed pipe) is no success: a script that
// reads it must learn so.
int CommandLineAnswer::written(QTextStream& output, QTextStream& errors)
{
    // The status only tells whether the text reached the device once the flush has pushed the
    // buffered text out.
    output.flush();
    if (output.status() == QTextStream::Ok)
        return 0;
    errors << "trovalis: Die Ausgabe konnte nicht geschrieben werden.\n";
    errors.flush();
    return outputFailed;
}

QStringList CommandLineAnswer::arguments(int argc, char** argv)
{
    QStringList result;
    // Starting at 1 leaves out the program name in argv[0].
    for (int i = 1; i < argc; ++i)
        result.append(QString::fromLocal8Bit(argv[i]));
    return result;
}
