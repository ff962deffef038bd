// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/FocusReturn.h"

#include <QApplication>

namespace platform {

FocusReturn::FocusReturn(const QWidget* window) : opener_(QApplication::focusWidget())
{
    if (!opener_ && window)
        opener_ = window->window()->focusWidget();
}

FocusReturn::~FocusReturn()
{
    restore();
}

void FocusReturn::restore()
{
    QWidget* opener = opener_;
    opener_.clear();
    // A control that the window's outcome hid or disabled (the start view after a list was
    // opened) cannot take the focus back; the window keeps whatever focus it has.
    if (!opener || !opener->isVisible() || !opener->isEnabled())
        return;
    // On an inactive window this makes it the control that gets the focus when the window
    // becomes active again.
    opener->setFocus(Qt::OtherFocusReason);
}

} // namespace platform
