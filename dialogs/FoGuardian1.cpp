#include "dialogs/FoGuardian1.h"

namespace dialogs {

TGuardianForm::TGuardianForm(std::shared_ptr<SelectionContext> context)
    : UnitIndexForm(std::move(context), Kind::Guardian, "TGuardianForm", caption(),
                    {"GuardianIndex", "GuardianUnitList", &model::EditionProfile::GuardianIndexPath, true,
                     "GuardianList", std::nullopt})
{
}

QString TGuardianForm::caption()
{
    return QStringLiteral("Wächtereinheit auswählen");
}

} // namespace dialogs
