// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/DialogButton.h"

namespace dialogs {

// A push button whose caption wraps onto several lines when it is wider than the button. It asks
// for the height its caption needs at its minimum width, so a larger font makes it taller, not
// wider.
class WrappingButton : public DialogButton {
    Q_OBJECT
public:
    WrappingButton(const QString& text, QWidget* parent);

    // At least this high, as the form has it; taller where the caption needs it.
    void setFormHeight(int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textFlags() const;
    // The width a line of the caption may take: the button's minimum width less the margins, or
    // the widest word where that is wider.
    int lineWidth() const;

    int formHeight_ = 0;
};

} // namespace dialogs
