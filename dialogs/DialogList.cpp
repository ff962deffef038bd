// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogList.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace dialogs {

DialogList::DialogList(QWidget* parent) : QListWidget(parent)
{
    // Room for the whole frame beside the style's thin border: the entries would cover it.
    const int room = std::max(0, FocusFrameWidth - frameWidth());
    setViewportMargins(room, room, room, room);
}

void DialogList::setPreferredSize(const QSize& size)
{
    preferredSize_ = size;
    updateGeometry();
}

QSize DialogList::sizeHint() const
{
    return preferredSize_.isValid() ? preferredSize_ : QListWidget::sizeHint();
}

// The frame is drawn on the list's own border, around the viewport, after the style drew it.
bool DialogList::event(QEvent* event)
{
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint && hasFocus())
        paintFocusFrame();
    return handled;
}

void DialogList::paintFocusFrame()
{
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const qreal inset = FocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void DialogList::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    update();
}

void DialogList::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    update();
}

} // namespace dialogs
