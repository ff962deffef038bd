// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class SeededRandom;
class TextPainter;

// The land treasure models, each at its own size on the uniform colour of the land background,
// and the background itself, so that a model centred on it shows no seam.
class ModelPainter {
public:
    explicit ModelPainter(const TextPainter& text);

    static QColor land();
    static constexpr int backgroundSide = 364;

    QImage background() const;
    QImage model(const QString& name) const;
    // The empty preview of a list without treasures.
    QImage emptyPreview() const;

private:
    QSize modelSize(const QString& lowerName, SeededRandom& random) const;
    void drawFigure(QPainter& painter, const QString& lowerName, const QRectF& box,
                    SeededRandom& random) const;
    void drawLabel(QPainter& painter, const QRectF& band, const QString& text) const;

    const TextPainter& text_;
};
