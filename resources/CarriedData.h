// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The data that the program carries inside itself, embedded at build time.
namespace resources {

// One of the five carried items, byte for byte: "Pic" (ZIP of the bitmaps), "xml" (ZIP of the
// catalogue files, with folders), "ico" (ZIP of the portraits), "PDF" (the manual), "TTF" (the
// display font). Empty for any other name.
QByteArray carriedItem(const QString& name);

// The resource path of one of the program's own pictures, ":/app/" + name: "splash.png"
// (268 x 382), the start view's edition artworks "artwork_CL.png" (160 x 325), "artwork_WC.png"
// (160 x 323) and "artwork_AD.png" (160 x 324), and "icon.png", the window icon (256 x 256).
QString appPicturePath(const QString& name);

} // namespace resources
