#pragma once

#include <Qt>

namespace pages {

// Focus that the user moved into a control himself. Focus handed back when a message box or a
// dialog closes (window activation) or set by the program does not count as entering a field.
inline bool isUserFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
        || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace pages
