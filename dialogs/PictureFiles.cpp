// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PictureFiles.h"

#include "dialogs/DialogError.h"
#include "platform/Files.h"
#include "platform/gui/ImageFile.h"

#include <system_error>

namespace dialogs {

namespace {

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(u'\0'));
}

DialogError missing(const std::filesystem::path& file)
{
    return DialogError("Das Bild »" + file.string() + "« fehlt oder kann nicht gelesen werden.");
}

} // namespace

QImage PictureFiles::load(const std::filesystem::path& folder, const QString& fileName)
{
    const std::filesystem::path named = folder / fileName.toStdString();
    if (!isPlainFileName(fileName))
        throw missing(named);
    const std::filesystem::path file = platform::resolveCaseBlind(folder, fileName.toStdString());
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw missing(named);
    QImage picture = platform::readImageFile(file);
    if (picture.isNull())
        throw missing(named);
    return picture;
}

} // namespace dialogs
