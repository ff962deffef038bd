// SPDX-License-Identifier: GPL-3.0-or-later
// The sizes that the windows are laid out for, and the land models' margin, which must be the
// background's colour for a model centred on it to show no seam.

#include "UnpackedCarriedData.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace resourcestest;

namespace {

// Stems of the water models, compared without regard to case. Each must be a full 364 x 364
// picture, while land models must fit within the background.
const char* const waterModels[] = {"ypNuggetEuropeanWreck", "ypNuggetTurtleIsland", "ypNuggetTreasureShipWreck",
                                   "ypNuggetSeaLionRock", "ypNuggetKelp"};

QImage bitmap(const std::filesystem::path& file)
{
    // The BMP reader is forced whatever the extension. A file that fails to load gives a null
    // image of size 0 x 0, which fails every size check.
    return QImage(QString::fromStdString(file.string()), "BMP");
}

bool isWaterModel(const std::string& stem)
{
    for (const char* water : waterModels) {
        // Both sides are lowered, so "ypnuggetkelp" on disk matches the entry "ypNuggetKelp".
        if (lowerCase(water) == lowerCase(stem))
            return true;
    }
    return false;
}

bool isTreasureModel(const std::string& stem)
{
    const std::string lower = lowerCase(stem);
    // rfind with position 0 can only match at the start, so this is a prefix test. "NuggetKelp"
    // becomes "nuggetkelp" and qualifies, while "back" does not.
    return (lower.rfind("nugget", 0) == 0 || lower.rfind("ypnugget", 0) == 0) && lower != "nonugget";
}

} // namespace

TEST(PictureSizes, BackgroundsArtworksAndThumbnailsHaveTheirFixedSizes)
{
    const UnpackedCarriedData& unpacked = UnpackedCarriedData::once();
    // The expected width and height of each file, looked up by its exact name in pic/.
    const struct {
        const char* file;
        QSize size;
    } fixed[] = {
        {"Back.bmp", {364, 364}},      {"Back_CL.bmp", {160, 325}},   {"Back_WC.bmp", {160, 325}},
        {"Back_AD.bmp", {160, 325}},   {"Back_CL_96.bmp", {96, 195}}, {"Back_WC_96.bmp", {96, 195}},
        {"Back_AD_96.bmp", {96, 195}}, {"Amazonia.bmp", {128, 128}},  {"Yukon.bmp", {128, 128}},
        {"Silkroad.bmp", {128, 128}},
    };
    for (const auto& picture : fixed)
        EXPECT_EQ(bitmap(unpacked.pic() / picture.file).size(), picture.size) << picture.file;
}

TEST(PictureSizes, LandModelsFitTheBackgroundAndWaterModelsAreWholeScenes)
{
    const UnpackedCarriedData& unpacked = UnpackedCarriedData::once();
    int land = 0;
    int water = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(unpacked.pic())) {
        const std::string stem = entry.path().stem().string();
        if (!isTreasureModel(stem))
            continue;
        const QSize size = bitmap(entry.path()).size();
        // A water model must match the 364 x 364 background exactly.
        if (isWaterModel(stem)) {
            EXPECT_EQ(size, QSize(364, 364)) << stem;
            ++water;
        } else {
            // A land model must lie within 135 to 356 pixels wide and 123 to 352 pixels high. The
            // failure message prints the actual size.
            EXPECT_TRUE(size.width() >= 135 && size.width() <= 356 && size.height() >= 123 && size.height() <= 352)
                << stem << " is " << size.width() << " x " << size.height();
            ++land;
        }
    }
    // Exactly five water models are expected on disk, one per name in waterModels, and at least 33
    // land models.
    EXPECT_EQ(water, 5);
    EXPECT_GE(land, 33);
}

TEST(PictureSizes, LandModelsStandOnTheBackgroundsColour)
{
    const UnpackedCarriedData& unpacked = UnpackedCarriedData::once();
    const QImage background = bitmap(unpacked.pic() / "Back.bmp");
    // The centre pixel of the 364 x 364 background, at (182, 182), is taken as the ground colour.
    const QRgb ground = background.pixel(182, 182);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(unpacked.pic())) {
        const std::string stem = entry.path().stem().string();
        if (!isTreasureModel(stem) || isWaterModel(stem))
            continue;
        const QImage model = bitmap(entry.path());
        // Only the two top corners are compared with the ground colour.
        for (const QPoint corner : {QPoint(0, 0), QPoint(model.width() - 1, 0)})
            EXPECT_EQ(model.pixel(corner), ground) << stem;
    }
}
