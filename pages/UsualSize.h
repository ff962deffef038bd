// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace pages {

// Keeps a control at least at its usual size (the size of the program's usual look) and at least
// as large as its text needs: a larger font or style makes it larger, never cuts its text. A fixed
// minimum size alone would let a layout squeeze the text.
class UsualSize : public QObject {
    Q_OBJECT
public:
    static void keep(QWidget* widget, QSize usual);
    // The same, and never larger than that either (a small button in a row of its own kind).
    static void fix(QWidget* widget, QSize usual);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UsualSize(QWidget* widget, QSize usual, bool fixed);
    QSize needed() const;
    void apply();

    QWidget* widget_;
    QSize usual_;
    bool fixed_;
};

} // namespace pages
