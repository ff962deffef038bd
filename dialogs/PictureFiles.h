// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <filesystem>

namespace dialogs {

// The carried pictures and portraits (model::WorkFolderPaths). Names come from catalogue and
// list files and differ in case from the files, so they are looked up without regard to case.
class PictureFiles {
public:
    // The picture `fileName` of the folder. Throws DialogError naming the file when it does not
    // exist, cannot be read, or the name is not a plain file name (a list file must not lead us
    // out of the folder).
    static QImage load(const std::filesystem::path& folder, const QString& fileName);
};

} // namespace dialogs
