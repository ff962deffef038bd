// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Registers a TrueType font from memory for this process only. The family that the font
// reports, or nothing when the bytes are no usable font. Needs a QGuiApplication.
std::optional<QString> registerApplicationFont(const QByteArray& ttfBytes);

} // namespace platform
