// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// Writes text as filled outlines of the one font loaded from a file, unhinted, so that the
// pixels do not depend on the machine's font configuration.
class TextPainter {
public:
    explicit TextPainter(const QString& family);

    // The text centred in the box, made smaller where it would not fit the box's width.
    void drawCentred(QPainter& painter, const QRectF& box, const QString& text, qreal pixelSize,
                     const QColor& fill, const QColor& outline = Qt::transparent,
                     qreal outlineWidth = 0) const;

    // The outline of the text with its baseline's left end at the origin.
    QPainterPath outline(const QString& text, qreal pixelSize) const;
    qreal width(const QString& text, qreal pixelSize) const;

private:
    QFont font_;
    qreal referenceSize_;
};
