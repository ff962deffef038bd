// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapPainter.h"

#include "SeededRandom.h"
#include "TextPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every coordinate in this file is in thumbnail pixels on a square of side by side; the bottom 22
// of them are later covered by the name strip.
constexpr int side = 128;
// Filled water for lakes, coasts and island seas, and the river colour for every map but the
// Yellow River.
const QColor sea(52, 110, 170);

// The fallback after the switch is reached only for a value outside the listed enumerators, since
// every Land has its own case.
QColor landColour(MapPainter::Land land)
{
    switch (land) {
    case MapPainter::Land::Forest: return QColor(92, 136, 68);
    case MapPainter::Land::Jungle: return QColor(58, 128, 56);
    case MapPainter::Land::Desert: return QColor(206, 170, 112);
    case MapPainter::Land::Snow: return QColor(226, 232, 236);
    case MapPainter::Land::Plains: return QColor(168, 176, 92);
    case MapPainter::Land::Mountains: return QColor(136, 130, 110);
    case MapPainter::Land::Swamp: return QColor(98, 116, 70);
    case MapPainter::Land::Steppe: return QColor(186, 178, 114);
    }
    return QColor(120, 140, 80);
}

// The x range keeps margin pixels from both side edges, while y stops 24 pixels above the bottom
// so points stay clear of the 22-pixel name strip; with the default margin of 6, x lies between 6
// and 122 and y between 6 and 104.
QPointF randomPoint(SeededRandom& random, qreal margin = 6)
{
    return QPointF(random.real(margin, side - margin), random.real(margin, side - 24));
}

} // namespace

MapPainter::MapPainter(const TextPainter& text)
    : text_(text)
{
}

// The list is built once, on the first call, and returned by reference. Because thumbnail seeds
// its random source with the identifier, renaming an identifier changes its picture as well as its
// file name.
const QList<MapPainter::Map>& MapPainter::maps()
{
    using L = Land;
    using W = Water;
    static const QList<Map> all = {
        {"amazonia", "Amazonien", L::Jungle, W::River},
        {"andes", "Anden", L::Mountains, W::None},
        {"araucania", "Araucanien", L::Forest, W::Coast},
        {"bayou", "Bayou", L::Swamp, W::River},
        {"borneo", "Borneo", L::Jungle, W::Coast},
        {"california", "Kalifornien", L::Forest, W::Coast},
        {"caribbean", "Karibik", L::Jungle, W::Islands},
        {"carolina", "Carolina", L::Forest, W::Coast},
        {"ceylon", "Ceylon", L::Jungle, W::Islands},
        {"deccan", "Dekkan", L::Desert, W::River},
        {"greatlakes", "Grosse Seen", L::Forest, W::Lake},
        {"greatplains", "Prärie", L::Plains, W::River},
        {"himalayas", "Himalaya", L::Mountains, W::None},
        {"japan", "Japan", L::Forest, W::Coast},
        {"mongolia", "Mongolei", L::Steppe, W::None},
        {"newengland", "Neu England", L::Forest, W::Coast},
        {"northwestterritory", "Northw. Territory", L::Forest, W::River},
        {"ozarks", "Ozarks", L::Forest, W::River},
        {"painteddesert", "Painted Desert", L::Desert, W::None},
        {"pampas", "Pampa", L::Plains, W::River},
        {"patagonia", "Patagonien", L::Snow, W::Coast},
        {"plymouth", "Plymouth", L::Forest, W::Coast},
        {"rockies", "Rocky Mountains", L::Mountains, W::River},
        {"saguenay", "Saguenay", L::Forest, W::River},
        {"siberia", "Sibirien", L::Snow, W::None},
        {"sonora", "Sonora", L::Desert, W::None},
        {"texas", "Texas", L::Plains, W::None},
        {"yellowriver", "Gelber Fluss", L::Plains, W::River},
        {"yucatan", "Yucatan", L::Jungle, W::Coast},
        {"yukon", "Yukon", L::Snow, W::River},
        {"silkroad", "Seidenstrasse", L::Steppe, W::None},
    };
    return all;
}

// Only the first character is raised to upper case, so "greatlakes" becomes "Greatlakes.bmp" and
// "yellowriver" becomes "Yellowriver.bmp".
QString MapPainter::fileName(const Map& map)
{
    return map.identifier.left(1).toUpper() + map.identifier.mid(1) + ".bmp";
}

// Paints the whole square in the land's base colour, then scatters fourteen soft ellipses a few
// percent darker or lighter so the ground is mottled. With margin 0, centres may sit on the
// border, and the parts outside the image are clipped.
void MapPainter::drawLand(QPainter& painter, const Map& map, SeededRandom& random) const
{
    const QColor base = landColour(map.land);
    painter.fillRect(QRectF(0, 0, side, side), base);
    painter.setPen(Qt::NoPen);
    // The random source is shared with drawWater and drawFeatures, so changing the patch count or
    // the order of draws here shifts every later random value and changes the whole picture.
    for (int patch = 0; patch < 14; ++patch) {
        const QPointF centre = randomPoint(random, 0);
        const qreal radius = random.real(8, 24);
        // QColor::darker and lighter take a percentage, so factors of 104 to 114 change the
        // brightness by only a few percent.
        painter.setBrush(random.chance(0.5) ? base.darker(random.between(104, 114))
                                            : base.lighter(random.between(104, 114)));
        painter.drawEllipse(centre, radius, radius * random.real(0.6, 1.0));
    }
}

// Brush and pen set here are the defaults for the Lake and Coast cases; River and Islands replace
// them.
void MapPainter::drawWater(QPainter& painter, const Map& map, SeededRandom& random) const
{
    painter.setBrush(sea);
    painter.setPen(QPen(sea.lighter(140), 1.2));
    switch (map.water) {
    case Water::None:
        break;
    case Water::River: {
        QPainterPath river;
        // The river runs from a random point on the top edge to a random point on the bottom edge,
        // with its two control points at one third and two thirds of the height.
        river.moveTo(random.real(0, side), 0);
        river.cubicTo(random.real(0, side), side * 0.33, random.real(0, side), side * 0.66,
                      random.real(0, side), side);
        // The path is only stroked, with a 5 to 8 pixel pen, so the river is a line rather than a
        // filled shape.
        painter.setBrush(Qt::NoBrush);
        // The Yellow River carries its loess.
        const QColor water = map.identifier == "yellowriver" ? QColor(196, 164, 80) : sea;
        painter.setPen(QPen(water, random.real(5, 8), Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(river);
        break;
    }
    // Each lake is an outlined ellipse centred at least 20 pixels from the edges; lakes may
    // overlap one another.
    case Water::Lake:
        for (int lake = random.between(2, 3); lake > 0; --lake)
            painter.drawEllipse(randomPoint(random, 20), random.real(14, 26), random.real(9, 16));
        break;
    case Water::Coast: {
        // The sea along one edge, with a wavy shore.
        painter.save();
        // Turning about the centre by 0, 90, 180 or 270 degrees moves the same left-edge shore to
        // any of the four edges; save and restore keep that turn away from later drawing.
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(90 * random.between(0, 3));
        painter.translate(-side / 2.0, -side / 2.0);
        QPainterPath coast;
        coast.moveTo(0, 0);
        // The shore starts 26 to 44 pixels from the left edge at the top, then moves up to 10
        // pixels either way at each quarter of the height. Returning along the left edge closes
        // the path, so the sea fills the area between that edge and the shore.
        qreal x = random.real(26, 44);
        coast.lineTo(x, 0);
        for (int step = 1; step <= 4; ++step) {
            x += random.real(-10, 10);
            coast.lineTo(x, side * step / 4.0);
        }
        coast.lineTo(0, side);
        coast.closeSubpath();
        painter.drawPath(coast);
        painter.restore();
        break;
    }
    case Water::Islands: {
        // The whole square becomes sea, hiding the land patches, so land shows only as the island
        // ellipses drawn next.
        painter.fillRect(QRectF(0, 0, side, side), sea);
        for (int island = random.between(3, 5); island > 0; --island) {
            const QPointF centre = randomPoint(random, 18);
            const qreal rx = random.real(12, 24);
            const qreal ry = random.real(8, 16);
            painter.setBrush(landColour(map.land));
            // The light two-pixel outline gives each island a beach.
            painter.setPen(QPen(QColor(222, 204, 150), 2));
            painter.drawEllipse(centre, rx, ry);
            painter.setPen(Qt::NoPen);
            painter.setBrush(landColour(map.land).darker(150));
            // Three dark dots per island stand for trees, each within half of the island's radii
            // from its centre.
            for (int tree = 0; tree < 3; ++tree)
                painter.drawEllipse(centre + QPointF(random.real(-rx, rx) * 0.5, random.real(-ry, ry) * 0.5),
                                    3.5, 3.5);
        }
        break;
    }
    }
}

void MapPainter::drawFeatures(QPainter& painter, const Map& map, SeededRandom& random) const
{
    const QColor base = landColour(map.land);
    // Islands carry their own trees (drawWater); elsewhere the features spread over the land.
    const int count = map.water == Water::Islands ? 0 : 26;
    for (int i = 0; i < count; ++i) {
        // A spot is drawn on every pass, even where the mountains case draws nothing, so each map
        // uses 26 random points here.
        const QPointF spot = randomPoint(random);
        switch (map.land) {
        case Land::Forest:
        case Land::Jungle:
        case Land::Swamp:
            painter.setPen(QPen(base.darker(160), 1));
            painter.setBrush(base.darker(map.land == Land::Jungle ? 145 : 128));
            painter.drawEllipse(spot, 4.5, 4.5);
            break;
        case Land::Snow:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(50, 86, 60));
            painter.drawPolygon(QPolygonF({spot + QPointF(0, -6), spot + QPointF(4, 3), spot + QPointF(-4, 3)}));
            break;
        case Land::Mountains:
            // Only even passes draw a peak, giving 13 mountains, each scaled by a factor between
            // 0.8 and 1.5. A second white triangle over the top of each peak forms a snow cap.
            if (i % 2 == 0) {
                const qreal size = random.real(0.8, 1.5);
                painter.setPen(QPen(base.darker(150), 1));
                painter.setBrush(base.darker(115));
                painter.drawPolygon(QPolygonF({spot + QPointF(0, -14) * size, spot + QPointF(13, 8) * size,
                                               spot + QPointF(-13, 8) * size}));
                painter.setBrush(Qt::white);
                painter.drawPolygon(QPolygonF({spot + QPointF(0, -14) * size, spot + QPointF(4.5, -6) * size,
                                               spot + QPointF(-4.5, -6) * size}));
            }
            break;
        case Land::Desert:
            painter.setPen(Qt::NoPen);
            // Every fourth pass (i = 0, 4, … 24, seven in all) draws a reddish 7 by 4 rock; the
            // other 19 draw small green shrubs.
            painter.setBrush(i % 4 == 0 ? QColor(176, 96, 60) : QColor(96, 130, 70));
            painter.drawEllipse(spot, i % 4 == 0 ? 7.0 : 2.0, i % 4 == 0 ? 4.0 : 3.0);
            break;
        case Land::Plains:
        case Land::Steppe:
            painter.setPen(QPen(base.darker(135), 1.2, Qt::SolidLine, Qt::RoundCap));
            // Two short strokes from the same foot form a V-shaped tuft of grass.
            painter.drawLine(spot, spot + QPointF(-2, -4));
            painter.drawLine(spot, spot + QPointF(2, -4));
            break;
        }
    }
    // The road is drawn after the features so it lies over them. It runs from the left edge to the
    // right edge, with its ends 30 to 90 pixels down.
    if (map.identifier == "silkroad") {
        QPainterPath road;
        road.moveTo(0, random.real(30, 90));
        road.cubicTo(40, random.real(20, 100), 90, random.real(20, 100), side, random.real(30, 90));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(150, 110, 70), 4, Qt::DashLine, Qt::RoundCap));
        painter.drawPath(road);
    }
}

// Land, water and features must be drawn in this order: it sets the layering (water over land,
// features over water) and the sequence in which the seeded random values are used.
QImage MapPainter::thumbnail(const Map& map) const
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    SeededRandom random(map.identifier);
    drawLand(painter, map, random);
    drawWater(painter, map, random);
    drawFeatures(painter, map, random);

    // A translucent black strip (alpha 140) darkens the bottom 22 pixels so the white name stays
    // readable on any land colour; the text box is inset by 3 pixels on each side.
    painter.fillRect(QRectF(0, side - 22, side, 22), QColor(0, 0, 0, 140));
    text_.drawCentred(painter, QRectF(3, side - 22, side - 6, 22), map.germanName, 13, Qt::white);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel offset places the one-pixel frame on the centres of the outermost pixels, so
    // it covers exactly the border row and column.
    painter.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    return image;
}
