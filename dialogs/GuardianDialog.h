#pragma once

#include "dialogs/UnitIndexForm.h"

namespace dialogs {

// "Wächtereinheit auswählen": a guardian, by category, appended to the editor's GuardianList.
// The units of a category are sorted alphabetically.
class GuardianDialog : public UnitIndexForm {
    Q_OBJECT
public:
    explicit GuardianDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
};

} // namespace dialogs
