// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/CommandLineAnswer.h"
#include "app/ListExportCommand.h"
#include "app/MainWindow.h"
#include "app/ProgramAbortGuard.h"
#include "app/ProgramWindows.h"
#include "app/SplashWindow.h"
#include "app/StartupEnvironment.h"
#include "app/TerminationWatch.h"
#include "app/TrovalisApplication.h"
#include "platform/MemoryReuse.h"
#include "platform/TerminationSignals.h"
#include "platform/gui/QtMessageBoxes.h"

#include <QTextStream>
#include <QThread>

namespace {

int runProgram(platform::QtMessageBoxes& boxes, const CommandLine& commandLine)
{
    SplashWindow splash;
    // Events are processed around show() so the splash is painted before the start-up's blocking
    // work begins.
    QCoreApplication::processEvents();
    splash.show();
    QCoreApplication::processEvents();

    ProgramWindows windows(boxes, QCoreApplication::applicationFilePath().toStdString());
    bool started = false;
    try {
        StartupEnvironment environment = StartupEnvironment::forThisMachine(boxes, commandLine.gameFolder);
        environment.showProgress = [&splash](const QString& doing, int done, int total) {
            splash.showProgress(doing, done, total);
        };
        // False where the start-up was given up: the program then ends with exit code 1 and no
        // window is shown.
        started = windows.create(environment);
        if (started) {
            QThread::msleep(2000);
            QCoreApplication::processEvents();
        }
    } catch (...) {
        // Hidden before rethrowing, so the splash does not stay on screen over whatever handles
        // the exception.
        splash.hide();
        throw;
    }
    splash.hide();
    if (!started)
        return 1;
    // A signal during the start-up ends the program now that the start-up's steps are done.
    if (const int signalNumber = platform::TerminationSignals::received())
        return TerminationWatch::exitCodeFor(signalNumber);

    windows.main().centreOnScreen();
    windows.main().show();
    // An import named on the command line is requested only once the main window shows.
    if (!commandLine.importFile.empty())
        windows.main().requestImport(commandLine.importFile);
    return TrovalisApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Help, version and a wrong command line are answered on the terminal, before anything
    // needs a display.
    CommandLine commandLine;
    {
        // The streams live only in this block, so they are flushed and gone before anything else
        // runs.
        QTextStream output(stdout);
        QTextStream errors(stderr);
        // An exit code comes back only where the command line was answered here; otherwise
        // commandLine is filled and the start goes on.
        if (const auto exitCode = CommandLineAnswer::answer(CommandLineAnswer::arguments(argc, argv),
                                                             commandLine, output, errors))
            return *exitCode;
    }

    // Writing a shared list needs no window, so no display either.
    if (commandLine.request == CommandLine::Request::Export) {
        // A QCoreApplication is enough for the export, as no widget is created.
        QCoreApplication application(argc, argv);
        QTextStream output(stdout);
        QTextStream errors(stderr);
        return ListExportCommand::run(commandLine, output, errors);
    }

    platform::keepFreedMemoryForReuse();
    TrovalisApplication application(argc, argv);
    application.installGermanTranslations();
    platform::QtMessageBoxes boxes;
    // From here on, an error that a handler lets through is shown in a Qt message box.
    application.setMessageBoxes(&boxes);
    // The watch must live until exec() returns, which exitEventLoops ends with 128 + the signal's
    // number.
    const TerminationWatch termination(&TerminationWatch::exitEventLoops);
    return ProgramAbortGuard::run(boxes, [&boxes, &commandLine] { return runProgram(boxes, commandLine); });
}
