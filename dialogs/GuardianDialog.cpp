// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/GuardianDialog.h"

namespace dialogs {

GuardianDialog::GuardianDialog(std::shared_ptr<SelectionContext> context)
    : UnitIndexDialog(std::move(context), Kind::Guardian, "TGuardianForm", caption(),
                      {"GuardianIndex", "GuardianUnitList", &model::EditionProfile::GuardianIndexPath, true,
                       ChoiceList::Guardians, std::nullopt})
{
}

QString GuardianDialog::caption()
{
    return QStringLiteral("Wächtereinheit auswählen");
}

} // namespace dialogs
