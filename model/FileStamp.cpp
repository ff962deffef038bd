// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FileStamp.h"

namespace model {

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& file)
{
    const std::optional<platform::FileVersion> version = platform::fileVersion(file);
    if (!version)
        return std::nullopt;
    return FileStamp{*version};
}

} // namespace model
