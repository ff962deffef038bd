// SPDX-License-Identifier: GPL-3.0-or-later
// The five carried items and the program's own pictures, as the program takes them out of
// itself.

#include "UnpackedCarriedData.h"

#include "resources/CarriedData.h"
#include "tests/support/RealData.h"

#include <QFontDatabase>
#include <QImage>

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;
using namespace resourcestest;

namespace {

// The only names carriedItem is expected to answer; lookup is exact, as "pic" and "PIC" give
// nothing.
const char* const itemNames[] = {"Pic", "xml", "ico", "PDF", "TTF"};

// Maps each regular file's path relative to root, written with forward slashes, to its bytes;
// folders are left out, so two trees compare by their files alone.
std::map<std::string, std::string> treeBytes(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = fileBytes(entry.path());
    }
    return files;
}

// Counts page objects written as /Type /Page followed by a newline, '>' or a space; each of these
// excludes /Type /Pages, whose next character is 's', so the page tree itself is not counted.
int pageCount(const QByteArray& pdf)
{
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page>") + pdf.count("/Type /Page ");
}

} // namespace

TEST(CarriedItems, EachOfTheFiveNamesGivesItsItemAndNoOtherNameGivesAnything)
{
    for (const char* name : itemNames)
        EXPECT_GT(resources::carriedItem(QString::fromLatin1(name)).size(), 1000) << name;
    // Other cases, an empty name, a trailing space and resource paths, one of them with .., must
    // all give nothing.
    for (const char* other : {"pic", "PIC", "Manual", "", "TTF ", "../app/icon.png", "app/icon.png"})
        EXPECT_TRUE(resources::carriedItem(QString::fromLatin1(other)).isEmpty()) << other;
}

TEST(CarriedItems, TheThreeArchivesAreZipFiles)
{
    for (const char* name : {"Pic", "xml", "ico"})
        EXPECT_TRUE(resources::carriedItem(QString::fromLatin1(name)).startsWith("PK\x03\x04")) << name;
}

TEST(CarriedItems, TheManualIsAPdfOfSeveralPages)
{
    const QByteArray pdf = resources::carriedItem("PDF");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_GE(pageCount(pdf), 4);
}

TEST(CarriedItems, TheFontRegistersForTheProcessAndNamesItsFamily)
{
    // The font is registered from memory, where a negative id means Qt could not load it; it is
    // removed at the end so that later tests do not see it.
    const int id = QFontDatabase::addApplicationFontFromData(resources::carriedItem("TTF"));
    ASSERT_GE(id, 0);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.first(), "DejaVu Sans");
    QFontDatabase::removeApplicationFont(id);
}

TEST(CarriedItems, TheXmlArchiveHoldsTheCatalogueTreeByteForByte)
{
    const UnpackedCarriedData& unpacked = UnpackedCarriedData::once();
    const auto carried = treeBytes(unpacked.xml());
    const auto source = treeBytes(testsupport::sourceDir() / "resources/xml");
    ASSERT_FALSE(source.empty());
    EXPECT_TRUE(carried.count("cfgnug.xml"));
    // Names with upper-case extensions such as WCUnits.XML must keep their case, because the map
    // lookups compare exact keys.
    for (const char* edition : {"CL/CLUnits.xml", "WC/WCUnits.XML", "AD/ADUnits.XML", "AD/techtreey.xml"})
        EXPECT_TRUE(carried.count(edition)) << edition;
    // Equal counts plus every source file found with equal bytes mean the two trees match one to
    // one, with no extra carried file.
    EXPECT_EQ(carried.size(), source.size());
    for (const auto& [path, bytes] : source) {
        const auto found = carried.find(path);
        ASSERT_NE(found, carried.end()) << path;
        // The bytes are compared inside EXPECT_TRUE so that a mismatch prints only the path, not
        // both whole files.
        EXPECT_TRUE(found->second == bytes) << path << " differs from its source";
    }
}

// Each archive must be flat: every entry directly in its folder has to be a regular file with the
// given extension, so a subfolder fails the test, and there must be more than 40 of them.
TEST(CarriedItems, PicturesAndPortraitsAreFlatArchivesOfOneKind)
{
    const UnpackedCarriedData& unpacked = UnpackedCarriedData::once();
    const struct {
        fs::path folder;
        const char* extension;
    } archives[] = {{unpacked.pic(), ".bmp"}, {unpacked.ico(), ".jpg"}};
    for (const auto& archive : archives) {
        int files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(archive.folder)) {
            EXPECT_TRUE(entry.is_regular_file()) << entry.path();
            EXPECT_EQ(entry.path().extension(), archive.extension) << entry.path();
            ++files;
        }
        EXPECT_GT(files, 40) << archive.folder;
    }
}

TEST(CarriedItems, BitmapsAre24BitWindowsBitmapsAndPortraitsJpegs)
{
    const UnpackedCarriedData& unpacked = UnpackedCarriedData::once();
    for (const fs::directory_entry& entry : fs::directory_iterator(unpacked.pic())) {
        const std::string bytes = fileBytes(entry.path());
        ASSERT_GT(bytes.size(), 54u) << entry.path();
        EXPECT_EQ(bytes.substr(0, 2), "BM") << entry.path();
        // A Windows bitmap starts with a 14-byte file header followed by the info header, whose
        // bits-per-pixel field lies at offset 28 and compression field at 30; 54 bytes cover both
        // headers.
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << entry.path() << ": bits per pixel";
        EXPECT_EQ(bytes[30], 0) << entry.path() << ": compressed";
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(unpacked.ico())) {
        // Loading with an explicit JPEG format makes any file that is not a JPEG a null image,
        // whose size fails the check.
        const QImage portrait(QString::fromStdString(entry.path().string()), "JPEG");
        EXPECT_EQ(portrait.size(), QSize(64, 64)) << entry.path();
    }
}

TEST(AppPictures, EachPictureLoadsAtTheSizeOfItsPlace)
{
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {
        {"splash.png", {268, 382}},     {"artwork_CL.png", {160, 325}}, {"artwork_WC.png", {160, 323}},
        {"artwork_AD.png", {160, 324}}, {"icon.png", {256, 256}},
    };
    for (const auto& picture : pictures) {
        const QString path = resources::appPicturePath(QString::fromLatin1(picture.name));
        // The path is expected under the :/app/ resource prefix even for a missing name, which
        // then loads as a null image.
        EXPECT_EQ(path, ":/app/" + QString::fromLatin1(picture.name));
        const QImage image(path);
        EXPECT_EQ(image.size(), picture.size) << picture.name;
    }
    EXPECT_TRUE(QImage(resources::appPicturePath("missing.png")).isNull());
}

TEST(AppPictures, TheThreeEditionArtworksDiffer)
{
    // Scaling all three to one size and one pixel format lets the comparison look at pixels alone,
    // since their heights differ (325, 323 and 324).
    const auto scaled = [](const char* name) {
        return QImage(resources::appPicturePath(QString::fromLatin1(name)))
            .scaled(40, 80)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage classic = scaled("artwork_CL.png");
    const QImage warChiefs = scaled("artwork_WC.png");
    const QImage asian = scaled("artwork_AD.png");
    EXPECT_NE(classic, warChiefs);
    EXPECT_NE(classic, asian);
    EXPECT_NE(warChiefs, asian);
}
