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
    const std::optional<model::FileStamp> stamp = model::FileStamp::of(file);
    if (const auto kept = kept_->find(file); stamp && kept != kept_->end() && kept->second.stamp == *stamp)
        return kept->second.image;
    QImage image = platform::readImageFile(file);
    if (stamp && !image.isNull()) {
        if (kept_->size() >= KeptPictureCount)
            kept_->clear();
        (*kept_)[file] = {*stamp, image};
    }
    return image;
}

} // namespace pages
