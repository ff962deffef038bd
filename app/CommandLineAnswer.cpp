#include "app/CommandLineAnswer.h"

#include <QTextStream>

#include <stdexcept>

std::optional<int> CommandLineAnswer::answer(const QStringList& arguments, CommandLine& line,
                                             QTextStream& output, QTextStream& errors)
{
    try {
        line = CommandLine::parse(arguments);
    } catch (const std::invalid_argument& error) {
        errors << "trovalis: " << QString::fromUtf8(error.what()) << "\n\n" << CommandLine::usage();
        errors.flush();
        return wrongCommandLine;
    }
    switch (line.request) {
    case CommandLine::Request::Help:
        output << CommandLine::usage();
        output.flush();
        return 0;
    case CommandLine::Request::Version:
        output << CommandLine::versionLine() << '\n';
        output.flush();
        return 0;
    case CommandLine::Request::Run:
    case CommandLine::Request::Export:
        break;
    }
    return std::nullopt;
}

QStringList CommandLineAnswer::arguments(int argc, char** argv)
{
    QStringList result;
    for (int i = 1; i < argc; ++i)
        result.append(QString::fromLocal8Bit(argv[i]));
    return result;
}
