#include "pages/PictureFolder.h"

#include "platform/Files.h"
#include "platform/gui/ImageFile.h"

#include <system_error>

namespace pages {

namespace {

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(u'\0'));
}

} // namespace

QString PictureFolder::editionArtwork(const QString& editionCode, ArtworkSize size)
{
    const QString name = QStringLiteral("Back_") + editionCode;
    return size == ArtworkSize::Small ? name + QStringLiteral("_96") : name;
}

QImage PictureFolder::load(const QString& name) const
{
    if (!isSet() || !isPlainFileName(name))
        return {};
    const std::filesystem::path file =
        platform::resolveCaseBlind(folder_, std::filesystem::path((name + QStringLiteral(".bmp")).toStdString()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {};
    return platform::readImageFile(file);
}

} // namespace pages
