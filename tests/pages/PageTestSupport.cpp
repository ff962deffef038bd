#include "tests/pages/PageTestSupport.h"

#include <QPainter>

namespace pagestest {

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
    const QString file = QString::fromStdString((folder / fileName.toStdString()).string());
    if (!picture.save(file, "BMP"))
        throw std::runtime_error("cannot write " + file.toStdString());
}

std::vector<editing::GridRow> rows(int count, const std::string& type)
{
    std::vector<editing::GridRow> result;
    for (int i = 1; i <= count; ++i)
        result.push_back({"Schatz " + std::to_string(i), "NuggetUnit" + std::to_string(i), type,
                          "id" + std::to_string(i), i % 2 ? "true" : "false"});
    return result;
}

} // namespace pagestest
