// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFiles.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace {

// 96 dpi: fixed, so that the header does not take the screen's resolution.
constexpr int dotsPerMeter = 3780;

} // namespace

// The whole folder is removed with its contents and then recreated, including missing parents, so
// every run starts from an empty folder.
PictureFiles::PictureFiles(const QString& folder)
    : dir_(folder)
{
    dir_.removeRecursively();
    dir_.mkpath(".");
}

bool PictureFiles::has(const QString& fileName) const
{
    // Names are stored lowercased, so "Icon.PNG" and "icon.png" count as one file.
    return written_.contains(fileName.toLower());
}

bool PictureFiles::save(const QImage& source, const QString& fileName)
{
    // A repeated name reports success without writing again, so the first image saved under that
    // name is the one kept.
    if (has(fileName))
        return true;
    // Only a PNG keeps transparency; for other extensions the image is first flattened to RGB32.
    QImage image = source.hasAlphaChannel() && !fileName.endsWith(".png", Qt::CaseInsensitive)
                       ? source.convertToFormat(QImage::Format_RGB32)
                       : source;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    const QString path = dir_.filePath(fileName);
    QImageWriter writer(path);
    if (fileName.endsWith(".bmp", Qt::CaseInsensitive)) {
        // Qt writes images without a palette as 24-bit bitmaps.
        image = image.convertToFormat(QImage::Format_RGB32);
        writer.setFormat("bmp");
    } else if (fileName.endsWith(".jpg", Qt::CaseInsensitive)) {
        writer.setFormat("jpeg");
        writer.setQuality(90);
    } else {
        writer.setFormat("png");
    }
    // On failure the name is not recorded, so a later save of the same name tries again.
    if (!writer.write(image))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                    | QFile::ReadOther);
    written_.insert(fileName.toLower());
    return true;
}
