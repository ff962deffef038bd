// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QPainterPath;
class SeededRandom;

// How a four-legged animal looks; the figures draw bears, wolves, beavers and the like from it.
struct AnimalLook {
    QColor fur;
    qreal bodyHeight = 0.42; // share of the box's height
    qreal legLength = 0.30;  // share of the box's height
    qreal headSize = 0.30;   // share of the box's height
    qreal snout = 0.5;       // length of the snout, share of the head
    bool pointedEars = false;
    bool bushyTail = false;
    bool flatTail = false;
    bool horn = false;
    bool stripes = false;
};

// Simple drawn figures from which the treasure models, portraits and artworks are composed.
// Each draws into the box it is given, facing left where it has a face.
class Figures {
public:
    static void groundShadow(QPainter& painter, const QRectF& box, const QColor& ground);
    static void chest(QPainter& painter, const QRectF& box);
    static void coins(QPainter& painter, const QRectF& box, SeededRandom& random, bool squareHoles);
    static void logs(QPainter& painter, const QRectF& box, SeededRandom& random, bool bamboo);
    static void crates(QPainter& painter, const QRectF& box, bool jars);
    static void basket(QPainter& painter, const QRectF& box, SeededRandom& random);
    static void wagon(QPainter& painter, const QRectF& box, const QColor& canvas, bool broken);
    static void cabin(QPainter& painter, const QRectF& box);
    static void cave(QPainter& painter, const QRectF& box);
    static void shrine(QPainter& painter, const QRectF& box, const QColor& roof,
                       const QColor& pillars);
    static void tower(QPainter& painter, const QRectF& box);
    static void tree(QPainter& painter, const QRectF& box, bool bent, const QColor& leaves);
    static void rock(QPainter& painter, const QRectF& box, const QColor& stone);
    static void animal(QPainter& painter, const QRectF& box, const AnimalLook& look);
    static void person(QPainter& painter, const QRectF& box, const QColor& coat, bool bound);
    static void pumpkins(QPainter& painter, const QRectF& box, int count);
    static void wheat(QPainter& painter, const QRectF& box, int count);
    static void chart(QPainter& painter, const QRectF& box);
    static void flag(QPainter& painter, const QRectF& box, const QColor& cloth);
    static void tent(QPainter& painter, const QRectF& box, const QColor& cloth);
    static void campfire(QPainter& painter, const QRectF& box);
    static void ship(QPainter& painter, const QRectF& box, bool junk, bool wrecked);
    static void cannon(QPainter& painter, const QRectF& box);
    static void horseHead(QPainter& painter, const QRectF& box, const QColor& coat);
    static void bust(QPainter& painter, const QRectF& box, const QColor& coat, const QColor& hat);
    static void star(QPainter& painter, const QPointF& centre, qreal radius, const QColor& fill);

    // Fills the path and rings it with a darker line of its own colour.
    static void shape(QPainter& painter, const QPainterPath& path, const QColor& fill,
                      qreal lineWidth);
    static qreal lineWidth(const QRectF& box);
};

// Wood and stone colours shared by the figures and the artworks.
namespace colours {
inline const QColor wood(139, 94, 52);
inline const QColor darkWood(96, 62, 32);
inline const QColor gold(233, 190, 60);
inline const QColor iron(88, 88, 96);
inline const QColor stone(138, 134, 124);
inline const QColor skin(232, 190, 150);
inline const QColor leaves(62, 122, 48);
} // namespace colours
