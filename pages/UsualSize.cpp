// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/UsualSize.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace pages {

UsualSize::UsualSize(QWidget* widget, QSize usual, bool fixed)
    : QObject(widget), widget_(widget), usual_(usual), fixed_(fixed)
{
}

void UsualSize::keep(QWidget* widget, QSize usual)
{
    auto* keeper = new UsualSize(widget, usual, false);
    widget->installEventFilter(keeper);
    keeper->apply();
}

void UsualSize::fix(QWidget* widget, QSize usual)
{
    auto* keeper = new UsualSize(widget, usual, true);
    widget->installEventFilter(keeper);
    keeper->apply();
}

bool UsualSize::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Show:
        if (watched == widget_)
            apply();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// What the text needs: a label's own hint; a button's caption with the style's margins and frame
// (its hint would add the style's least width of a button, wider than the small ones here).
QSize UsualSize::needed() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget_);
    if (!button)
        return widget_->minimumSizeHint();
    const QStyle* style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const QSize text = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    return text + QSize(2 * (margin + frame), 2 * frame + margin);
}

void UsualSize::apply()
{
    const QSize size = usual_.expandedTo(needed());
    if (fixed_)
        widget_->setFixedSize(size);
    else
        widget_->setMinimumSize(size);
}

} // namespace pages
