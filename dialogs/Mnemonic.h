// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

namespace dialogs {

// The Alt shortcut of a caption: "&" before the letter that Alt presses. The caption reads as it
// did, with that letter underlined.
class Mnemonic {
public:
    // The caption with its first `key` marked; unchanged when the caption has no such letter.
    static QString marked(const QString& caption, QChar key);
};

} // namespace dialogs
