// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/listview/ListViewShots.h"

#include "tests/support/Readability.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    // Test discovery runs the program without the test environment: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // "--shot DIR [dark] [12]": the pictures under a dark palette or a larger font.
    if (argc >= 3 && std::strcmp(argv[1], "--shot") == 0) {
        const testsupport::LookScope look(testsupport::lookFromWords(QCoreApplication::arguments().mid(3)));
        return listviewtest::writeListViewShots(argv[2]) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
