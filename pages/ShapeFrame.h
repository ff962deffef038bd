// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace pages {

// A rectangle drawn around other controls: the pen shows a state (which side was used last,
// whether an edit is pending). Lies under its siblings and lets every click through.
class ShapeFrame : public QWidget {
    Q_OBJECT
public:
    ShapeFrame(QWidget* parent, const QColor& penColour, int penWidth, const QColor& fill = QColor());

    void setPenColour(const QColor& colour);
    QColor penColour() const { return penColour_; }
    int penWidth() const { return penWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor penColour_;
    int penWidth_;
    QColor fill_;
};

} // namespace pages
