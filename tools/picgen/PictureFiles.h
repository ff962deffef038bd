// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QSet>
#include <QString>

class QImage;

// One output folder of pictures. The folder is emptied first, so that a picture whose name left
// the catalogues does not linger; names that differ only in case are written once, since the
// program matches file names without regard to case.
class PictureFiles {
public:
    explicit PictureFiles(const QString& folder);

    // Writes the image in the format that the name's extension says: .bmp as a 24-bit Windows
    // bitmap, .jpg as a JPEG, .png as a PNG. False when the file could not be written.
    bool save(const QImage& image, const QString& fileName);
    bool has(const QString& fileName) const;
    int count() const { return static_cast<int>(written_.size()); }

private:
    QDir dir_;
    QSet<QString> written_;
};
