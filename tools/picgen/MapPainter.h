// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

class QPainter;
class SeededRandom;
class TextPainter;

// The thumbnails of the map types: a small landscape of the map's kind, different for every map,
// with its German name written on it.
class MapPainter {
public:
    enum class Land { Forest, Jungle, Desert, Snow, Plains, Mountains, Swamp, Steppe };
    enum class Water { None, River, Lake, Coast, Islands };

    struct Map {
        QString identifier;
        QString germanName;
        Land land;
        Water water;
    };

    explicit MapPainter(const TextPainter& text);

    // Every map that has a thumbnail: all map identifiers but orinoco and the three silk roads,
    // and one picture for the silk road as a whole.
    static const QList<Map>& maps();
    // The file name of a map's thumbnail: the identifier with a capital first letter.
    static QString fileName(const Map& map);

    QImage thumbnail(const Map& map) const;

private:
    void drawLand(QPainter& painter, const Map& map, SeededRandom& random) const;
    void drawWater(QPainter& painter, const Map& map, SeededRandom& random) const;
    void drawFeatures(QPainter& painter, const Map& map, SeededRandom& random) const;

    const TextPainter& text_;
};
