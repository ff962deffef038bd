// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QPainter;
class SeededRandom;
class TextPainter;

// The five water treasure models: whole scenes that the program shows instead of the land
// background, with room at the bottom for its white warning text.
class WaterScenePainter {
public:
    explicit WaterScenePainter(const TextPainter& text);

    static const QStringList& waterModels();
    static bool isWaterModel(const QString& name);

    QImage scene(const QString& name) const;

private:
    void drawSea(QPainter& painter, SeededRandom& random) const;
    void drawWreck(QPainter& painter, bool junk) const;
    void drawTurtleIsland(QPainter& painter) const;
    void drawSeaLionRock(QPainter& painter) const;
    void drawKelp(QPainter& painter, SeededRandom& random) const;
    void drawWaterline(QPainter& painter, qreal y) const;

    const TextPainter& text_;
};
