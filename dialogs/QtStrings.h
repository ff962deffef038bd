#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace dialogs {

// Catalogue entries (UTF-8) as list entries.
inline QStringList toQStringList(const std::vector<std::string>& entries)
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        result << QString::fromStdString(entry);
    return result;
}

} // namespace dialogs
