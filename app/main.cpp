#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/ProgramAbortGuard.h"
#include "app/ProgramWindows.h"
#include "app/SplashWindow.h"
#include "app/StartupEnvironment.h"
#include "app/TrovalisApplication.h"
#include "platform/gui/QtMessageBoxes.h"

#include <QThread>

#include <stdexcept>

namespace {

int runProgram(platform::QtMessageBoxes& boxes)
{
    CommandLine commandLine;
    try {
        commandLine = CommandLine::parse(QCoreApplication::arguments().mid(1));
    } catch (const std::invalid_argument& error) {
        boxes.show(nullptr, platform::MessageBoxRequest::error(QString::fromUtf8(error.what())));
        return 2;
    }

    SplashWindow splash;
    QCoreApplication::processEvents();
    splash.show();
    QCoreApplication::processEvents();

    ProgramWindows windows(boxes, QCoreApplication::applicationFilePath().toStdString());
    bool started = false;
    try {
        started = windows.create(StartupEnvironment::forThisMachine(boxes, commandLine.gameFolder));
        if (started) {
            QThread::msleep(2000);
            QCoreApplication::processEvents();
        }
    } catch (...) {
        splash.hide();
        throw;
    }
    splash.hide();
    if (!started)
        return 1;

    windows.main().centreOnScreen();
    windows.main().show();
    if (!commandLine.importFile.empty())
        windows.main().requestImport(commandLine.importFile);
    return TrovalisApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    TrovalisApplication application(argc, argv);
    application.installGermanTranslations();
    platform::QtMessageBoxes boxes;
    application.setMessageBoxes(&boxes);
    return ProgramAbortGuard::run(boxes, [&boxes] { return runProgram(boxes); });
}
