// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Below the widgets every text is UTF-8 in a std::string (and a path a std::filesystem::path);
// these are the one way into Qt's texts.
inline QString qtText(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

inline QString qtPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

inline QStringList qtTexts(const std::vector<std::string>& entries)
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        result << qtText(entry);
    return result;
}

} // namespace platform
