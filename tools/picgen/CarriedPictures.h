// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CatalogueScan;
class TextPainter;

// Everything that the picture tool writes: the bitmaps of the "Pic" archive, the portraits of
// the "ico" archive and the program's own pictures.
class CarriedPictures {
public:
    CarriedPictures(const TextPainter& text, const CatalogueScan& catalogues);

    // Each returns the number of files written, or -1 when one could not be written.
    int writeBitmaps(const QString& folder) const;
    int writePortraits(const QString& folder) const;
    int writeAppPictures(const QString& folder) const;
    // The program's icon at each of `sizes`, as "icon-<size>.png".
    int writeIcons(const QString& folder, const QList<int>& sizes) const;

    // The file that holds a treasure model's picture: the model's name + ".bmp", except for the
    // few files that the carried data spells in another case than the names pointing to them.
    static QString bitmapFileName(const QString& model);
    // The file of a referenced portrait; "cointech.jpg" is carried as "CoinTech.jpg".
    static QString portraitFileName(const QString& referenced);
    // The portraits that the resource and target-group dialogs name themselves.
    static const QStringList& fixedPortraits();

private:
    const TextPainter& text_;
    const CatalogueScan& catalogues_;
};
