// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace pages {

// Rounds to the nearest whole number, a half to the even neighbour (2.5 gives 2, 3.5 gives 4).
int roundHalfEven(double value);

// Changes the picture's size by `percent` (negative to shrink): each side grows by its own length
// times percent / 100, rounded. False, with the picture left as it was, when that fails.
bool ShrinkBitmap(QImage& bitmap, int percent);

// Where a picture of `picture` size goes to stand centred on `background`.
QPoint centredTopLeft(const QRect& background, const QSize& picture);

} // namespace pages
