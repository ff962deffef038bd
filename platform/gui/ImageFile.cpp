// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/ImageFile.h"

#include "platform/Files.h"

namespace platform {

// A file that cannot be read gives a null image; fromData tells the picture format from the bytes
// themselves.
QImage readImageFile(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        bytes = readFile(file);
    } catch (const FileError&) {
        return {};
    }
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

} // namespace platform
