// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// Gives the keyboard focus back to the control that had it when a dialog, a message box or a file
// dialog was opened, once that window is gone. A disabled window loses its focused control and a
// closed one leaves the focus wherever the window system puts it: without this the player would
// Tab back from the first control of the window to the button they pressed.
//
// Held for as long as the window is open: on the stack around a modal exec(), or by a window that
// stays open without blocking (restored when it hides).
class FocusReturn {
public:
    // Remembers the control that has the focus now; where no window is active (the focus was set
    // in a window the window system has not activated yet), the control that `window` gives the
    // focus to. None: nothing to give back.
    explicit FocusReturn(const QWidget* window = nullptr);
    ~FocusReturn();

    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    QWidget* opener() const { return opener_; }
    // Gives the focus back now (to a control that still exists and can take it) and forgets it.
    void restore();
    // Forgets the control: the window that was opened decided where the focus goes.
    void release() { opener_.clear(); }

private:
    QPointer<QWidget> opener_;
};

} // namespace platform
