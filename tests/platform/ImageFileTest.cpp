// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"
#include "platform/gui/ImageFile.h"

#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string pictureBytes(const char* format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A home folder named in Latin-1 ("Jérôme") is no UTF-8: a QString cannot spell the path, the
// bytes of the path can.
TEST(ReadImageFile, FindsPicturesBelowFolderNamesThatAreNoUtf8)
{
    struct Case {
        const char* folder;
        const char* format;
    };
    const Case cases[] = {{"J\xE9r\xF4me", "BMP"}, {"home \xFF\xFE", "PNG"}, {"Jörg", "BMP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        testsupport::TempDir dir;
        const fs::path file = dir / c.folder / "nuggets" / "pic" / "Nugget.bmp";
        fs::create_directories(file.parent_path());
        platform::writeFileAtomic(file, pictureBytes(c.format));

        const QImage picture = platform::readImageFile(file);

        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(3, 2));
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    }
}

TEST(ReadImageFile, AMissingOrBrokenFileGivesNoPicture)
{
    testsupport::TempDir dir;
    EXPECT_TRUE(platform::readImageFile(dir / "missing.bmp").isNull());
    platform::writeFileAtomic(dir / "broken.bmp", "BM not a picture");
    EXPECT_TRUE(platform::readImageFile(dir / "broken.bmp").isNull());
}

} // namespace
