// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/UnitIndexDialog.h"

namespace dialogs {

// "Wächtereinheit auswählen": a guardian, by category, appended to the editor's GuardianList.
// The units of a category are sorted alphabetically.
class GuardianDialog : public UnitIndexDialog {
    Q_OBJECT
public:
    explicit GuardianDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
};

} // namespace dialogs
