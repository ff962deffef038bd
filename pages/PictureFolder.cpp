// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PictureFolder.h"

#include "pages/PictureLayout.h"
#include "platform/Files.h"
#include "platform/gui/ImageFile.h"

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
    const KeptPicture* picture = kept(name);
    return picture ? picture->image : QImage();
}

QImage PictureFolder::loadShrunk(const QString& name, int percent) const
{
    KeptPicture* picture = kept(name);
    if (!picture)
        return {};
    const auto shrunk = picture->shrunk.find(percent);
    if (shrunk != picture->shrunk.end())
        return shrunk->second;
    QImage image = picture->image;
    ShrinkBitmap(image, percent);
    picture->shrunk.emplace(percent, image);
    return image;
}

// A name met before is looked up where it was found, without searching the folder for its letter
// case again, as long as that file is unchanged.
PictureFolder::KeptPicture* PictureFolder::kept(const QString& name) const
{
    if (!isSet() || !isPlainFileName(name))
        return nullptr;
    if (const auto known = kept_->find(name); known != kept_->end()) {
        const std::optional<model::FileStamp> stamp = model::FileStamp::of(known->second.file);
        if (stamp && *stamp == known->second.stamp)
            return &known->second;
        kept_->erase(known);
    }
    const std::filesystem::path file =
        platform::resolveCaseBlind(folder_, std::filesystem::path((name + QStringLiteral(".bmp")).toStdString()));
    // No stamp: no regular file there.
    const std::optional<model::FileStamp> stamp = model::FileStamp::of(file);
    if (!stamp)
        return nullptr;
    QImage image = platform::readImageFile(file);
    if (image.isNull())
        return nullptr;
    if (kept_->size() >= KeptPictureCount)
        kept_->clear();
    return &((*kept_)[name] = {file, *stamp, std::move(image), {}});
}

} // namespace pages
