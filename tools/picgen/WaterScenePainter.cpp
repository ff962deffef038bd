// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaterScenePainter.h"

#include "Figures.h"
#include "SeededRandom.h"
#include "TextPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace {

// Water scenes are square, side pixels each way.
constexpr int side = 364;

QPainterPath ellipsePath(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

} // namespace

WaterScenePainter::WaterScenePainter(const TextPainter& text)
    : text_(text)
{
}

const QStringList& WaterScenePainter::waterModels()
{
    // isWaterModel compares case-insensitively, so the capitals of "YPNuggetTreasureShipWreck" do
    // not matter.
    static const QStringList models = {"ypNuggetEuropeanWreck", "ypNuggetTurtleIsland",
                                       "YPNuggetTreasureShipWreck", "ypNuggetSeaLionRock",
                                       "ypNuggetKelp"};
    return models;
}

bool WaterScenePainter::isWaterModel(const QString& name)
{
    return waterModels().contains(name, Qt::CaseInsensitive);
}

// Draws 26 crests with two random values each, so 52 values are used before drawKelp draws. Crests
// start at x 10..324 and are 28 wide, so they end by 352, inside the picture.
void WaterScenePainter::drawSea(QPainter& painter, SeededRandom& random) const
{
    // Light shallows at the top, deep water at the bottom where the white warning stands.
    QLinearGradient sea(0, 0, 0, side);
    sea.setColorAt(0.0, QColor(96, 184, 200));
    sea.setColorAt(0.55, QColor(40, 110, 160));
    sea.setColorAt(1.0, QColor(14, 40, 82));
    painter.fillRect(QRectF(0, 0, side, side), sea);
    // Crests are open paths; a brush would fill the area under each curve.
    painter.setBrush(Qt::NoBrush);
    for (int wave = 0; wave < 26; ++wave) {
        const qreal x = random.real(10, side - 40);
        const qreal y = random.real(36, side - 60);
        painter.setPen(QPen(QColor(220, 240, 250, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath crest;
        crest.moveTo(x, y);
        crest.quadTo(x + 7, y - 5, x + 14, y);
        crest.quadTo(x + 21, y - 5, x + 28, y);
        painter.drawPath(crest);
    }
}

// Must be called after the object it covers. The surface is made of 26-pixel periods, each rising
// 5 and falling 5 about y, and is closed along the bottom edge. The fill is partly transparent, so
// the object stays visible through the water.
void WaterScenePainter::drawWaterline(QPainter& painter, qreal y) const
{
    // Water in front of the lower part of an object: it sits in the sea, not on it.
    QLinearGradient water(0, y, 0, side);
    water.setColorAt(0.0, QColor(40, 112, 160, 210));
    water.setColorAt(1.0, QColor(14, 40, 82, 230));
    QPainterPath surface;
    surface.moveTo(0, y);
    // x takes 0, 26, ..., 364, so the last period starts at the right edge.
    for (int x = 0; x <= side; x += 26) {
        surface.quadTo(x + 6.5, y - 5, x + 13, y);
        surface.quadTo(x + 19.5, y + 5, x + 26, y);
    }
    surface.lineTo(side, side);
    surface.lineTo(0, side);
    surface.closeSubpath();
    painter.setPen(QPen(QColor(220, 240, 250, 160), 1.5));
    painter.setBrush(water);
    painter.drawPath(surface);
}

// The rock is drawn first so the ship overlaps it. Only the junk wreck adds a chest. The waterline
// at 262 covers the lower parts of all three.
void WaterScenePainter::drawWreck(QPainter& painter, bool junk) const
{
    Figures::rock(painter, QRectF(30, 200, 110, 90), QColor(110, 104, 96));
    Figures::ship(painter, QRectF(70, 90, 250, 200), junk, true);
    if (junk)
        Figures::chest(painter, QRectF(40, 190, 70, 56));
    drawWaterline(painter, 262);
}

// w is the outline width shared by every shape. The two small ellipses are drawn before the shell,
// so the shell covers their inner ends.
void WaterScenePainter::drawTurtleIsland(QPainter& painter) const
{
    const qreal w = 2.2;
    Figures::shape(painter, ellipsePath(QRectF(40, 180, 60, 34)), QColor(120, 150, 90), w);
    Figures::shape(painter, ellipsePath(QRectF(250, 200, 70, 30)), QColor(120, 150, 90), w);
    Figures::shape(painter, ellipsePath(QRectF(90, 120, 190, 150)), QColor(112, 128, 70), w);
    // The shell's plates.
    painter.setPen(QPen(QColor(70, 84, 40), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(140, 150, 90, 80));
    painter.drawLine(QPointF(185, 122), QPointF(185, 150));
    painter.drawLine(QPointF(185, 230), QPointF(185, 268));
    painter.drawLine(QPointF(92, 190), QPointF(140, 190));
    painter.drawLine(QPointF(230, 190), QPointF(278, 190));
    // The head ellipse spans x 268..324 over the shell's right edge; the eye at 304..310 sits in
    // it.
    Figures::shape(painter, ellipsePath(QRectF(268, 168, 56, 40)), QColor(136, 160, 100), w);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 20));
    painter.drawEllipse(QRectF(304, 178, 6, 6));
    // A palm on its back.
    Figures::shape(painter, ellipsePath(QRectF(150, 140, 70, 30)), QColor(222, 204, 150), w);
    // The trunk runs from the sand patch at (186, 156) up to (176, 70). Each frond curves from
    // that top to its tip through a control point halfway across at y 58.
    painter.setPen(QPen(colours::wood, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(186, 156), QPointF(176, 70));
    for (const QPointF tip : {QPointF(130, 78), QPointF(150, 52), QPointF(206, 50), QPointF(226, 80),
                              QPointF(176, 40)}) {
        QPainterPath frond;
        frond.moveTo(176, 70);
        frond.quadTo((176 + tip.x()) / 2, 58, tip.x(), tip.y());
        painter.setPen(QPen(colours::leaves, 7, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(frond);
    }
    // The waterline at 240 cuts across the lower part of the shell.
    drawWaterline(painter, 240);
}

void WaterScenePainter::drawSeaLionRock(QPainter& painter) const
{
    Figures::rock(painter, QRectF(60, 130, 250, 150), QColor(124, 118, 108));
    const QColor hide(96, 74, 56);
    // Two sea lions lying on the rock, heads raised.
    for (const auto& [body, mirrored] : {std::pair{QRectF(96, 150, 96, 34), false},
                                         std::pair{QRectF(196, 172, 92, 32), true}}) {
        painter.save();
        // Translating, scaling x by -1 and translating back mirrors about the body's centre line,
        // so the second sea lion faces the other way with the same coordinates. Restoring at the
        // end of each pass undoes the flip.
        if (mirrored) {
            painter.translate(body.center().x(), 0);
            painter.scale(-1, 1);
            painter.translate(-body.center().x(), 0);
        }
        // The neck rises from the body's left side to above the head's position and closes back
        // into the body; the head is placed 46 pixels above the body's top.
        QPainterPath neck;
        neck.moveTo(body.left() + body.width() * 0.12, body.center().y());
        neck.cubicTo(body.left(), body.top() - 10, body.left() + body.width() * 0.1, body.top() - 30,
                     body.left() + body.width() * 0.22, body.top() - 34);
        neck.lineTo(body.left() + body.width() * 0.36, body.top() - 26);
        neck.cubicTo(body.left() + body.width() * 0.3, body.top() - 10, body.left() + body.width() * 0.4,
                     body.top(), body.left() + body.width() * 0.45, body.center().y());
        neck.closeSubpath();
        // The body is drawn before the neck, so the neck overlaps it.
        Figures::shape(painter, ellipsePath(body), hide, 2.2);
        Figures::shape(painter, neck, hide, 2.2);
        const QRectF head(body.left() + body.width() * 0.06, body.top() - 46, 30, 22);
        Figures::shape(painter, ellipsePath(head), hide, 2.2);
        Figures::shape(painter, ellipsePath(QRectF(head.left() - 8, head.top() + 9, 16, 10)),
                       hide.lighter(120), 1.6);
        // A fore flipper on the rock.
        Figures::shape(painter, ellipsePath(QRectF(body.left() + body.width() * 0.25, body.bottom() - 8,
                                                   24, 10)),
                       hide.darker(115), 1.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 16, 14));
        painter.drawEllipse(QRectF(head.left() + 7, head.top() + 6, 5, 5));
        painter.setPen(QPen(QColor(230, 226, 210), 1));
        for (int whisker = -1; whisker <= 1; ++whisker)
            painter.drawLine(QPointF(head.left() - 2, head.top() + 15),
                             QPointF(head.left() - 12, head.top() + 13 + whisker * 4));
        painter.restore();
    }
    drawWaterline(painter, 250);
}

void WaterScenePainter::drawKelp(QPainter& painter, SeededRandom& random) const
{
    // The chest is drawn first, so the strands pass in front of it.
    Figures::chest(painter, QRectF(140, 250, 90, 70));
    for (int strand = 0; strand < 9; ++strand) {
        // Strands start 40 apart from x 24, moved by up to 8 either way, and reach up to a random
        // top of 60..150.
        const qreal x = 24 + strand * 40 + random.real(-8, 8);
        QPainterPath kelp;
        kelp.moveTo(x, side);
        const qreal top = random.real(60, 150);
        for (qreal y = side; y > top; y -= 40)
            kelp.quadTo(x + ((static_cast<int>(y) / 40) % 2 ? 16 : -16), y - 20, x, y - 40);
        painter.setPen(QPen(QColor(52, 130, 70), 7, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(kelp);
        // The same path drawn again, thinner and lighter, leaves a highlight inside each dark
        // strand.
        painter.setPen(QPen(QColor(90, 170, 90), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(kelp);
    }
    for (int fish = 0; fish < 5; ++fish) {
        const QPointF centre(random.real(50, 310), random.real(70, 220));
        QPainterPath body;
        // An ellipse 28 by 12 with a triangle tail from 12 to 24 pixels right of the centre.
        body.addEllipse(QRectF(centre.x() - 14, centre.y() - 6, 28, 12));
        body.moveTo(centre + QPointF(12, 0));
        body.lineTo(centre + QPointF(24, -8));
        body.lineTo(centre + QPointF(24, 8));
        body.closeSubpath();
        Figures::shape(painter, body, QColor(240, 170, 50), 1.4);
    }
}

// The seed is the name as given, not lowercased, so names that differ in case get different waves
// and kelp. drawSea always runs first, so drawKelp's draws follow its 52.
QImage WaterScenePainter::scene(const QString& name) const
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    SeededRandom random(name);
    drawSea(painter, random);

    const QString lower = name.toLower();
    // "treasureshipwreck" also contains "wreck", so it is tested first.
    // "YPNuggetTreasureShipWreck" gives the junk wreck and "ypNuggetEuropeanWreck" the plain one.
    // Any name that matches no test, "ypNuggetKelp" among them, gets kelp.
    if (lower.contains("treasureshipwreck"))
        drawWreck(painter, true);
    else if (lower.contains("wreck"))
        drawWreck(painter, false);
    else if (lower.contains("turtle"))
        drawTurtleIsland(painter);
    else if (lower.contains("sealion"))
        drawSeaLionRock(painter);
    else
        drawKelp(painter, random);

    // The name stands at the top; the program writes its own captions over the bottom.
    text_.drawCentred(painter, QRectF(8, 8, side - 16, 24), name, 17, Qt::white, QColor(10, 40, 70),
                      1.8);
    // The caption is drawn last so it lies over the scene; it shrinks when the name is wider than
    // the 348-pixel band less its outline.
    return image;
}
