// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

namespace pages {

// Shows one picture: from the top left corner at its own size (cut at the right and bottom
// edges), or stretched over the whole box. With autoSize the box takes the picture's size.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Drawing { TopLeft, Stretched };

    PictureBox(QWidget* parent, Drawing drawing, bool autoSize);

    void setPicture(const QImage& picture);
    void clearPicture();
    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // A box that takes its picture's size asks a layout for that size.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    Drawing drawing_;
    bool autoSize_;
};

} // namespace pages
