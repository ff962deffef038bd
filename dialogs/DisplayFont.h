// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace dialogs {

// The font of a dialog: the display font at the size its form gives it, grown in proportion
// where the desktop's font is larger than the usual 9 pt, so that a player who set a larger
// desktop font reads the dialogs in a larger font too. Never smaller than the form's size.
class DisplayFont {
public:
    static constexpr qreal UsualDesktopPointSize = 9;

    static QFont at(const QString& family, int formPointSize);
};

} // namespace dialogs
