// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

namespace pages {

// Focus that the user put into a control himself, by clicking it or by its shortcut. Focus handed
// back when a message box or a dialog closes (window activation) or set by the program does not
// count as entering a field, and neither does Tab: a keyboard user passes through fields on the
// way to another one, and what he types or steps there is what counts.
inline bool isUserFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace pages
