// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace dialogs {

// A list of the dialogs. While it has the focus a frame in the palette's highlight colour runs
// around it: the style marks only the current entry, which the selection's highlight hides. It asks
// for the size its form gives it, and the layout gives it more (or less) room from there.
class DialogList : public QListWidget {
    Q_OBJECT
public:
    explicit DialogList(QWidget* parent);

    void setPreferredSize(const QSize& size);
    QSize sizeHint() const override;

    static constexpr int FocusFrameWidth = 2;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintFocusFrame();

    QSize preferredSize_;
};

} // namespace dialogs
