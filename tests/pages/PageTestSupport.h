// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NuggetListDocument.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace pagestest {

// A page's usual size: the page control's room in the main window at its usual size.
inline constexpr QSize UsualPageSize(957, 698);

// Colours of the generated background: a thin border on each side, so that a test can tell
// where the picture was cut and whether it was stretched.
inline const QColor BackInside(40, 80, 160);
inline const QColor BackTopLeftBorder(0, 200, 0);
inline const QColor BackBottomRightBorder(255, 0, 255);

// A background of the carried size (364 x 364) with a 10 px green border at the top and left and
// a 10 px magenta border at the bottom and right.
QImage makeBackground();
// A plain picture of one colour.
QImage makePicture(int width, int height, const QColor& colour);
// Saves the picture as BMP into the folder.
void saveBmp(const std::filesystem::path& folder, const QString& fileName, const QImage& picture);

// n list rows named "Schatz 1" ... with entry ids "id1" ... and the given type.
std::vector<model::NuggetRow> rows(int count, const std::string& type = "AdjustResource");

// A named control of a page; throws when it is missing, which fails the test.
template <class T>
T& child(const QWidget& page, const QString& name)
{
    T* found = page.findChild<T*>(name);
    if (!found)
        throw std::runtime_error("no control " + name.toStdString());
    return *found;
}

} // namespace pagestest
