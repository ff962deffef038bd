// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SpawnUnitDialog.h"

namespace dialogs {

SpawnUnitDialog::SpawnUnitDialog(std::shared_ptr<SelectionContext> context)
    : UnitIndexDialog(std::move(context), Kind::SpawnUnit, "TSpawnForm", caption(),
                      {"SpawnIndex", "SpawnUnitList", &model::EditionProfile::SpawnIndexPath, false,
                       ChoiceList::SpawnUnits, TreasureType::SpawnUnit})
{
}

QString SpawnUnitDialog::caption()
{
    return QStringLiteral("Einheiten erzeugen");
}

} // namespace dialogs
