// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace dialogs {

// A push button of the dialogs. The button that Enter presses (the default button, or the focused
// one) shows it with a bold caption instead of the style's highlighted frame, which looks like the
// focus: the frame stays the sign of the focus alone.
class DialogButton : public QPushButton {
    Q_OBJECT
public:
    DialogButton(const QString& text, QWidget* parent);

    // Room for the caption in bold as well.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The button's look without the default button's frame, with the caption's font.
    QStyleOptionButton paintOption() const;
    QFont captionFont() const;
    // How much wider the caption runs in bold.
    int boldExtraWidth() const;
};

} // namespace dialogs
