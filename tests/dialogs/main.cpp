// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialogs/DialogScreenshots.h"
#include "tests/support/Readability.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The offscreen platform cannot raise windows and says so each time a dialog opens.
void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()"))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietRaise);
    // Test discovery runs the program without the test environment: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // "--shot DIR [dark] [12]": the pictures under a dark palette or a larger font.
    if (argc >= 3 && std::strcmp(argv[1], "--shot") == 0) {
        const testsupport::LookScope look(testsupport::lookFromWords(QCoreApplication::arguments().mid(3)));
        return dialogstest::writeDialogScreenshots(argv[2]) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
