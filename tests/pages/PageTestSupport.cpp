// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/pages/PageTestSupport.h"

#include <QPainter>

namespace pagestest {

// The bottom and right bands are drawn last. They cover the green at two corners, so the top-right
// and bottom-left 10 x 10 corners end up magenta.
QImage makeBackground()
{
    QImage picture(364, 364, QImage::Format_RGB32);
    picture.fill(BackInside);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 364, 10, BackTopLeftBorder);
    painter.fillRect(0, 0, 10, 364, BackTopLeftBorder);
    painter.fillRect(0, 354, 364, 10, BackBottomRightBorder);
    painter.fillRect(354, 0, 10, 364, BackBottomRightBorder);
    return picture;
}

QImage makePicture(int width, int height, const QColor& colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

void saveBmp(const std::filesystem::path& folder, const QString& fileName, const QImage& picture)
{
    // Turns the joined path into a QString so QImage::save can take it. When saving fails, a
    // runtime_error names the file.
    const QString file = QString::fromStdString((folder / fileName.toStdString()).string());
    if (!picture.save(file, "BMP"))
        throw std::runtime_error("cannot write " + file.toStdString());
}

// Entries are numbered from 1, so rows(2) gives "Schatz 1"/"id1" and "Schatz 2"/"id2".
// Odd-numbered rows are marked saved and even-numbered ones unsaved. The type text is stored as
// given, next to its parsed form.
std::vector<model::NuggetRow> rows(int count, const std::string& type)
{
    std::vector<model::NuggetRow> result;
    for (int i = 1; i <= count; ++i) {
        model::NuggetRow row;
        row.name = "Schatz " + std::to_string(i);
        row.nuggetUnit = "NuggetUnit" + std::to_string(i);
        row.typeText = type;
        row.type = model::ParseTreasureType(type);
        row.key = "id" + std::to_string(i);
        row.saved = i % 2 == 1;
        result.push_back(row);
    }
    return result;
}

} // namespace pagestest
