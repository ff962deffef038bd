// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ShapeFrame.h"

#include <QPainter>
#include <QPen>

namespace pages {

ShapeFrame::ShapeFrame(QWidget* parent, const QColor& penColour, int penWidth, const QColor& fill)
    : QWidget(parent), penColour_(penColour), penWidth_(penWidth), fill_(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeFrame::setPenColour(const QColor& colour)
{
    if (penColour_ == colour)
        return;
    penColour_ = colour;
    update();
}

void ShapeFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(penColour_, penWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    // The pen lies inside the rectangle, as the frame's outer edge is its geometry.
    const qreal inset = penWidth_ / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace pages
