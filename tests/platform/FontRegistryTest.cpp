// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/FontRegistry.h"

#include "platform/Files.h"
#include "tests/platform/GuiApplication.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

#include <filesystem>

TEST(RegisterApplicationFont, ReportsTheFamilyOfAFont)
{
    const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(font))
        GTEST_SKIP() << font << " is not installed";
    platformtest::guiApplication();
    const std::string bytes = platform::readFile(font);

    const auto family =
        platform::registerApplicationFont(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));

    ASSERT_TRUE(family);
    EXPECT_EQ(*family, "DejaVu Sans");
    EXPECT_TRUE(QFontDatabase::families().contains(*family));
}

TEST(RegisterApplicationFont, NoFontNoFamily)
{
    platformtest::guiApplication();
    EXPECT_EQ(platform::registerApplicationFont(QByteArray("this is not a TrueType font at all")),
              std::nullopt);
    EXPECT_EQ(platform::registerApplicationFont(QByteArray()), std::nullopt);
}
