// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TrovalisApplication.h"

#include <gtest/gtest.h>

// Window tests need the application object, the program's own; they run on the offscreen platform.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TrovalisApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
