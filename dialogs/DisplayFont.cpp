// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DisplayFont.h"

#include <QApplication>

#include <algorithm>

namespace dialogs {

QFont DisplayFont::at(const QString& family, int formPointSize)
{
    const qreal desktop = QApplication::font().pointSizeF();
    const qreal growth = std::max<qreal>(1, desktop / UsualDesktopPointSize);
    QFont font(family, formPointSize);
    if (growth > 1)
        font.setPointSizeF(formPointSize * growth);
    return font;
}

} // namespace dialogs
