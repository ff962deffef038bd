// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PictureLayout.h"

#include <gtest/gtest.h>

namespace {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -10.5 gives -10. Other values go to
// the nearest integer, so -2.6 gives -3.
TEST(PictureLayoutTest, RoundsHalvesToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {
        {2.5, 2}, {3.5, 4}, {-7.5, -8}, {-10.5, -10}, {93.5, 94}, {130.5, 130}, {2.4, 2}, {-2.6, -3}, {0.0, 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(pages::roundHalfEven(value), expected) << value;
}

TEST(PictureLayoutTest, ShrinkBitmapChangesEachSideByItsRoundedShare)
{
    struct Case {
        QSize before;
        int percent;
        QSize after;
    };
    const Case cases[] = {
        {{364, 364}, -30, {255, 255}},  // the background
        {{159, 155}, -38, {99, 96}},    // 60.42 and 58.9
        {{25, 35}, -30, {17, 25}},      // 7.5 goes to 8, 10.5 to 10
    };
    for (const Case& c : cases) {
        QImage picture(c.before, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(pages::ShrinkBitmap(picture, c.percent));
        EXPECT_EQ(picture.size(), c.after);
        EXPECT_EQ(picture.pixelColor(c.after.width() / 2, c.after.height() / 2), QColor(Qt::red));
    }
}

// A null image and a 100 % shrink, which would leave no pixels, both report failure. The 1 x 1
// picture keeps its size.
TEST(PictureLayoutTest, FailedShrinkLeavesThePicture)
{
    QImage none;
    EXPECT_FALSE(pages::ShrinkBitmap(none, -30));
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::green);
    EXPECT_FALSE(pages::ShrinkBitmap(tiny, -100));
    EXPECT_EQ(tiny.size(), QSize(1, 1));
}

// Offsets are rounded half-even. For example, 414 + (224 - 37) / 2 = 414 + 93.5 gives 508, and 323
// + (364 - 61) / 2 = 323 + 151.5 gives 475. A picture wider than the box gets a negative left
// edge.
TEST(PictureLayoutTest, CentresWithEvenHalves)
{
    EXPECT_EQ(pages::centredTopLeft(QRect(268, 414, 224, 224), QSize(62, 37)), QPoint(349, 508));
    EXPECT_EQ(pages::centredTopLeft(QRect(580, 323, 364, 364), QSize(103, 61)), QPoint(710, 475));
    EXPECT_EQ(pages::centredTopLeft(QRect(0, 0, 100, 100), QSize(120, 100)), QPoint(-10, 0));
}

} // namespace
