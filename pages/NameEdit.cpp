// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/NameEdit.h"

#include "pages/UserFocus.h"

#include <QFocusEvent>

namespace pages {

NameEdit::NameEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(Capacity);
    connect(this, &QLineEdit::textEdited, this, &NameEdit::enteredByUser);
}

void NameEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (isUserFocusReason(event->reason()))
        emit enteredByUser();
}

} // namespace pages
