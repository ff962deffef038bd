// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditionPainter.h"

#include "Figures.h"
#include "SeededRandom.h"
#include "TextPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The design grid of the upright artwork: drawMotif and drawTitle use these coordinates, and
// artwork() scales them to the requested size.
constexpr qreal designWidth = 160;
constexpr qreal designHeight = 325;
// Shared by the frames, the Classic star and the headline texts.
const QColor frameGold(214, 176, 84);

// Per-edition sky gradient colours and title lines; a title has one or two lines, and drawTitle
// places them by that count.
struct Look {
    QColor top;
    QColor bottom;
    QStringList title;
};

// A value outside the enum gets an empty Look, with invalid colours and no title lines.
Look lookOf(EditionPainter::Edition edition)
{
    switch (edition) {
    case EditionPainter::Edition::Classic:
        return {QColor(36, 70, 128), QColor(8, 22, 52), {"Classic"}};
    case EditionPainter::Edition::WarChiefs:
        return {QColor(236, 140, 56), QColor(96, 30, 18), {"The War", "Chiefs"}};
    case EditionPainter::Edition::AsianDynasties:
        return {QColor(160, 24, 22), QColor(36, 6, 6), {"The Asian", "Dynasties"}};
    }
    return {};
}

} // namespace

EditionPainter::EditionPainter(const TextPainter& text)
    : text_(text)
{
}

// Besides naming the edition, the code seeds the random source of drawMotif.
QString EditionPainter::code(Edition edition)
{
    switch (edition) {
    case Edition::Classic: return "CL";
    case Edition::WarChiefs: return "WC";
    case Edition::AsianDynasties: return "AD";
    }
    return {};
}

// A vertical gradient from look.top at y 0 to look.bottom at the given height, in the painter's
// current coordinates.
void EditionPainter::drawSky(QPainter& painter, Edition edition, const QSizeF& size) const
{
    const Look look = lookOf(edition);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, look.top);
    sky.setColorAt(1, look.bottom);
    painter.fillRect(QRectF(QPointF(0, 0), size), sky);
}

// Draws in design coordinates and leaves scaling to the caller. A fresh random source is built
// from the edition code on each call, so artwork() and logo() start from the same seed. All motifs
// stay above y 266, where drawTitle's lines begin.
void EditionPainter::drawMotif(QPainter& painter, Edition edition) const
{
    SeededRandom random(code(edition));
    switch (edition) {
    case Edition::Classic: {
        // Eighteen small dots scattered over x 12..148, y 40..110, two random values each.
        for (int i = 0; i < 18; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 230, 170));
            painter.drawEllipse(QPointF(random.real(12, 148), random.real(40, 110)), 1.1, 1.1);
        }
        Figures::star(painter, QPointF(122, 66), 16, frameGold);
        Figures::ship(painter, QRectF(14, 104, 132, 120), false, false);
        // The sea is painted after the ship (box 104..224), so from y 206 down it covers the hull
        // and forms the waterline. Each of the ten waves takes two more random values.
        QLinearGradient sea(0, 206, 0, 262);
        sea.setColorAt(0, QColor(30, 80, 140));
        sea.setColorAt(1, QColor(10, 30, 66));
        painter.fillRect(QRectF(0, 206, designWidth, 56), sea);
        painter.setPen(QPen(QColor(170, 200, 230, 150), 1.2));
        for (int wave = 0; wave < 10; ++wave) {
            const qreal x = random.real(8, 140);
            const qreal y = random.real(212, 254);
            painter.drawLine(QPointF(x, y), QPointF(x + 10, y));
        }
        break;
    }
    case Edition::WarChiefs: {
        // The sun goes first, so the tent (110..230) covers its lower half; the ground strip
        // 226..266 takes the tent's foot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(252, 210, 110));
        painter.drawEllipse(QPointF(80, 120), 40, 40);
        painter.setBrush(QColor(70, 26, 14));
        painter.drawRect(QRectF(0, 226, designWidth, 40));
        Figures::tent(painter, QRectF(28, 110, 104, 120), QColor(222, 192, 140));
        painter.setPen(QPen(QColor(170, 50, 30), 3));
        painter.drawLine(QPointF(46, 200), QPointF(114, 200));
        painter.drawLine(QPointF(56, 176), QPointF(104, 176));
        // A feather above the tent.
        QPainterPath feather;
        feather.moveTo(112, 30);
        feather.cubicTo(134, 50, 132, 80, 118, 100);
        feather.cubicTo(108, 80, 104, 52, 112, 30);
        Figures::shape(painter, feather, QColor(240, 236, 220), 1.2);
        painter.setPen(QPen(QColor(40, 30, 30), 1.4));
        painter.drawLine(QPointF(113, 36), QPointF(118, 104));
        // The tip path is built in a lambda that is called at once, so it is passed as a temporary
        // and drawn dark over the feather's top.
        Figures::shape(painter, [] {
            QPainterPath tip;
            tip.moveTo(112, 30);
            tip.cubicTo(120, 36, 124, 44, 124, 50);
            tip.cubicTo(116, 46, 112, 40, 112, 30);
            return tip;
        }(), QColor(30, 30, 30), 1.0);
        break;
    }
    case Edition::AsianDynasties: {
        // The gradient radius of 48 exceeds the disc's 46, so the disc edge stops just short of
        // the outer colour.
        QRadialGradient sun(QPointF(80, 96), 48);
        sun.setColorAt(0, QColor(255, 226, 130));
        sun.setColorAt(1, QColor(236, 150, 60));
        painter.setPen(Qt::NoPen);
        painter.setBrush(sun);
        painter.drawEllipse(QPointF(80, 96), 46, 46);
        painter.setBrush(QColor(60, 14, 12));
        painter.drawPolygon(QPolygonF({QPointF(0, 250), QPointF(40, 170), QPointF(70, 215),
                                       QPointF(110, 160), QPointF(160, 240), QPointF(160, 266),
                                       QPointF(0, 266)}));
        Figures::shrine(painter, QRectF(30, 128, 100, 112), QColor(40, 36, 36), QColor(210, 60, 36));
        break;
    }
    }
}

// The header sits at the top. One title line goes at 278; two go at 268 and 292, 24 apart. For
// example, "The War"/"Chiefs" fill 268..316, below the motifs and inside the frame's inner edge at
// 321.
void EditionPainter::drawTitle(QPainter& painter, Edition edition) const
{
    text_.drawCentred(painter, QRectF(10, 12, 140, 18), "AGE OF EMPIRES III", 11, frameGold,
                      QColor(20, 10, 6), 1.2);
    const QStringList lines = lookOf(edition).title;
    qreal top = lines.size() == 1 ? 278 : 268;
    for (const QString& line : lines) {
        text_.drawCentred(painter, QRectF(8, top, 144, 24), line, 21, Qt::white, QColor(20, 10, 6), 1.8);
        top += 24;
    }
}

// The 2.5 pen is centred on a rectangle inset on every side, so half of the stroke lies inside the
// inset.
void EditionPainter::drawFrame(QPainter& painter, const QSizeF& size, qreal inset) const
{
    painter.setPen(QPen(frameGold, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset));
}

// Width and height scale independently, so a size off the 160:325 ratio distorts the picture: 320
// x 650 doubles both, while 160 x 160 squashes vertically by about 0.49. The sky covers the whole
// opaque image, so no pixel is left unset. Each later step paints over the earlier ones.
QImage EditionPainter::artwork(Edition edition, const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(size.width() / designWidth, size.height() / designHeight);
    const QSizeF design(designWidth, designHeight);
    drawSky(painter, edition, design);
    drawMotif(painter, edition);
    drawTitle(painter, edition);
    drawFrame(painter, design, 4);
    return image;
}

// The logo is always 256 x 96.
QImage EditionPainter::logo(Edition edition) const
{
    const QSizeF size(256, 96);
    QImage image(size.toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawSky(painter, edition, size);
    // The upright artwork's middle, small, as the emblem on the left.
    painter.save();
    // Together the three transforms map design (x, y) to (14 + 0.34x, 6 + 0.34(y - 24)). Design y
    // 40 lands at 11.4, y 266 at 88.3, and the 160 width shrinks to 54.4, ending at x 68.4, left
    // of the text boxes at 84. restore() returns the text and frame to unscaled coordinates.
    painter.translate(14, 6);
    painter.scale(0.34, 0.34);
    painter.translate(0, -24);
    drawMotif(painter, edition);
    painter.restore();
    text_.drawCentred(painter, QRectF(84, 14, 164, 26), "AoE III", 22, frameGold, QColor(20, 10, 6), 1.6);
    // Both title lines are joined by a space into one line.
    text_.drawCentred(painter, QRectF(84, 50, 164, 30), lookOf(edition).title.join(' '), 18,
                      Qt::white, QColor(20, 10, 6), 1.6);
    drawFrame(painter, size, 3);
    return image;
}

QImage EditionPainter::splash() const
{
    const QSizeF size(268, 382);
    QImage image(size.toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(74, 44, 24));
    ground.setColorAt(1, QColor(22, 12, 8));
    painter.fillRect(QRectF(QPointF(0, 0), size), ground);

    // The glow fades to zero alpha at radius 120, so it blends into the brown ground without an
    // edge.
    QRadialGradient glow(QPointF(134, 230), 120);
    glow.setColorAt(0, QColor(255, 214, 110, 120));
    glow.setColorAt(1, QColor(255, 214, 110, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(134, 230), 120, 120);

    text_.drawCentred(painter, QRectF(10, 26, 248, 56), "Trovalis", 48, frameGold, QColor(30, 14, 6), 2.5);
    text_.drawCentred(painter, QRectF(10, 88, 248, 20), "Schatzlisten-Editor für", 15,
                      QColor(244, 230, 196));
    text_.drawCentred(painter, QRectF(10, 108, 248, 20), "Age of Empires III", 15,
                      QColor(244, 230, 196));

    // Both coin heaps draw from this one source, so the second heap's jitter continues the first's
    // sequence, and reordering the calls moves the coins. The chest is drawn after them and covers
    // where they overlap.
    SeededRandom random("splash");
    Figures::coins(painter, QRectF(44, 250, 70, 50), random, false);
    Figures::coins(painter, QRectF(156, 254, 70, 46), random, false);
    Figures::chest(painter, QRectF(74, 160, 120, 120));
    for (const QPointF spark : {QPointF(70, 170), QPointF(204, 160), QPointF(186, 214)})
        Figures::star(painter, spark, 10, QColor(255, 236, 150));

    text_.drawCentred(painter, QRectF(10, 318, 248, 16), "Classic · The War Chiefs · The Asian Dynasties",
                      10.5, QColor(214, 196, 160));
    text_.drawCentred(painter, QRectF(10, 342, 248, 18), "Die Schätze werden vorbereitet …", 12,
                      QColor(244, 230, 196));
    drawFrame(painter, size, 5);
    return image;
}

QImage EditionPainter::windowIcon(int size) const
{
    // A transparent premultiplied image, so the corners outside the rounded square stay
    // see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Drawn on a 256 pixel grid: every size shows the same picture.
    painter.scale(size / 256.0, size / 256.0);
    QLinearGradient ground(0, 0, 0, 256);
    ground.setColorAt(0, QColor(140, 40, 26));
    ground.setColorAt(1, QColor(70, 16, 10));
    painter.setPen(QPen(frameGold, 10));
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    Figures::chest(painter, QRectF(44, 56, 168, 150));
    Figures::star(painter, QPointF(196, 62), 26, QColor(255, 236, 150));
    return image;
}
