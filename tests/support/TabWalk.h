// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For window tests (Qt Widgets and Qt Test): which controls Tab visits, in which order.

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <string>

namespace testsupport {

// Makes the shown `window` the active one, as the window system does for the window the player
// works in; false when it does not become active.
inline bool activate(QWidget& window)
{
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // A dialog over a disabled main window may count as active without having the keyboard.
    if (QApplication::activeWindow() != &window)
        QApplication::setActiveWindow(&window);
    return true;
}

// Shows and activates `window`, puts the focus on `first` and presses Tab (or Shift+Tab) on the
// focused control until the focus comes back to `first`: the object names of the controls on
// the way, `first` included. At most `limit` steps, so that a chain that never closes still ends.
inline QStringList tabWalk(QWidget& window, QWidget& first, bool backwards = false, int limit = 80)
{
    window.show();
    if (!activate(window))
        return {QStringLiteral("<window not active>")};
    first.setFocus(Qt::OtherFocusReason);
    QStringList visited{first.objectName()};
    for (int step = 0; step < limit; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return visited << QStringLiteral("<no focus>");
        QTest::keyClick(focused, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = QApplication::focusWidget();
        if (now == &first)
            break;
        visited << (now ? now->objectName() : QStringLiteral("<no focus>"));
    }
    return visited;
}

// An order as one readable line, for test failure messages.
inline std::string joined(const QStringList& names)
{
    return names.join(QStringLiteral(", ")).toStdString();
}

// The order backwards, as Shift+Tab should visit it from the same first control.
inline QStringList reversedAfterFirst(const QStringList& order)
{
    QStringList result{order.first()};
    for (qsizetype i = order.size() - 1; i > 0; --i)
        result << order.at(i);
    return result;
}

} // namespace testsupport
