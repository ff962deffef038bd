// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/FaultMatrix.h"
#include "tests/game/GameScreenshots.h"
#include "tests/game/StoreScreenshots.h"

#include "tests/support/Readability.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Test discovery runs the program without the test environment: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fault matrix and the kill test start the program hundreds of times, and every start
    // syncs each file it unpacks: on a disk that alone takes minutes. A memory file system, where
    // there is one, makes the syncs free; what is tested stays the same. (Set here, not by CTest:
    // a second variable in the tests' ENVIRONMENT property is lost on its way through test
    // discovery.)
    if (qEnvironmentVariableIsEmpty("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0)
        qputenv("TMPDIR", "/dev/shm");
    QApplication application(argc, argv);
    // "--shot DIR [dark] [12]": the pictures under a dark palette or a larger font.
    if (argc >= 3 && std::strcmp(argv[1], "--shot") == 0) {
        const testsupport::LookScope look(testsupport::lookFromWords(QCoreApplication::arguments().mid(3)));
        return gametest::writeScreenshots(argv[2]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--store-shots") == 0)
        return gametest::writeStoreScreenshots(argv[2]) ? 0 : 1;
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    gametest::printFaultMatrixTotal();
    return result;
}
