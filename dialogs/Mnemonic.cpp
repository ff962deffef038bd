// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Mnemonic.h"

namespace dialogs {

QString Mnemonic::marked(const QString& caption, QChar key)
{
    QString result = caption;
    const qsizetype at = result.indexOf(key);
    if (at >= 0)
        result.insert(at, QLatin1Char('&'));
    return result;
}

} // namespace dialogs
