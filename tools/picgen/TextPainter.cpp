// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

// The font is held at 200 pixels; outline and width scale from that size.
TextPainter::TextPainter(const QString& family)
    : font_(family)
    , referenceSize_(200)
{
    // Outlines are taken at one large size and scaled: fractional sizes, no hinting.
    font_.setPixelSize(static_cast<int>(referenceSize_));
    font_.setHintingPreference(QFont::PreferNoHinting);
    // NoFontMerging keeps characters missing from the font from being taken from other fonts on
    // the machine.
    font_.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
}

QPainterPath TextPainter::outline(const QString& text, qreal pixelSize) const
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font_, text);
    // At pixelSize 15 the scale is 15 / 200 = 0.075.
    const qreal scale = pixelSize / referenceSize_;
    return QTransform::fromScale(scale, scale).map(path);
}

qreal TextPainter::width(const QString& text, qreal pixelSize) const
{
    return QFontMetricsF(font_).horizontalAdvance(text) * pixelSize / referenceSize_;
}

void TextPainter::drawCentred(QPainter& painter, const QRectF& box, const QString& text,
                              qreal pixelSize, const QColor& fill, const QColor& outlineColour,
                              qreal outlineWidth) const
{
    // The stroke is 2 * outlineWidth wide and centred on the outline, so it reaches outlineWidth
    // past each side. A 60-pixel box with outline 1.6 leaves 56.8. Text that is 70 wide at size 15
    // is drawn at 15 * 56.8 / 70 ≈ 12.2. The natural > 0 test keeps empty text from dividing by
    // zero.
    const qreal available = box.width() - 2 * outlineWidth;
    qreal size = pixelSize;
    const qreal natural = width(text, size);
    if (natural > available && natural > 0)
        size = size * available / natural;

    const QFontMetricsF metrics(font_);
    const qreal scale = size / referenceSize_;
    const qreal textWidth = metrics.horizontalAdvance(text) * scale;
    // Centre the cap height, not ascent and descent, so that capitals sit in the middle.
    const qreal capHeight = metrics.capHeight() * scale;
    // The origin is the baseline's left end. The baseline lies half the cap height below the
    // centre, so capitals span the centre ± capHeight / 2.
    const QPointF origin(box.center().x() - textWidth / 2, box.center().y() + capHeight / 2);

    QPainterPath path = outline(text, size).translated(origin);
    // Saving and restoring keeps the caller's pen, brush and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (outlineWidth > 0 && outlineColour.alpha() > 0) {
        QPen pen(outlineColour, 2 * outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // The stroke goes first and the fill covers its inner half, so only the outer half shows
        // as the outline.
        painter.strokePath(path, pen);
    }
    painter.fillPath(path, fill);
    painter.restore();
}
