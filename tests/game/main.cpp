#include "tests/game/FaultMatrix.h"
#include "tests/game/GameScreenshots.h"
#include "tests/game/StoreScreenshots.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    // Test discovery runs the program without the test environment: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--shot") == 0)
        return gametest::writeScreenshots(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--store-shots") == 0)
        return gametest::writeStoreScreenshots(argv[2]) ? 0 : 1;
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    gametest::printFaultMatrixTotal();
    return result;
}
