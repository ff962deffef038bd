// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include "model/FileStamp.h"

#include <filesystem>
#include <map>
#include <memory>

namespace pages {

// The carried pictures (model::WorkFolderPaths::pictureFolder). Names come from list files and differ in
// case from the files, so each is looked up without regard to case. A picture once read is kept,
// shared by the copies of the folder, while its file stays the same: every save shows the list's
// and the treasure's pictures again, and decoding them is most of showing them.
class PictureFolder {
public:
    PictureFolder() = default;
    explicit PictureFolder(std::filesystem::path folder)
        : folder_(std::move(folder)), kept_(std::make_shared<KeptPictures>())
    {}

    // The edition's artwork, "Back_" + edition code: large beside the composition page's grids and
    // in the file dialog, small ("_96") on the editor page and in the selection dialogs. Without
    // ".bmp", as load() takes it.
    enum class ArtworkSize { Large, Small };
    static QString editionArtwork(const QString& editionCode, ArtworkSize size);

    const std::filesystem::path& path() const { return folder_; }
    bool isSet() const { return !folder_.empty(); }

    // The picture name + ".bmp"; a null image when there is no such picture, it cannot be read,
    // or the name is not a plain file name (a list file must not lead us out of the folder).
    QImage load(const QString& name) const;
    // The same shrunk by `percent` as ShrinkBitmap() does it, kept with the picture.
    QImage loadShrunk(const QString& name, int percent) const;

private:
    struct KeptPicture {
        std::filesystem::path file;
        model::FileStamp stamp;
        QImage image;
        std::map<int, QImage> shrunk;
    };
    // By the name asked for.
    using KeptPictures = std::map<QString, KeptPicture>;

    KeptPicture* kept(const QString& name) const;
    // The pictures of a few lists are kept; beyond that all are read anew.
    static constexpr std::size_t KeptPictureCount = 256;

    std::filesystem::path folder_;
    std::shared_ptr<KeptPictures> kept_;
};

} // namespace pages
