#pragma once

#include <QPushButton>

namespace dialogs {

// A push button whose caption wraps onto several lines when it is wider than the button.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    WrappingButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace dialogs
