#pragma once

#include <QImage>
#include <QString>

#include <filesystem>

namespace pages {

// The carried pictures (WorkFolder + "nuggets/pic/"). Names come from list files and differ in
// case from the files, so each is looked up without regard to case.
class PictureFolder {
public:
    PictureFolder() = default;
    explicit PictureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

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

private:
    std::filesystem::path folder_;
};

} // namespace pages
