// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class TextPainter;

// The artworks of the three editions (backgrounds of the dialogs, pictures of the start view,
// logos) and the program's splash picture and window icon.
class EditionPainter {
public:
    enum class Edition { Classic, WarChiefs, AsianDynasties };

    explicit EditionPainter(const TextPainter& text);

    static QString code(Edition edition);

    // The edition's upright artwork at any size; drawn for 160 x 325 and scaled.
    QImage artwork(Edition edition, const QSize& size) const;
    QImage logo(Edition edition) const;
    QImage splash() const;
    // The program's icon, drawn for a square of `size` pixels (256 for the window).
    QImage windowIcon(int size = 256) const;

private:
    void drawSky(QPainter& painter, Edition edition, const QSizeF& size) const;
    void drawMotif(QPainter& painter, Edition edition) const;
    void drawTitle(QPainter& painter, Edition edition) const;
    void drawFrame(QPainter& painter, const QSizeF& size, qreal inset) const;

    const TextPainter& text_;
};
