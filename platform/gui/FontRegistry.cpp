// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/FontRegistry.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

// A negative id means Qt could not load the bytes as a font.
std::optional<QString> registerApplicationFont(const QByteArray& ttfBytes)
{
    const int id = QFontDatabase::addApplicationFontFromData(ttfBytes);
    if (id < 0)
        return std::nullopt;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        // A font without a family cannot be used by name, so it is unregistered again instead of
        // staying loaded.
        QFontDatabase::removeApplicationFont(id);
        return std::nullopt;
    }
    // Where a font reports several families, the first one is returned.
    return families.first();
}

} // namespace platform
