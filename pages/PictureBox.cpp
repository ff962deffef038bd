// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PictureBox.h"

#include <QPainter>

namespace pages {

PictureBox::PictureBox(QWidget* parent, Drawing drawing, bool autoSize)
    : QWidget(parent), drawing_(drawing), autoSize_(autoSize)
{
    if (autoSize_)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PictureBox::sizeHint() const
{
    return autoSize_ ? picture_.size() : QWidget::sizeHint();
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    if (autoSize_ && !picture_.isNull()) {
        resize(picture_.size());
        updateGeometry();
    }
    update();
}

void PictureBox::clearPicture()
{
    picture_ = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (drawing_ == Drawing::Stretched)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace pages
