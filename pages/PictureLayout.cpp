// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PictureLayout.h"

#include <cmath>

namespace pages {

int roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return static_cast<int>(lower) + 1;
    if (fraction < 0.5)
        return static_cast<int>(lower);
    const int even = static_cast<int>(lower);
    return even % 2 == 0 ? even : even + 1;
}

bool ShrinkBitmap(QImage& bitmap, int percent)
{
    if (bitmap.isNull())
        return false;
    const int width = bitmap.width() + roundHalfEven(bitmap.width() * percent / 100.0);
    const int height = bitmap.height() + roundHalfEven(bitmap.height() * percent / 100.0);
    if (width <= 0 || height <= 0)
        return false;
    QImage shrunk = bitmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (shrunk.isNull())
        return false;
    bitmap = shrunk;
    return true;
}

QPoint centredTopLeft(const QRect& background, const QSize& picture)
{
    return { background.left() + roundHalfEven((background.width() - picture.width()) / 2.0),
             background.top() + roundHalfEven((background.height() - picture.height()) / 2.0) };
}

} // namespace pages
