// SPDX-License-Identifier: GPL-3.0-or-later
#include "Figures.h"

#include "SeededRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <tuple>

namespace {

// Maps fractions of `box` to a rectangle. For box (0, 0, 200, 100), part(box, 0, 0.42, 1, 0.58)
// gives (0, 42, 200, 58). Fractions below 0 or above 1 reach outside the box, which some figures
// use on purpose.
QRectF part(const QRectF& box, qreal left, qreal top, qreal width, qreal height)
{
    return QRectF(box.left() + left * box.width(), box.top() + top * box.height(),
                  width * box.width(), height * box.height());
}

// The point at fractions (x, y) of `box`. For example, at((10, 20, 100, 50), 0.5, 1.0) is (60,
// 70).
QPointF at(const QRectF& box, qreal x, qreal y)
{
    return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
}

QPainterPath ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QPainterPath rectangle(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// Closing the subpath makes the outline join the last point back to the first.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Round caps extend the stroke by half its width beyond both end points.
void line(QPainter& painter, const QPointF& from, const QPointF& to, const QColor& colour,
          qreal width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

// A dark rim disc, then a wood disc at 0.72 of the radius. Six spokes run 60 degrees apart from
// the centre to that inner disc's edge, drawn last so they show on top.
void wheel(QPainter& painter, const QPointF& centre, qreal radius, qreal lineWidth)
{
    Figures::shape(painter, ellipse(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius,
                                           2 * radius)),
                   colours::darkWood, lineWidth);
    Figures::shape(painter, ellipse(QRectF(centre.x() - radius * 0.72, centre.y() - radius * 0.72,
                                           1.44 * radius, 1.44 * radius)),
                   colours::wood, lineWidth * 0.6);
    for (int spoke = 0; spoke < 6; ++spoke) {
        const qreal angle = spoke * M_PI / 3;
        line(painter, centre,
             centre + QPointF(std::cos(angle) * radius * 0.72, std::sin(angle) * radius * 0.72),
             colours::darkWood, lineWidth);
    }
}

} // namespace

// One ninetieth of the box's shorter side, never below 1. A 132 x 120 box gives 120 / 90 ≈ 1.33; a
// 60 x 40 box would give 0.44 and so gets 1.
qreal Figures::lineWidth(const QRectF& box)
{
    return std::max<qreal>(1.0, std::min(box.width(), box.height()) / 90.0);
}

// The outline is the fill darkened by a factor of 1.7, so every figure is edged in its own colour.
// Pen and brush stay set on the painter, so later raw draw calls must set their own.
void Figures::shape(QPainter& painter, const QPainterPath& path, const QColor& fill,
                    qreal lineWidth)
{
    painter.setPen(QPen(fill.darker(170), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

// Only a filled, outline-free ellipse slightly darker than the ground.
void Figures::groundShadow(QPainter& painter, const QRectF& box, const QColor& ground)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground.darker(118));
    painter.drawEllipse(box);
}

// Draw order makes the picture. The gold ellipse comes first, and the lid (top about 0.05..0.45)
// and body (0.42..1.0) then cover it, leaving only the parts outside them visible. The iron bands
// and the lock plate are drawn over the body, and the keyhole dot goes last.
void Figures::chest(QPainter& painter, const QRectF& box)
{
    const qreal w = lineWidth(box);
    const QRectF body = part(box, 0.0, 0.42, 1.0, 0.58);
    QPainterPath lid;
    lid.moveTo(at(box, 0.0, 0.45));
    lid.cubicTo(at(box, 0.0, 0.05), at(box, 1.0, 0.05), at(box, 1.0, 0.45));
    lid.closeSubpath();
    // Coins spill out under the raised lid.
    shape(painter, ellipse(part(box, 0.1, 0.30, 0.8, 0.25)), colours::gold, w);
    shape(painter, lid, colours::wood, w);
    shape(painter, rectangle(body), colours::wood, w);
    for (qreal x : {0.12, 0.82})
        shape(painter, rectangle(part(box, x, 0.2, 0.07, 0.8)), colours::iron, w * 0.7);
    shape(painter, rectangle(part(box, 0.43, 0.40, 0.14, 0.2)), colours::gold, w * 0.7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours::darkWood);
    painter.drawEllipse(QRectF(at(box, 0.485, 0.47), QSizeF(box.width() * 0.03, box.height() * 0.06)));
}

// Draws four rows of 5, 4, 3 and 2 coins, 14 in all. In the bottom row the coin centres fall at
// 0.16, 0.33, 0.5, 0.67 and 0.84 of the width. Each coin takes two random values, x then y, so a
// heap uses 28. A shared source therefore shifts the next heap.
void Figures::coins(QPainter& painter, const QRectF& box, SeededRandom& random, bool squareHoles)
{
    const qreal w = lineWidth(box);
    const qreal radius = box.width() * 0.11;
    // A heap: rows that narrow towards the top, the bottom row drawn first.
    for (int row = 0; row < 4; ++row) {
        const int inRow = 5 - row;
        for (int i = 0; i < inRow; ++i) {
            const qreal x = box.left() + box.width() * (0.5 + (i - (inRow - 1) / 2.0) * 0.17)
                            + random.real(-2, 2);
            // Rows rise by 0.75 of the radius. The bottom row's centre is 0.6 radius above the box
            // bottom, and the coin is 1.1 radius tall, so its lower edge sits 0.05 radius above
            // the bottom, before jitter.
            const qreal y = box.bottom() - radius * 0.6 - row * radius * 0.75 + random.real(-1, 1);
            const QRectF coin(x - radius, y - radius * 0.55, 2 * radius, 1.1 * radius);
            shape(painter, ellipse(coin), colours::gold, w * 0.8);
            if (squareHoles) {
                const qreal hole = radius * 0.3;
                shape(painter, rectangle(QRectF(x - hole / 2, y - hole / 3, hole, hole * 0.66)),
                      QColor(60, 45, 20), w * 0.4);
            } else {
                painter.setPen(QPen(colours::gold.darker(130), w * 0.6));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(coin.adjusted(radius * 0.3, radius * 0.18, -radius * 0.3,
                                                  -radius * 0.18));
            }
        }
    }
}

// Stacks three rows of 3, 2 and 1 logs, each row 1/3.5 of the box height. The rows span 1.0, about
// 0.87 and about 0.73 of the width, with the top and height of a log depending only on its row.
// Only the one random x shift per log differs between logs of a row, six values in all.
void Figures::logs(QPainter& painter, const QRectF& box, SeededRandom& random, bool bamboo)
{
    const qreal w = lineWidth(box);
    const int rows = 3;
    const qreal height = box.height() / (rows + 0.5);
    for (int row = 0; row < rows; ++row) {
        const int inRow = rows - row;
        const qreal rowWidth = box.width() * (0.6 + 0.4 * inRow / rows);
        const qreal top = box.bottom() - (row + 1) * height * 0.92;
        for (int i = 0; i < inRow; ++i) {
            const qreal sliceHeight = height / inRow * 0.9 + height * 0.1;
            const QRectF log(box.center().x() - rowWidth / 2 + random.real(-3, 3),
                             top + (height - sliceHeight) / 2, rowWidth, sliceHeight);
            const QColor bark = bamboo ? QColor(170, 176, 82) : colours::wood;
            // The bark starts a quarter of the log height right of the left edge, so the end
            // ellipse (half the height wide) drawn next covers its start.
            shape(painter, rectangle(log.adjusted(log.height() / 4, 0, 0, 0)), bark, w);
            const QRectF end(log.left(), log.top(), log.height() / 2, log.height());
            shape(painter, ellipse(end), bamboo ? QColor(214, 208, 140) : QColor(214, 170, 112), w);
            if (bamboo) {
                // Knots fall at 0.3, 0.55 and 0.8 of the length.
                for (qreal knot = 0.3; knot < 1.0; knot += 0.25)
                    line(painter, QPointF(log.left() + knot * log.width(), log.top()),
                         QPointF(log.left() + knot * log.width(), log.bottom()),
                         bark.darker(150), w);
            } else {
                painter.setPen(QPen(colours::darkWood, w * 0.6));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(end.adjusted(end.width() * 0.25, end.height() * 0.25,
                                                 -end.width() * 0.25, -end.height() * 0.25));
            }
        }
    }
}

// The big crate sits at the lower left, with the smaller one above it. Each gets two diagonal
// braces and an inner border inset by two line widths.
void Figures::crates(QPainter& painter, const QRectF& box, bool jars)
{
    const qreal w = lineWidth(box);
    const QRectF big = part(box, 0.0, 0.35, 0.55, 0.65);
    const QRectF small = part(box, 0.12, 0.0, 0.38, 0.36);
    for (const QRectF& crate : {big, small}) {
        shape(painter, rectangle(crate), QColor(176, 128, 74), w);
        line(painter, crate.topLeft(), crate.bottomRight(), colours::darkWood, w);
        line(painter, crate.bottomLeft(), crate.topRight(), colours::darkWood, w);
        painter.setPen(QPen(colours::darkWood, w));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(crate.adjusted(w * 2, w * 2, -w * 2, -w * 2));
    }
    if (jars) {
        for (qreal x : {0.58, 0.78}) {
            QPainterPath jar;
            const QRectF body = part(box, x, 0.45, 0.2, 0.55);
            // The belly is lowered by 15% and the neck added as a rectangle. simplified() merges
            // the two into one outline, so the neck's lower edge is not stroked across the belly.
            jar.addEllipse(body.adjusted(0, body.height() * 0.15, 0, 0));
            jar.addRect(QRectF(body.center().x() - body.width() * 0.2, body.top(), body.width() * 0.4,
                               body.height() * 0.25));
            shape(painter, jar.simplified(), QColor(150, 70, 40), w);
        }
    } else {
        // A sack beside the crates.
        QPainterPath sack;
        sack.moveTo(at(box, 0.62, 1.0));
        sack.cubicTo(at(box, 0.52, 0.55), at(box, 0.68, 0.42), at(box, 0.78, 0.38));
        sack.cubicTo(at(box, 0.88, 0.42), at(box, 1.04, 0.55), at(box, 0.96, 1.0));
        sack.closeSubpath();
        shape(painter, sack, QColor(206, 184, 136), w);
        line(painter, at(box, 0.72, 0.47), at(box, 0.86, 0.47), colours::darkWood, w);
    }
}

// Seven fruits fill two rows: column i % 4 and row i / 4 give four at y 0.22 and three at y 0.36.
// Each takes one random x jitter, and the colours cycle through the four. The basket body, from
// 0.45 down, is drawn after the fruit and the loaf and covers their lower parts.
void Figures::basket(QPainter& painter, const QRectF& box, SeededRandom& random)
{
    const qreal w = lineWidth(box);
    const QColor fruit[] = {QColor(200, 40, 36), QColor(240, 160, 40), QColor(120, 170, 40),
                            QColor(210, 60, 50)};
    for (int i = 0; i < 7; ++i) {
        const qreal x = 0.18 + (i % 4) * 0.18 + random.real(-0.03, 0.03);
        const qreal y = 0.22 + (i / 4) * 0.14;
        shape(painter, ellipse(part(box, x, y, 0.2, 0.24)), fruit[i % 4], w);
    }
    // A loaf on top.
    shape(painter, ellipse(part(box, 0.42, 0.12, 0.36, 0.2)), QColor(196, 140, 70), w);
    QPainterPath body;
    body.moveTo(at(box, 0.05, 0.45));
    body.lineTo(at(box, 0.95, 0.45));
    body.lineTo(at(box, 0.82, 1.0));
    body.lineTo(at(box, 0.18, 1.0));
    body.closeSubpath();
    shape(painter, body, QColor(190, 150, 84), w);
    // Each weave line is inset by 0.1 + 0.2 × (y - 0.45), which keeps it inside the sloping sides.
    // At y 0.55 it runs from 0.12 to 0.88.
    for (qreal y = 0.55; y < 1.0; y += 0.11)
        line(painter, at(box, 0.1 + (y - 0.45) * 0.2, y), at(box, 0.9 - (y - 0.45) * 0.2, y),
             QColor(140, 100, 50), w);
}

// When broken, the right end lifts by 0.08 of the height, and the cover ribs follow with a shift
// of tilt × x. The cover is drawn before the bed so the bed hides its lower edge. The wheels come
// last.
void Figures::wagon(QPainter& painter, const QRectF& box, const QColor& canvas, bool broken)
{
    const qreal w = lineWidth(box);
    const qreal tilt = broken ? 0.08 : 0.0;
    // Shaft to the left.
    line(painter, at(box, 0.02, 0.62), at(box, 0.2, 0.66), colours::darkWood, w * 2);
    QPainterPath bed = polygon({at(box, 0.14, 0.58), at(box, 0.92, 0.58 - tilt),
                                at(box, 0.9, 0.76 - tilt), at(box, 0.16, 0.76)});
    QPainterPath cover;
    cover.moveTo(at(box, 0.17, 0.6));
    cover.cubicTo(at(box, 0.1, 0.0), at(box, 0.96, 0.0 - tilt), at(box, 0.9, 0.6 - tilt));
    cover.closeSubpath();
    shape(painter, cover, canvas, w);
    for (qreal x : {0.35, 0.53, 0.71})
        line(painter, at(box, x, 0.12 - tilt * x), at(box, x, 0.58 - tilt * x), canvas.darker(125), w);
    shape(painter, bed, colours::wood, w);
    const qreal radius = box.height() * 0.17;
    wheel(painter, at(box, 0.28, 0.8), radius, w);
    if (broken) {
        // The back wheel lies on the ground.
        shape(painter, ellipse(QRectF(at(box, 0.66, 0.88), QSizeF(radius * 2.2, radius * 0.6))),
              colours::darkWood, w);
    } else {
        wheel(painter, at(box, 0.76, 0.8), radius, w);
    }
}

void Figures::cabin(QPainter& painter, const QRectF& box)
{
    const qreal w = lineWidth(box);
    // The log lines are drawn over the wall. The roof triangle then overlaps the wall's top, with
    // a dark gap on it. A door, two windows and a board across the right window follow.
    const QRectF wall = part(box, 0.08, 0.42, 0.84, 0.58);
    shape(painter, rectangle(wall), QColor(150, 104, 60), w);
    for (qreal y = 0.5; y < 1.0; y += 0.1)
        line(painter, at(box, 0.08, y), at(box, 0.92, y), colours::darkWood, w * 0.7);
    QPainterPath roof = polygon({at(box, 0.0, 0.46), at(box, 0.5, 0.05), at(box, 1.0, 0.46)});
    shape(painter, roof, QColor(110, 80, 56), w);
    // A broken roof: a dark gap.
    shape(painter, polygon({at(box, 0.58, 0.22), at(box, 0.7, 0.28), at(box, 0.62, 0.34)}),
          QColor(40, 30, 24), w * 0.6);
    shape(painter, rectangle(part(box, 0.42, 0.62, 0.16, 0.38)), QColor(60, 40, 24), w);
    shape(painter, rectangle(part(box, 0.16, 0.58, 0.16, 0.16)), QColor(50, 50, 60), w);
    shape(painter, rectangle(part(box, 0.68, 0.58, 0.16, 0.16)), QColor(50, 50, 60), w);
    line(painter, at(box, 0.68, 0.58), at(box, 0.84, 0.74), colours::wood, w * 1.5);
}

void Figures::cave(QPainter& painter, const QRectF& box)
{
    const qreal w = lineWidth(box);
    QPainterPath hill;
    hill.moveTo(at(box, 0.0, 1.0));
    hill.cubicTo(at(box, 0.02, 0.3), at(box, 0.3, 0.0), at(box, 0.55, 0.05));
    hill.cubicTo(at(box, 0.85, 0.1), at(box, 1.0, 0.45), at(box, 1.0, 1.0));
    hill.closeSubpath();
    shape(painter, hill, colours::stone, w);
    // Three lighter slabs on the hill, then the dark mouth arch rising from the bottom edge.
    for (const QRectF& slab : {part(box, 0.12, 0.3, 0.22, 0.14), part(box, 0.62, 0.22, 0.2, 0.12),
                               part(box, 0.72, 0.55, 0.18, 0.14)})
        shape(painter, ellipse(slab), colours::stone.lighter(112), w * 0.6);
    QPainterPath mouth;
    mouth.moveTo(at(box, 0.3, 1.0));
    mouth.cubicTo(at(box, 0.3, 0.45), at(box, 0.7, 0.45), at(box, 0.7, 1.0));
    mouth.closeSubpath();
    shape(painter, mouth, QColor(28, 24, 22), w);
}

void Figures::shrine(QPainter& painter, const QRectF& box, const QColor& roof, const QColor& pillars)
{
    const qreal w = lineWidth(box);
    // The base, the two pillars and the dark interior come first, so the roof tiers drawn next
    // cover their tops.
    shape(painter, rectangle(part(box, 0.08, 0.9, 0.84, 0.1)), colours::stone, w);
    for (qreal x : {0.2, 0.72})
        shape(painter, rectangle(part(box, x, 0.42, 0.08, 0.48)), pillars, w);
    shape(painter, rectangle(part(box, 0.3, 0.5, 0.4, 0.4)), QColor(70, 50, 40), w);
    // Two tiers of upswept roofs.
    for (const auto& [top, bottom, inset] : {std::tuple{0.26, 0.44, 0.0}, std::tuple{0.04, 0.2, 0.14}}) {
        QPainterPath tier;
        tier.moveTo(at(box, inset, top));
        tier.quadTo(at(box, 0.2 + inset, bottom), at(box, 0.5, bottom - 0.04));
        tier.quadTo(at(box, 0.8 - inset, bottom), at(box, 1.0 - inset, top));
        tier.lineTo(at(box, 0.72 - inset * 0.5, top + 0.02));
        tier.lineTo(at(box, 0.5, top - 0.06));
        tier.lineTo(at(box, 0.28 + inset * 0.5, top + 0.02));
        tier.closeSubpath();
        shape(painter, tier, roof, w);
    }
    shape(painter, rectangle(part(box, 0.36, 0.2, 0.28, 0.08)), pillars, w);
}

void Figures::tower(QPainter& painter, const QRectF& box)
{
    const qreal w = lineWidth(box);
    const QRectF body = part(box, 0.2, 0.18, 0.6, 0.82);
    shape(painter, rectangle(body), colours::stone, w);
    // Four merlons at 0.14, 0.34, 0.54 and 0.74, each 0.12 wide. The ledge drawn next, spanning
    // 0.14..0.86, covers their feet and the body's top.
    for (int i = 0; i < 4; ++i)
        shape(painter, rectangle(part(box, 0.14 + i * 0.2, 0.02, 0.12, 0.18)), colours::stone, w);
    shape(painter, rectangle(part(box, 0.14, 0.14, 0.72, 0.08)), colours::stone.darker(110), w);
    for (qreal y = 0.3; y < 1.0; y += 0.12)
        line(painter, at(box, 0.2, y), at(box, 0.8, y), colours::stone.darker(135), w * 0.6);
    QPainterPath door;
    door.moveTo(at(box, 0.4, 1.0));
    door.cubicTo(at(box, 0.4, 0.7), at(box, 0.6, 0.7), at(box, 0.6, 1.0));
    door.closeSubpath();
    shape(painter, door, QColor(50, 36, 28), w);
    shape(painter, rectangle(part(box, 0.45, 0.36, 0.1, 0.14)), QColor(30, 30, 36), w);
    // Cracks: the tower is abandoned.
    line(painter, at(box, 0.66, 0.3), at(box, 0.72, 0.44), QColor(60, 58, 52), w);
    line(painter, at(box, 0.72, 0.44), at(box, 0.68, 0.56), QColor(60, 58, 52), w);
}

void Figures::tree(QPainter& painter, const QRectF& box, bool bent, const QColor& leaves)
{
    const qreal w = lineWidth(box);
    QPainterPath trunk;
    // The bent trunk curves right to x 0.92 and ends in a cut of 0.08 height. Its crowns sit at
    // that end. The straight trunk tapers from 0.14 wide at the ground to 0.08 at 0.4.
    if (bent) {
        trunk.moveTo(at(box, 0.42, 1.0));
        trunk.cubicTo(at(box, 0.42, 0.6), at(box, 0.6, 0.45), at(box, 0.92, 0.42));
        trunk.lineTo(at(box, 0.92, 0.5));
        trunk.cubicTo(at(box, 0.66, 0.54), at(box, 0.54, 0.66), at(box, 0.56, 1.0));
    } else {
        trunk.moveTo(at(box, 0.43, 1.0));
        trunk.lineTo(at(box, 0.46, 0.4));
        trunk.lineTo(at(box, 0.54, 0.4));
        trunk.lineTo(at(box, 0.57, 1.0));
    }
    trunk.closeSubpath();
    shape(painter, trunk, colours::wood, w);
    const QList<QRectF> crowns = bent ? QList<QRectF>{part(box, 0.62, 0.18, 0.36, 0.3),
                                                      part(box, 0.76, 0.3, 0.24, 0.22)}
                                      : QList<QRectF>{part(box, 0.1, 0.12, 0.5, 0.4),
                                                      part(box, 0.4, 0.1, 0.5, 0.42),
                                                      part(box, 0.22, 0.0, 0.56, 0.36)};
    // The crowns are drawn after the trunk and hide its top.
    for (const QRectF& crown : crowns)
        shape(painter, ellipse(crown), leaves, w);
}

void Figures::rock(QPainter& painter, const QRectF& box, const QColor& stone)
{
    const qreal w = lineWidth(box);
    QPainterPath rock = polygon({at(box, 0.0, 1.0), at(box, 0.08, 0.45), at(box, 0.3, 0.12),
                                 at(box, 0.58, 0.0), at(box, 0.86, 0.2), at(box, 1.0, 0.62),
                                 at(box, 0.96, 1.0)});
    shape(painter, rock, stone, w);
    // The light facet shares the rock's two top vertices, so it reads as a lit face; the crack
    // starts at the facet's lower corner.
    shape(painter, polygon({at(box, 0.3, 0.12), at(box, 0.58, 0.0), at(box, 0.5, 0.4),
                            at(box, 0.26, 0.44)}),
          stone.lighter(118), w * 0.6);
    line(painter, at(box, 0.5, 0.4), at(box, 0.62, 0.78), stone.darker(150), w);
}

void Figures::animal(QPainter& painter, const QRectF& box, const AnimalLook& look)
{
    const qreal w = lineWidth(box);
    // All AnimalLook sizes are fractions of the box height. With legLength 0.3 and bodyHeight 0.4,
    // legTop is 0.7 and the body spans 0.38..0.78, so a fifth of the body hangs over the legs. The
    // head is on the left, facing left.
    const qreal legTop = 1.0 - look.legLength;
    const QRectF body = part(box, 0.22, legTop - look.bodyHeight * 0.8, 0.66, look.bodyHeight);
    // Legs first, so that the body covers their tops.
    for (qreal x : {0.28, 0.38, 0.7, 0.8})
        shape(painter, rectangle(part(box, x, legTop - 0.08, 0.07, look.legLength + 0.08)),
              x < 0.5 && x > 0.3 ? look.fur.darker(112) : look.fur, w);
    if (look.flatTail) {
        shape(painter, ellipse(part(box, 0.8, legTop - 0.12, 0.2, 0.14)), look.fur.darker(140), w);
    } else {
        QPainterPath tail;
        tail.moveTo(at(box, 0.86, legTop - look.bodyHeight * 0.6));
        tail.quadTo(at(box, 1.0, legTop - look.bodyHeight * 0.5), at(box, 0.98, legTop + 0.05));
        // The tail is a stroked curve, 0.09 of the box height thick when bushy and 0.04 otherwise.
        painter.setPen(QPen(look.fur.darker(120), box.height() * (look.bushyTail ? 0.09 : 0.04),
                            Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tail);
    }
    shape(painter, ellipse(body), look.fur, w);
    if (look.stripes) {
        for (qreal x = 0.4; x < 0.85; x += 0.1)
            line(painter, at(box, x, legTop - look.bodyHeight * 0.7), at(box, x - 0.03, legTop - 0.05),
                 QColor(30, 24, 20), w * 1.6);
    }
    const qreal head = look.headSize;
    const QRectF skull = part(box, 0.06, legTop - look.bodyHeight * 0.8 - head * 0.45, head * 0.9, head);
    if (look.pointedEars) {
        for (qreal dx : {0.12, 0.3})
            shape(painter, polygon({QPointF(skull.left() + dx * skull.width() * 2, skull.top() + skull.height() * 0.2),
                                    QPointF(skull.left() + (dx + 0.08) * skull.width() * 2, skull.top() - skull.height() * 0.3),
                                    QPointF(skull.left() + (dx + 0.16) * skull.width() * 2, skull.top() + skull.height() * 0.2)}),
                  look.fur.darker(110), w);
    } else {
        for (qreal dx : {0.25, 0.7})
            shape(painter, ellipse(QRectF(skull.left() + dx * skull.width() - skull.width() * 0.14,
                                          skull.top() - skull.height() * 0.1, skull.width() * 0.28,
                                          skull.height() * 0.28)),
                  look.fur.darker(110), w);
    }
    shape(painter, ellipse(skull), look.fur, w);
    // A larger snout pushes the muzzle further left of the skull and widens it. A snout of 0 gives
    // a muzzle 0.3 of the skull wide, flush with the skull's left side.
    const QRectF muzzle(skull.left() - skull.width() * look.snout * 0.6,
                        skull.top() + skull.height() * 0.45, skull.width() * (0.3 + look.snout * 0.6),
                        skull.height() * 0.4);
    shape(painter, ellipse(muzzle), look.fur.lighter(115), w);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 16, 14));
    painter.drawEllipse(QRectF(muzzle.left() - w, muzzle.top() + muzzle.height() * 0.2, muzzle.height() * 0.35,
                               muzzle.height() * 0.35));
    painter.drawEllipse(QRectF(skull.left() + skull.width() * 0.3, skull.top() + skull.height() * 0.3,
                               skull.height() * 0.12, skull.height() * 0.12));
    if (look.horn) {
        shape(painter, polygon({QPointF(muzzle.left() + muzzle.width() * 0.2, muzzle.top() + 1),
                                QPointF(muzzle.left() + muzzle.width() * 0.3, muzzle.top() - skull.height() * 0.5),
                                QPointF(muzzle.left() + muzzle.width() * 0.6, muzzle.top() + 1)}),
              QColor(230, 220, 196), w);
    }
}

void Figures::person(QPainter& painter, const QRectF& box, const QColor& coat, bool bound)
{
    const qreal w = lineWidth(box);
    if (bound) {
        // The stake the captive is tied to.
        shape(painter, rectangle(part(box, 0.44, 0.0, 0.12, 1.0)), colours::wood, w);
    }
    for (qreal x : {0.36, 0.54})
        shape(painter, rectangle(part(box, x, 0.7, 0.1, 0.3)), QColor(70, 60, 50), w);
    QPainterPath body = polygon({at(box, 0.28, 0.72), at(box, 0.34, 0.3), at(box, 0.66, 0.3),
                                 at(box, 0.72, 0.72)});
    shape(painter, body, coat, w);
    if (!bound) {
        for (qreal x : {0.22, 0.7})
            shape(painter, rectangle(part(box, x, 0.32, 0.08, 0.32)), coat.darker(115), w);
    }
    shape(painter, ellipse(part(box, 0.36, 0.04, 0.28, 0.26)), colours::skin, w);
    shape(painter, ellipse(part(box, 0.34, 0.0, 0.32, 0.12)), QColor(80, 56, 36), w);
    if (bound) {
        for (qreal y : {0.4, 0.55, 0.7})
            line(painter, at(box, 0.26, y), at(box, 0.74, y + 0.04), QColor(196, 170, 110), w * 1.5);
    }
}

void Figures::pumpkins(QPainter& painter, const QRectF& box, int count)
{
    const qreal w = lineWidth(box);
    // With several pumpkins each is 1.25 / count wide, so neighbours overlap, and x spreads them
    // from 0 to 1 - width. For 3 the width is about 0.417 and x is 0, 0.292 and 0.583, so the last
    // one ends at 1. A count of 0 draws nothing, and max avoids dividing by zero.
    const qreal width = 1.0 / std::max(1, count) * (count > 1 ? 1.25 : 1.0);
    for (int i = 0; i < count; ++i) {
        const qreal x = count > 1 ? i * (1.0 - width) / (count - 1) : 0.0;
        // Index count / 2 is drawn full size; the others are drawn at 0.82 and pushed down so
        // every bottom sits on the box bottom (0.344 + 0.656 = 1). With 2 pumpkins the right one
        // is the large one.
        const qreal scale = (i == count / 2) ? 1.0 : 0.82;
        const QRectF fruit = part(box, x + width * (1 - scale) / 2, 0.2 + 0.8 * (1 - scale),
                                  width * scale, 0.8 * scale);
        shape(painter, ellipse(fruit), QColor(232, 128, 26), w);
        for (qreal rib : {0.25, 0.5, 0.75}) {
            painter.setPen(QPen(QColor(180, 88, 16), w));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(fruit.left() + fruit.width() * (rib - 0.12), fruit.top(),
                                       fruit.width() * 0.24, fruit.height()));
        }
        shape(painter, rectangle(QRectF(fruit.center().x() - fruit.width() * 0.05,
                                        fruit.top() - fruit.height() * 0.12, fruit.width() * 0.1,
                                        fruit.height() * 0.16)),
              QColor(90, 110, 40), w);
    }
}

void Figures::wheat(QPainter& painter, const QRectF& box, int count)
{
    const qreal w = lineWidth(box);
    for (int i = 0; i < count; ++i) {
        // Sheaves start 0.32 apart and are 0.36 wide, with odd ones starting 0.08 lower. Three
        // sheaves end exactly at the right edge, and more reach past it. A single sheaf is centred
        // at half width.
        const QRectF sheaf = count > 1 ? part(box, i * 0.32, (i % 2) * 0.08, 0.36, 1.0 - (i % 2) * 0.08)
                                       : part(box, 0.25, 0.0, 0.5, 1.0);
        const QPointF waist(sheaf.center().x(), sheaf.top() + sheaf.height() * 0.55);
        // Nine stalks fan out from a waist at 55% of the height. The tops spread wider than the
        // feet, and the outer tops sit lower, each with an ear. The binding band is drawn across
        // the waist last.
        for (int stalk = -4; stalk <= 4; ++stalk) {
            const QPointF top(sheaf.center().x() + stalk * sheaf.width() * 0.1,
                              sheaf.top() + std::abs(stalk) * sheaf.height() * 0.02);
            const QPointF bottom(sheaf.center().x() + stalk * sheaf.width() * 0.07, sheaf.bottom());
            line(painter, top, waist, QColor(214, 176, 70), w * 1.5);
            line(painter, waist, bottom, QColor(196, 156, 60), w * 1.5);
            shape(painter, ellipse(QRectF(top.x() - sheaf.width() * 0.05, top.y() - sheaf.height() * 0.02,
                                          sheaf.width() * 0.1, sheaf.height() * 0.16)),
                  QColor(236, 200, 90), w * 0.6);
        }
        shape(painter, rectangle(QRectF(waist.x() - sheaf.width() * 0.3, waist.y() - sheaf.height() * 0.03,
                                        sheaf.width() * 0.6, sheaf.height() * 0.06)),
              QColor(150, 96, 44), w);
    }
}

void Figures::chart(QPainter& painter, const QRectF& box)
{
    const qreal w = lineWidth(box);
    const QRectF sheet = part(box, 0.08, 0.1, 0.84, 0.8);
    shape(painter, rectangle(sheet), QColor(236, 220, 176), w);
    // Rolled ends are drawn at both sides over the sheet's edges. The dashed route ends under a
    // red cross at about (0.63, 0.56).
    for (qreal x : {0.0, 0.92})
        shape(painter, ellipse(part(box, x, 0.06, 0.08, 0.88)), QColor(212, 190, 140), w);
    // A coast line, a route and a compass rose.
    QPainterPath coast;
    coast.moveTo(at(box, 0.14, 0.3));
    coast.cubicTo(at(box, 0.3, 0.2), at(box, 0.4, 0.5), at(box, 0.5, 0.35));
    coast.cubicTo(at(box, 0.6, 0.2), at(box, 0.7, 0.4), at(box, 0.86, 0.28));
    painter.setPen(QPen(QColor(70, 110, 150), w * 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(coast);
    painter.setPen(QPen(QColor(170, 40, 30), w * 1.5, Qt::DashLine));
    painter.drawLine(at(box, 0.2, 0.75), at(box, 0.62, 0.55));
    line(painter, at(box, 0.6, 0.52), at(box, 0.66, 0.6), QColor(170, 40, 30), w * 2);
    line(painter, at(box, 0.66, 0.52), at(box, 0.6, 0.6), QColor(170, 40, 30), w * 2);
    star(painter, at(box, 0.78, 0.7), box.height() * 0.12, QColor(120, 90, 60));
}

void Figures::flag(QPainter& painter, const QRectF& box, const QColor& cloth)
{
    const qreal w = lineWidth(box);
    shape(painter, rectangle(part(box, 0.05, 0.0, 0.06, 1.0)), colours::darkWood, w);
    QPainterPath banner;
    banner.moveTo(at(box, 0.11, 0.04));
    banner.cubicTo(at(box, 0.4, -0.04), at(box, 0.6, 0.12), at(box, 0.95, 0.04));
    banner.lineTo(at(box, 0.95, 0.5));
    banner.cubicTo(at(box, 0.6, 0.58), at(box, 0.4, 0.42), at(box, 0.11, 0.5));
    banner.closeSubpath();
    shape(painter, banner, cloth, w);
    // A skull on the banner.
    const QColor bone(236, 232, 220);
    shape(painter, ellipse(part(box, 0.42, 0.12, 0.2, 0.2)), bone, w * 0.6);
    shape(painter, rectangle(part(box, 0.46, 0.28, 0.12, 0.06)), bone, w * 0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 20));
    painter.drawEllipse(part(box, 0.46, 0.18, 0.05, 0.05));
    painter.drawEllipse(part(box, 0.53, 0.18, 0.05, 0.05));
    line(painter, at(box, 0.36, 0.36), at(box, 0.68, 0.44), bone, w * 2);
    line(painter, at(box, 0.36, 0.44), at(box, 0.68, 0.36), bone, w * 2);
}

// The pole stub reaches to -0.04, a little above the box.
void Figures::tent(QPainter& painter, const QRectF& box, const QColor& cloth)
{
    const qreal w = lineWidth(box);
    shape(painter, polygon({at(box, 0.0, 1.0), at(box, 0.5, 0.05), at(box, 1.0, 1.0)}), cloth, w);
    shape(painter, polygon({at(box, 0.38, 1.0), at(box, 0.5, 0.45), at(box, 0.62, 1.0)}),
          QColor(40, 32, 26), w);
    line(painter, at(box, 0.5, 0.05), at(box, 0.5, -0.04), colours::darkWood, w * 2);
}

void Figures::campfire(QPainter& painter, const QRectF& box)
{
    const qreal w = lineWidth(box);
    // The crossed logs are stroked at a tenth of the box height, independent of lineWidth. The
    // inner flame is drawn over the outer one.
    line(painter, at(box, 0.1, 0.95), at(box, 0.9, 0.75), colours::darkWood, box.height() * 0.1);
    line(painter, at(box, 0.1, 0.75), at(box, 0.9, 0.95), colours::darkWood, box.height() * 0.1);
    QPainterPath flame;
    flame.moveTo(at(box, 0.25, 0.85));
    flame.cubicTo(at(box, 0.1, 0.5), at(box, 0.45, 0.4), at(box, 0.5, 0.0));
    flame.cubicTo(at(box, 0.6, 0.35), at(box, 0.9, 0.5), at(box, 0.75, 0.85));
    flame.closeSubpath();
    shape(painter, flame, QColor(240, 120, 30), w);
    QPainterPath inner;
    inner.moveTo(at(box, 0.38, 0.85));
    inner.cubicTo(at(box, 0.3, 0.6), at(box, 0.48, 0.55), at(box, 0.5, 0.35));
    inner.cubicTo(at(box, 0.56, 0.55), at(box, 0.7, 0.6), at(box, 0.62, 0.85));
    inner.closeSubpath();
    shape(painter, inner, QColor(252, 220, 80), w * 0.5);
}

void Figures::ship(QPainter& painter, const QRectF& box, bool junk, bool wrecked)
{
    const qreal w = lineWidth(box);
    // save/restore undoes the tilt. A wreck is turned 14 degrees anticlockwise on screen around
    // the box centre.
    painter.save();
    if (wrecked) {
        painter.translate(box.center());
        painter.rotate(-14);
        painter.translate(-box.center());
    }
    QPainterPath hull;
    hull.moveTo(at(box, 0.0, 0.62));
    // A junk's bow rises to 0.56, and its hull is drawn in a darker red-brown.
    hull.lineTo(at(box, 1.0, junk ? 0.56 : 0.62));
    hull.cubicTo(at(box, 0.92, 0.9), at(box, 0.3, 0.95), at(box, 0.1, 0.88));
    hull.closeSubpath();
    shape(painter, hull, junk ? QColor(120, 60, 36) : colours::wood, w);
    line(painter, at(box, 0.04, 0.7), at(box, 0.95, 0.68), colours::darkWood, w);
    // A wreck keeps one mast from 0.3 down with a torn sail; otherwise two masts from 0.05. Junk
    // is tested first, so a wrecked junk gets battened sails on its single short mast.
    const QList<qreal> masts = wrecked ? QList<qreal>{0.4} : QList<qreal>{0.35, 0.65};
    for (qreal x : masts) {
        const qreal top = wrecked ? 0.3 : 0.05;
        shape(painter, rectangle(part(box, x - 0.015, top, 0.03, 0.6 - top)), colours::darkWood, w * 0.6);
        if (junk) {
            const QRectF sail = part(box, x - 0.14, top + 0.04, 0.26, 0.44 - top * 0.8);
            shape(painter, rectangle(sail), QColor(196, 92, 52), w);
            for (qreal y = sail.top() + sail.height() / 4; y < sail.bottom(); y += sail.height() / 4)
                line(painter, QPointF(sail.left(), y), QPointF(sail.right(), y), QColor(120, 50, 30), w);
        } else if (!wrecked) {
            QPainterPath sail;
            sail.moveTo(at(box, x - 0.14, top + 0.06));
            sail.quadTo(at(box, x + 0.02, top + 0.2), at(box, x + 0.14, top + 0.06));
            sail.lineTo(at(box, x + 0.14, 0.48));
            sail.quadTo(at(box, x + 0.02, 0.56), at(box, x - 0.14, 0.48));
            sail.closeSubpath();
            shape(painter, sail, QColor(240, 234, 214), w);
        } else {
            // A torn sail hanging from the broken mast.
            shape(painter, polygon({at(box, x, top + 0.02), at(box, x + 0.22, top + 0.12),
                                    at(box, x + 0.12, top + 0.22), at(box, x + 0.16, top + 0.3),
                                    at(box, x, top + 0.26)}),
                  QColor(220, 210, 186), w);
        }
    }
    painter.restore();
}

void Figures::cannon(QPainter& painter, const QRectF& box)
{
    const qreal w = lineWidth(box);
    painter.save();
    // The barrel is drawn around a rotated origin at (0.45, 0.55). It reaches 0.4 of the width
    // back and 0.45 forward, so turning 18 degrees anticlockwise lifts the muzzle. The restore
    // comes before the carriage, which stays upright and covers the barrel's rear.
    painter.translate(at(box, 0.45, 0.55));
    painter.rotate(-18);
    const QRectF barrel(-box.width() * 0.4, -box.height() * 0.1, box.width() * 0.85, box.height() * 0.2);
    shape(painter, rectangle(barrel), colours::iron, w);
    shape(painter, ellipse(QRectF(barrel.right() - box.width() * 0.04, barrel.top() - box.height() * 0.02,
                                  box.width() * 0.08, box.height() * 0.24)),
          colours::iron.darker(120), w);
    painter.restore();
    shape(painter, polygon({at(box, 0.15, 0.9), at(box, 0.3, 0.55), at(box, 0.55, 0.55),
                            at(box, 0.6, 0.9)}),
          colours::wood, w);
    wheel(painter, at(box, 0.42, 0.78), box.height() * 0.2, w);
}

void Figures::horseHead(QPainter& painter, const QRectF& box, const QColor& coat)
{
    const qreal w = lineWidth(box);
    QPainterPath head;
    head.moveTo(at(box, 0.9, 1.0));
    head.cubicTo(at(box, 0.85, 0.5), at(box, 0.75, 0.2), at(box, 0.55, 0.08));
    head.lineTo(at(box, 0.48, 0.0));
    head.lineTo(at(box, 0.44, 0.12));
    head.cubicTo(at(box, 0.3, 0.2), at(box, 0.15, 0.45), at(box, 0.08, 0.6));
    head.cubicTo(at(box, 0.04, 0.72), at(box, 0.2, 0.8), at(box, 0.3, 0.7));
    head.cubicTo(at(box, 0.4, 0.66), at(box, 0.45, 0.7), at(box, 0.45, 1.0));
    head.closeSubpath();
    shape(painter, head, coat, w);
    // The mane is a band between the neck curve and a wider curve reaching x 1.0, so it follows
    // the back of the neck.
    QPainterPath mane;
    mane.moveTo(at(box, 0.55, 0.08));
    mane.cubicTo(at(box, 0.8, 0.2), at(box, 0.95, 0.5), at(box, 1.0, 1.0));
    mane.lineTo(at(box, 0.9, 1.0));
    mane.cubicTo(at(box, 0.85, 0.5), at(box, 0.75, 0.2), at(box, 0.55, 0.08));
    shape(painter, mane, coat.darker(160), w);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 16, 14));
    painter.drawEllipse(part(box, 0.42, 0.28, 0.07, 0.07));
}

void Figures::bust(QPainter& painter, const QRectF& box, const QColor& coat, const QColor& hat)
{
    const qreal w = lineWidth(box);
    QPainterPath shoulders;
    shoulders.moveTo(at(box, 0.05, 1.0));
    shoulders.cubicTo(at(box, 0.08, 0.7), at(box, 0.25, 0.62), at(box, 0.5, 0.62));
    shoulders.cubicTo(at(box, 0.75, 0.62), at(box, 0.92, 0.7), at(box, 0.95, 1.0));
    shoulders.closeSubpath();
    shape(painter, shoulders, coat, w);
    shape(painter, ellipse(part(box, 0.3, 0.2, 0.4, 0.46)), colours::skin, w);
    QPainterPath cap;
    cap.moveTo(at(box, 0.22, 0.34));
    cap.cubicTo(at(box, 0.26, 0.05), at(box, 0.74, 0.05), at(box, 0.78, 0.34));
    cap.closeSubpath();
    shape(painter, cap, hat, w);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 24));
    painter.drawEllipse(part(box, 0.38, 0.42, 0.06, 0.06));
    painter.drawEllipse(part(box, 0.56, 0.42, 0.06, 0.06));
}

void Figures::star(QPainter& painter, const QPointF& centre, qreal radius, const QColor& fill)
{
    QPolygonF points;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points, 22.5 degrees apart, starting straight up. Every fourth point (up, right,
        // down, left) reaches the full radius, the other even points (the diagonals) 0.45 of it,
        // and the odd ones 0.22. The outline is radius / 20 wide but at least 1: radius 16 gives
        // 1, radius 26 gives 1.3.
        const qreal angle = i * M_PI / 8 - M_PI / 2;
        const qreal r = (i % 4 == 0) ? radius : (i % 2 == 0 ? radius * 0.45 : radius * 0.22);
        points << centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    shape(painter, path, fill, std::max<qreal>(1.0, radius / 20));
}
