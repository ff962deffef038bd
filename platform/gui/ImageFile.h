// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <filesystem>

namespace platform {

// A picture file (BMP, JPEG, PNG) read by its path as the file system spells it. Qt takes file
// names as QString, which cannot hold a name whose bytes are not UTF-8 (a home folder named in
// another encoding): the bytes are read here and only decoded by Qt. A null image when the
// file cannot be read or is no picture.
QImage readImageFile(const std::filesystem::path& file);

} // namespace platform
